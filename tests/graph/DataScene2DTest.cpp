// The 2-D data scene on small fixtures: nodes (0, 0), (1000, 500), (0, 500)
// on a 600 x 400 canvas are drawn at (40, 315), (540, 65) and (40, 65).
#include "graph/cGraphique2D.h"

#include "GraphFixture.h"
#include "elements/beam/Poutre2D.h"
#include "elements/plane/ContPlane.h"
#include "elements/plane/DefPlane.h"
#include "elements/truss/Barre2D.h"
#include "support/RecordingUi.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace graphtest;

namespace {

// Beam and truss models join nodes 1 and 2, and plane models join all three, so node 3 carries no
// element in the first two.
const Rows kNodes = {{0, 0}, {1000, 500}, {0, 500}};

// The element type follows the code: 12, 22 and 31 pick their classes, and any other code, such as
// 32, gives DefPlane.
std::shared_ptr<ElemFin> Model(Int32 type, const Rows& loads = {}, const Rows& supports = {},
                               const Rows& distributed = {})
{
    switch (type) {
    case 12: return ModelFromRows<Barre2D>({kNodes, {{1, 2}}, loads, supports, distributed});
    case 22: return ModelFromRows<Poutre2D>({kNodes, {{1, 2}}, loads, supports, distributed});
    case 31: return ModelFromRows<ContPlane>({kNodes, {{1, 2, 3}}, loads, supports, distributed});
    default: return ModelFromRows<DefPlane>({kNodes, {{1, 2, 3}}, loads, supports, distributed});
    }
}

} // namespace

// Support rows are the node, then the codes. The glyph angle 0.4636 is atan(500 / 1000), the
// direction of the element from node 1 to node 2, and codes 2 or -1 draw nothing.
TEST(DataScene2D, SupportGlyphFollowsTheCodesAndTheModel)
{
    struct Case {
        Int32 type;
        Rows supports;
        std::vector<std::string> glyphs;
    };
    const Case cases[] = {
        {12, {{1, 1, 1}}, {"Rotule 40,315"}},
        {12, {{1, 1, 0}}, {"Appui 40,315 3.1416"}},
        {12, {{1, 0, 1}}, {"Appui 40,315 1.5708"}},
        {12, {{1, 2, -1}}, {}},
        {12, {{1, 1, 1, 1}}, {"Rotule 40,315"}}, // a fourth column is not read
        {22, {{1, 1, 1, 1}}, {"Masse 40,315 0.4636"}},
        {22, {{3, 1, 1, 1}}, {"Masse 40,65 -1.5708"}}, // no element: towards the origin
        {22, {{1, 1, 1, 0}}, {"Rotule 40,315"}},
        {22, {{1, 0, 1, 1}}, {"Appui 40,315 1.5708", "Rrot 40,315 0.7854"}},
        {22, {{1, 1, 0, 1}}, {"Appui 40,315 3.1416", "Rrot 40,315 0.7854"}},
        {22, {{1, 0, 0, 1}}, {"Rrot 40,315 0.7854"}},
        {22, {{1, 2, -1, 2}}, {}},
        {31, {{1, 1, 1}}, {"Masse 40,315 0.0000"}},
        {31, {{2, 1, 0}}, {"Appui 540,65 3.1416"}},
        {32, {{3, 0, 1}}, {"Appui 40,65 1.5708"}},
        {32, {{1, 1, 1}}, {"Masse 40,315 0.0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " support of node " + std::to_string(c.supports[0][0]));
        // Each case gets a fresh model and view, so the glyph list starts empty.
        Bound b(Model(c.type, {}, c.supports), 1);
        b.Paint();
        EXPECT_EQ(b.view.glyphs, c.glyphs);
    }
}

// Load rows are the node, then the components. A positive second component points down the screen
// at -1.5708, a third component draws a moment only on the beam model, and zero components draw
// nothing.
TEST(DataScene2D, ArrowsPerLoadComponentAndMomentsOfFramesOnly)
{
    struct Case {
        Int32 type;
        Rows loads;
        std::vector<std::string> glyphs;
    };
    const Case cases[] = {
        {12, {{2, 5, 0}}, {"Com 540,65 0.0000"}},
        {12, {{2, -5, 3}}, {"Com 540,65 3.1416", "Com 540,65 -1.5708"}},
        {12, {{2, 0, -3, 7}}, {"Com 540,65 1.5708"}},
        {12, {{2, 0, 0}}, {}},
        {22, {{1, 0, 0, -9}}, {"MomZ 40,315 -9"}},
        {22, {{1, 1, 1, 2}}, {"Com 40,315 0.0000", "Com 40,315 -1.5708", "MomZ 40,315 2"}},
        {31, {{3, 0, 1}}, {"Com 40,65 -1.5708"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type));
        Bound b(Model(c.type, c.loads), 1);
        b.Paint();
        EXPECT_EQ(b.view.glyphs, c.glyphs);
    }
}

TEST(DataScene2D, ElevenDistributedArrowsAlongTheElement)
{
    // Two distributed rows on element 1, the second of zero value, each giving eleven arrows.
    Bound b(Model(22, {}, {}, {{1, 0, -10}, {1, 0, 0}}), 1);
    b.Paint();
    ASSERT_EQ(b.view.glyphs.size(), 22u);
    // Eleven points at tenths of the element from (40, 315) to (540, 65), in steps of 50 right and
    // 25 up.
    for (Int32 i = 0; i <= 10; ++i) {
        const std::string at = std::to_string(40 + 50 * i) + "," + std::to_string(315 - 25 * i);
        EXPECT_EQ(b.view.glyphs[i], "ComRep " + at + " 1.5708");
        EXPECT_EQ(b.view.glyphs[11 + i], "ComRep " + at + " 1.5708"); // (0, 0) points down too
    }
    b.view.cElFin->PrefAffFext = 0;
    b.Paint();
    // Paint clears only the graphics log, not the glyph list, so the 22 entries stay; an unchanged
    // count shows that the second paint added no arrows.
    EXPECT_TRUE(b.view.glyphs.size() == 22u);
}

TEST(DataScene2D, LayersNumbersAndSwitches)
{
    auto model = Model(31, {{2, 1, 0}}, {{1, 1, 1}});
    Bound b(model, 1);
    b.Paint();
    // Outline in black with its number at the mean of its corners, one pixel up;
    // then blue dots, each numbered 4 right and 1 up; then the glyphs in red and green.
    const std::vector<std::string> head = {
        "ForeColor 0,0,0",           "DrawPolygon 40,315,540,65,40,65", "DrawString \"1\" 207,147",
        "ForeColor 0,0,0",           "ForeColor 22,33,204",            "FillOval 37,312,6,6",
        "DrawString \"1\" 44,314",   "FillOval 537,62,6,6",            "DrawString \"2\" 544,64",
        "FillOval 37,62,6,6",        "DrawString \"3\" 44,64",         "ForeColor 0,0,0",
    };
    const auto draws = b.g.Draws();
    ASSERT_GE(draws.size(), head.size());
    // Compared as a prefix, so calls after the first twelve are not fixed here.
    EXPECT_EQ(std::vector<std::string>(draws.begin(), draws.begin() + head.size()), head);
    EXPECT_EQ(b.view.glyphs, (std::vector<std::string>{"Masse 40,315 0.0000", "Com 540,65 0.0000"}));

    // Each case sets the four display switches and counts the numbers and glyphs drawn. The
    // element number alone gives 1 string and the node numbers give 3, while the outline and the
    // three dots stay in every case.
    struct Case {
        Int32 numElem, numNode, reac, fext;
        std::size_t strings, glyphs;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 1, 0}, {0, 2, 0, 0, 0, 0}, {0, 1, 0, 0, 3, 0},
        {0, 0, 1, 0, 0, 1}, {0, 0, 2, 1, 0, 1}, {1, 1, 1, 1, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numElem) + std::to_string(c.numNode) + std::to_string(c.reac) +
                     std::to_string(c.fext));
        model->PrefAffNumElem = c.numElem;
        model->PrefAffNumNoeud = c.numNode;
        model->PrefAffReac = c.reac;
        model->PrefAffFext = c.fext;
        // Glyphs are cleared by hand because Paint clears only the graphics log.
        b.view.glyphs.clear();
        b.Paint();
        EXPECT_EQ(Lines(b.g, "DrawString").size(), c.strings);
        EXPECT_EQ(b.view.glyphs.size(), c.glyphs);
        EXPECT_EQ(Lines(b.g, "DrawPolygon").size(), 1u);
        EXPECT_EQ(Lines(b.g, "FillOval").size(), 3u);
    }
}

TEST(DataScene2D, MissingNodesStandAtTheOriginAndBadPointsAreLeftOut)
{
    // Element 1 names node 9, which does not exist, and element 2 uses node 3.
    auto model = ModelFromRows<Barre2D>({{{0, 0}, {1000, 500}, {500, 250}}, {{1, 9}, {2, 3}}});
    Bound b(model, 1);
    model->PrefAffNumElem = 0;
    // A NaN coordinate makes node 3 undrawable, so element 2 is left out entirely.
    model->cCORGu->Put(3, 1, std::nan(""));
    b.Paint();
    const auto polygons = Lines(b.g, "DrawPolygon");
    // Element 1 runs from node 1 to the missing node, and both sit at (40, 315), the pixel of (0,
    // 0).
    EXPECT_EQ(polygons, (std::vector<std::string>{"DrawPolygon 40,315,40,315"}));
    EXPECT_EQ(Lines(b.g, "FillOval").size(), 2u); // node 3 is not drawable
    EXPECT_TRUE(Lines(b.g, "DrawLine").empty());
}

TEST(DataScene2D, AnUnknownModelIsReportedOnceAfterThePaint)
{
    RecordingUi ui;
    auto model = Model(12, {}, {{1, 1, 1}});
    // 41 is not one of the model types the scene handles.
    model->TypePb = 41;
    Bound b(model, 1);
    // Two paint events are sent. The error is queued rather than shown during painting, and once
    // the events are processed the log holds a single beep and a single message.
    b.view.Event_Paint(b.g);
    b.view.Event_Paint(b.g);
    EXPECT_TRUE(b.view.glyphs.empty());
    EXPECT_TRUE(ui.log.empty()); // nothing inside the paint
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.log, (std::vector<std::string>{"beep", "message:Error unforeseen by the programmer."}));
}
