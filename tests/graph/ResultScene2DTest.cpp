// The 2-D results scene: layers and switches on small fixtures, then the
// example models of each kind calculated for real.
#include "graph/cGraphique2D.h"

#include "GraphFixture.h"
#include "core/Module1.h"
#include "elements/beam/Poutre2D.h"
#include "elements/plane/ContPlane.h"
#include "elements/plane/DefPlane.h"
#include "elements/truss/Barre2D.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace graphtest;

namespace {

// The truss example's shape with two bars, calculated.
std::shared_ptr<Barre2D> CalculatedTruss()
{
    // Node 3 carries the load of 1000 and -2000, node 1 is pinned and node 2 rolls, which gives
    // the four glyphs the first test expects (pin, roller, two arrows).
    auto m = ModelFromRows<Barre2D>({{{0, 0}, {1000, 0}, {1000, 500}}, {{1, 2, 210000, 100, 0}, {2, 3, 210000, 100, 0}, {1, 3, 210000, 100, 0}},
                                {{3, 1000, -2000}}, {{1, 1, 1}, {2, 0, 1}}});
    // The calculation runs here so that bCalcul and the result tables exist; the tests below then
    // unset bCalcul or change tables on an already calculated model.
    m->CalculSysteme();
    return m;
}

// The colour in force at each outline drawn.
std::vector<std::string> ColoursOfPolygons(const RecordingGraphics& g)
{
    // One entry per DrawPolygon, in log order; colour holds the latest ForeColor seen, and stays
    // the empty string if an outline comes before any colour.
    std::vector<std::string> out;
    std::string colour;
    for (const std::string& l : g.log) {
        // rfind(prefix, 0) == 0 is a starts-with test; substr(10) drops the 10 characters of
        // "ForeColor ", leaving for example "190,190,190".
        if (l.rfind("ForeColor ", 0) == 0)
            colour = l.substr(10);
        else if (l.rfind("DrawPolygon", 0) == 0)
            out.push_back(colour);
    }
    return out;
}

} // namespace

// With the initial-structure switch on, each of the 3 bars is drawn twice and each of the 3 nodes
// gets two dots, so there are 6 outlines and 6 dots, and the grey ones come first.
TEST(ResultScene2D, GreyLayerFirstThenDeformedThenNodesAndGlyphs)
{
    RecordingUi ui;
    auto m = CalculatedTruss();
    ASSERT_TRUE(m->bCalcul);
    Bound b(m, 2);
    // Cleared just before Paint so that Beeps counts only what painting causes.
    ui.Clear();
    b.Paint();
    EXPECT_EQ(ui.Beeps(), 0);
    const auto colours = ColoursOfPolygons(b.g);
    ASSERT_EQ(colours.size(), 6u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colours[i], "190,190,190");
    const auto dots = Lines(b.g, "FillOval");
    EXPECT_EQ(dots.size(), 6u);
    EXPECT_EQ(b.view.glyphs.size(), 4u); // pin, roller, two arrows
    EXPECT_TRUE(b.view.glyphs[0].starts_with("Rotule"));

    // Turning the initial-structure switch off leaves one layer: 3 outlines and 3 dots, and no
    // grey colour is set at all.
    m->PrefAffResinit = 0;
    b.Paint();
    EXPECT_EQ(ColoursOfPolygons(b.g).size(), 3u);
    EXPECT_EQ(Lines(b.g, "FillOval").size(), 3u);
    EXPECT_EQ(Lines(b.g, "ForeColor 190,190,190").size(), 0u);
}

TEST(ResultScene2D, AFailedCalculationShowsOnlyTheGreyStructure)
{
    auto m = CalculatedTruss();
    m->PrefAffResinit = 0;
    // The results are still in the model; only the flag tells the view not to use them.
    m->bCalcul = false;
    Bound b(m, 2);
    b.view.glyphs.clear();
    b.Paint();
    EXPECT_EQ(ColoursOfPolygons(b.g), std::vector<std::string>(3, "190,190,190"));
    EXPECT_EQ(Lines(b.g, "FillOval").size(), 3u);
    EXPECT_TRUE(Lines(b.g, "DrawString").empty());
    EXPECT_TRUE(b.view.glyphs.empty());
}

// The fourth connectivity row repeats bar 1-2, and NELTu says 4, but only the 3 bars known to the
// calculation are outlined.
TEST(ResultScene2D, ElementsAndLoadsTheCalculationDoesNotKnowAreLeftOut)
{
    auto m = CalculatedTruss();
    m->PrefAffResinit = 0;
    FillTable(*m->cCONECu, {{1, 2}, {2, 3}, {1, 3}, {1, 2}});
    m->NELTu = 4; // a bar added after the calculation
    Bound b(m, 2);
    b.Paint();
    EXPECT_EQ(ColoursOfPolygons(b.g).size(), 3u);
    // A distributed load on a frame element that was not refined draws nothing.
    auto frame = std::make_shared<Poutre2D>();
    frame->iElemFin();
    frame->CalculSysteme();
    ASSERT_TRUE(frame->bCalcul);
    // The load row is filled after CalculSysteme, so the calculation never saw it.
    FillTable(*frame->cFREPu, {{1, 0, -5}});
    frame->NFREPu = 1;
    Bound f(frame, 2);
    f.Paint();
    EXPECT_TRUE(std::none_of(f.view.glyphs.begin(), f.view.glyphs.end(),
                             [](const std::string& s) { return s.starts_with("ComRep"); }));
}

// Each element's value in its column, as a fraction of the largest, picks one of five colours, and
// the polygons are expected in element order.
TEST(ResultScene2D, ExampleModelsColourEachElementByItsStressRow)
{
    struct Case {
        const char* name;
        std::shared_ptr<ElemFin> model;
        // Column of cResult holding the compared value: 1 for the bars, 4 for the plane elements.
        Int32 misesColumn;
    };
    auto truss = CalculatedTruss();
    auto plane = std::make_shared<ContPlane>();
    auto strain = std::make_shared<DefPlane>();
    auto example = std::make_shared<Barre2D>();
    // The truss is already calculated by CalculatedTruss; the three examples are set up and
    // calculated here.
    for (ElemFin* m : {static_cast<ElemFin*>(plane.get()), static_cast<ElemFin*>(strain.get()),
                       static_cast<ElemFin*>(example.get())}) {
        m->iElemFin();
        m->CalculSysteme();
    }
    const Case cases[] = {{"truss", truss, 1}, {"truss example", example, 1}, {"plane stress", plane, 4},
                          {"plane strain", strain, 4}};
    RecordingUi ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElemFin& m = *c.model;
        ASSERT_TRUE(m.bCalcul);
        // Contraintes fills cResult, one row per element, before the values are read.
        m.Contraintes();
        std::vector<double> mises;
        for (Int32 e = 1; e <= m.NELTu; ++e)
            mises.push_back(std::fabs(m.cResult->Get(e, c.misesColumn)));
        // Thresholds that put the elements in different bands.
        const double top = *std::max_element(mises.begin(), mises.end());
        // Thresholds at 20, 40, 60 and 99 per cent of the largest value; the largest element has a
        // ratio of 1 > 0.99 and so always lands in the top band, "255,0,0".
        m.contrainte1 = top * 0.2, m.contrainte2 = top * 0.4, m.contrainte3 = top * 0.6, m.contrainte4 = top * 0.99;
        m.PrefAffResinit = 0;
        Bound b(c.model, 2);
        ui.Clear();
        b.Paint();
        EXPECT_EQ(ui.Beeps(), 0);
        const auto colours = ColoursOfPolygons(b.g);
        ASSERT_EQ(colours.size(), mises.size());
        for (std::size_t e = 0; e < mises.size(); ++e) {
            // Worked example: a value at half the largest gives v = 0.5, which is above 0.4 and at
            // most 0.6, so "0,255,0" is expected.
            const double v = mises[e] / top;
            const std::string want = v <= 0.2 ? "130,84,209" : v <= 0.4 ? "22,33,204" : v <= 0.6 ? "0,255,0"
                                                                 : v <= 0.99 ? "255,234,22" : "255,0,0";
            EXPECT_EQ(colours[e], want) << e + 1;
        }
        // Triangles are also filled, one FillPolygon per element.
        if (m.NNEL == 3) {
            EXPECT_EQ(Lines(b.g, "FillPolygon").size(), mises.size());
        }
    }
}

TEST(ResultScene2D, FrameExamplesCurvesAndDistributedArrowsOnTheDisplacedNodes)
{
    RecordingUi ui;
    // These are static settings of Module1, so they stay set for the tests that run after this
    // one.
    Module1::PrefUniteF = "N"; // the self-weight in newtons, lengths in millimetres
    Module1::PrefUniteLg = "mm";
    struct Case {
        const char* name;
        bool distributed, weight;
        std::size_t curves;
    };
    // curves is the number of 10-segment curves expected: 10 DrawLine calls in the plain case, 100
    // in the two loaded cases.
    const Case cases[] = {{"plain", false, false, 1}, {"distributed load", true, false, 10}, {"self-weight", false, true, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = std::make_shared<Poutre2D>();
        m->iElemFin();
        if (c.distributed) {
            FillTable(*m->cFREPu, {{1, 0, -5}});
            m->NFREPu = 1;
        }
        m->Pesanteur = c.weight ? 1.0 : 0.0;
        m->CalculSysteme();
        ASSERT_TRUE(m->bCalcul);
        m->Contraintes();
        const double mises = m->cResult->Get(1, 4);
        // The element's own value lies above 0.5 times itself and at or below 1.5 times itself, so
        // the single curve takes the second band, "22,33,204", as checked below.
        m->contrainte1 = mises * 0.5, m->contrainte2 = mises * 1.5, m->contrainte3 = mises * 2, m->contrainte4 = mises * 3;
        m->PrefAffResinit = 0;
        m->ampli = 1.0; // the deformed beam on the canvas: no segment is cut away
        Bound b(m, 2);
        ui.Clear();
        b.Paint();
        EXPECT_EQ(ui.Beeps(), 0);
        EXPECT_EQ(Lines(b.g, "DrawLine").size(), 10 * c.curves);
        if (c.curves == 1) {
            EXPECT_EQ(Lines(b.g, "ForeColor")[0], "ForeColor 22,33,204");
        }
        std::vector<std::string> arrows;
        for (const auto& gl : b.view.glyphs)
            if (gl.starts_with("ComRep"))
                arrows.push_back(gl);
        if (!c.distributed) {
            EXPECT_TRUE(arrows.empty());
            continue;
        }
        // With no amplification the arrows stand on the beam at 0, 1/18, 3/18, ..., 17/18, 1.
        m->ampli = 0.0;
        b.view.glyphs.clear();
        b.Paint();
        arrows.clear();
        for (const auto& gl : b.view.glyphs)
            if (gl.starts_with("ComRep"))
                arrows.push_back(gl.substr(0, gl.rfind(' ')));
        const double x1 = m->cCORGu->Get(1, 1), y1 = m->cCORGu->Get(1, 2);
        const double x2 = m->cCORGu->Get(2, 1), y2 = m->cCORGu->Get(2, 2);
        std::vector<std::string> want;
        // Eleven arrows: both ends plus the odd eighteenths; for example f = 9 gives the middle of
        // the beam.
        for (double f : {0.0, 1.0, 3.0, 5.0, 7.0, 9.0, 11.0, 13.0, 15.0, 17.0, 18.0}) {
            Int32 ix = 0, iy = 0;
            b.view.Project(ix, iy, x1 + f / 18 * (x2 - x1), y1 + f / 18 * (y2 - y1));
            want.push_back("ComRep " + std::to_string(ix) + "," + std::to_string(iy));
        }
        EXPECT_EQ(arrows, want);
    }
}

// The node dots of the results view are no larger than a third of the
// shortest element edge on the screen, from 2 to 6 pixels: 6 at the default
// fit of the examples, smaller on a dense mesh, so that its colours show.
TEST(ResultScene2D, NodeDotsLeaveRoomForTheElementColours)
{
    RecordingUi ui;
    auto dotSizes = [](const RecordingGraphics& g) {
        std::vector<std::string> sizes;
        for (const std::string& l : Lines(g, "FillOval"))
            sizes.push_back(l.substr(l.find(',', l.find(',') + 1) + 1));
        // After sorting and removing duplicates, a single entry means every dot has the same size.
        std::sort(sizes.begin(), sizes.end());
        sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
        return sizes;
    };
    // The examples in the graph window's canvas as it first opens.
    auto truss = std::make_shared<Barre2D>();
    auto frame = std::make_shared<Poutre2D>();
    auto plane = std::make_shared<ContPlane>();
    auto strain = std::make_shared<DefPlane>();
    for (const std::shared_ptr<ElemFin>& m : std::initializer_list<std::shared_ptr<ElemFin>>{truss, frame, plane, strain}) {
        SCOPED_TRACE(m->TypePb);
        m->iElemFin();
        m->CalculSysteme();
        ASSERT_TRUE(m->bCalcul);
        cGraphique2D v;
        // The size is set before binding, so the fit is made to the 410 by 380 canvas.
        v.resize(410, 380);
        v.iGraphique2D(m, 2);
        RecordingGraphics g(410, 380);
        v.DrawScene(g);
        EXPECT_EQ(dotSizes(g), std::vector<std::string>{"6,6"});
    }
    // A mesh of cells of 10 seen at scales that make them 5 to 30 pixels.
    auto panel = Panel(40, 20);
    // Cells of 10 at scale 0.5 are 5 pixels wide, and a third of that (1.67) is raised to 2; 1.2
    // gives 12 and so 4, 1.5 gives 15 and so 5, and 3.0 gives 30, whose third of 10 is capped at
    // 6.
    const std::pair<double, const char*> scales[] = {{0.5, "2,2"}, {1.2, "4,4"}, {1.5, "5,5"}, {3.0, "6,6"}};
    for (const auto& [scale, size] : scales) {
        SCOPED_TRACE(scale);
        Bound b(panel, 2);
        b.view.echX = scale;
        // Projecting about VUEX and VUEY times the scale keeps the view centre on XEcran and
        // YEcran while the scale changes.
        b.view.MakeProj(b.view.VUEX * scale, b.view.VUEY * scale, scale);
        b.Paint();
        EXPECT_EQ(dotSizes(b.g), std::vector<std::string>{size});
    }
}
