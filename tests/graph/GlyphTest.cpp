/*
 * Checks the glyph drawers of cGraphique by drawing each glyph at the pixel (100, 100) on a 600 x
 * 400 recording graphics, turning the log into short strokes and comparing them with fixed tables.
 * The Glyphs fixture binds a Barre2D model and the recording graphics to the canvas. Before each
 * draw, Dirty leaves a pen and colour in the graphics and clears the log, so the strokes and the
 * state at the first stroke come only from the drawer. ExpectRestored then checks that the drawer
 * hands back a 1 x 1 pen and black. Further tests cover glyphs that ignore the angle and moments
 * too small to draw.
 */
#include "graph/cGraphique.h"

#include "GraphFixture.h"
#include "elements/truss/Barre2D.h"
#include "platform/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using graphtest::StateAtFirstStroke;
using graphtest::Strokes;

namespace {

// One row of the table: the name Draw dispatches on, a label for the trace, the angle in radians
// and the expected strokes in drawing order.
struct GlyphCase {
    std::string glyph, angleName;
    double a;
    std::vector<std::string> strokes;
};

// Each glyph at the node pixel (100, 100), rounded to the nearest pixel.
const GlyphCase kTurnedGlyphs[] = {
        {"Appui", "0", 0.0, {"L 103,101,110,105", "L 110,95,103,99", "L 109,90,109,110", "O 111,90,6,6", "O 111,98,6,6", "O 111,106,6,6", "L 116,90,116,110", "L 116,95,121,90", "L 116,100,121,95", "L 116,105,121,100", "L 116,110,121,105", "L 120,110,121,109"}},
        {"Appui", "pi/2", 1.570796327, {"L 99,103,95,110", "L 105,110,101,103", "L 110,109,90,109", "O 106,111,6,6", "O 98,111,6,6", "O 90,111,6,6", "L 110,116,90,116", "L 105,116,110,121", "L 100,116,105,121", "L 95,116,100,121", "L 90,116,95,121", "L 90,120,91,121"}},
        {"Appui", "pi", 3.141592654, {"L 97,99,90,95", "L 90,105,97,101", "L 91,110,91,90", "O 85,106,6,6", "O 85,98,6,6", "O 85,90,6,6", "L 84,110,84,90", "L 84,105,79,110", "L 84,100,79,105", "L 84,95,79,100", "L 84,90,79,95", "L 80,90,79,91"}},
        {"Appui", "-pi/2", -1.570796327, {"L 101,97,105,90", "L 95,90,99,97", "L 90,91,110,91", "O 90,85,6,6", "O 98,85,6,6", "O 106,85,6,6", "L 90,84,110,84", "L 95,84,90,79", "L 100,84,95,79", "L 105,84,100,79", "L 110,84,105,79", "L 110,80,109,79"}},
        {"Appui", "pi/4", 0.7853981635, {"L 101,103,104,111", "L 111,104,103,101", "L 113,99,99,113", "O 113,102,6,6", "O 107,107,6,6", "O 102,113,6,6", "L 118,104,104,118", "L 115,108,122,108", "L 111,111,118,111", "L 108,115,115,115", "L 104,118,111,118", "L 107,121,108,121"}},
        {"Masse", "0", 0.0, {"L 97,110,97,90", "L 92,110,87,105", "L 97,110,87,100", "L 97,105,87,95", "L 97,100,87,90", "L 97,95,92,90"}},
        {"Masse", "pi/2", 1.570796327, {"L 110,103,90,103", "L 110,108,105,113", "L 110,103,100,113", "L 105,103,95,113", "L 100,103,90,113", "L 95,103,90,108"}},
        {"Masse", "pi", 3.141592654, {"L 103,90,103,110", "L 108,90,113,95", "L 103,90,113,100", "L 103,95,113,105", "L 103,100,113,110", "L 103,105,108,110"}},
        {"Masse", "-pi/2", -1.570796327, {"L 90,97,110,97", "L 90,92,95,87", "L 90,97,100,87", "L 95,97,105,87", "L 100,97,110,87", "L 105,97,110,92"}},
        {"Masse", "pi/4", 0.7853981635, {"L 105,109,91,95", "L 101,113,94,113", "L 105,109,91,109", "L 101,106,87,106", "L 98,102,84,102", "L 94,99,87,99"}},
        {"Rrot", "0", 0.0, {"L 100,100,114,100", "L 107,103,107,97", "L 107,97,112,97", "L 112,97,112,103", "L 112,103,107,103"}},
        {"Rrot", "pi/2", 1.570796327, {"L 100,100,100,114", "L 97,107,103,107", "L 103,107,103,112", "L 103,112,97,112", "L 97,112,97,107"}},
        {"Rrot", "pi", 3.141592654, {"L 100,100,86,100", "L 93,97,93,103", "L 93,103,88,103", "L 88,103,88,97", "L 88,97,93,97"}},
        {"Rrot", "-pi/2", -1.570796327, {"L 100,100,100,86", "L 103,93,97,93", "L 97,93,97,88", "L 97,88,103,88", "L 103,88,103,93"}},
        {"Rrot", "pi/4", 0.7853981635, {"L 100,100,110,110", "L 103,107,107,103", "L 107,103,111,106", "L 111,106,106,111", "L 106,111,103,107"}},
        {"Com", "0", 0.0, {"L 100,100,140,100", "L 140,100,130,103", "L 140,100,130,97"}},
        {"Com", "pi/2", 1.570796327, {"L 100,100,100,140", "L 100,140,97,130", "L 100,140,103,130"}},
        {"Com", "pi", 3.141592654, {"L 100,100,60,100", "L 60,100,70,97", "L 60,100,70,103"}},
        {"Com", "-pi/2", -1.570796327, {"L 100,100,100,60", "L 100,60,103,70", "L 100,60,97,70"}},
        {"Com", "pi/4", 0.7853981635, {"L 100,100,128,128", "L 128,128,119,123", "L 128,128,123,119"}},
        {"MomZ+", "0", 0.0, {"L 91,84,87,88", "L 87,88,84,93", "L 84,93,82,98", "L 82,98,82,104", "L 82,104,84,109", "L 84,109,88,113", "L 88,113,93,116", "L 93,116,98,118", "L 98,118,104,118", "L 104,118,109,116", "L 116,109,111,118", "L 116,109,106,112"}},
        {"MomZ+", "pi/2", 1.570796327, {"L 84,109,88,113", "L 88,113,93,116", "L 93,116,98,118", "L 98,118,104,118", "L 104,118,109,116", "L 91,116,82,111", "L 91,116,88,106"}},
        {"MomZ+", "pi", 3.141592654, {"L 84,91,89,82", "L 84,91,94,88"}},
        {"MomZ+", "-pi/2", -1.570796327, {"L 116,91,112,87", "L 112,87,107,84", "L 107,84,102,82", "L 102,82,96,82", "L 96,82,91,84", "L 91,84,87,88", "L 87,88,84,93", "L 84,93,82,98", "L 82,98,82,104", "L 82,104,84,109", "L 84,109,88,113", "L 88,113,93,116", "L 93,116,98,118", "L 98,118,104,118", "L 104,118,109,116", "L 109,84,118,89", "L 109,84,112,94"}},
        {"MomZ+", "pi/4", 0.7853981635, {"L 83,95,82,101", "L 82,101,83,106", "L 83,106,86,111", "L 86,111,90,115", "L 90,115,95,117", "L 95,117,101,118", "L 101,118,106,117", "L 105,117,95,120", "L 105,117,95,113"}},
        {"MomZ-", "0", 0.0, {"L 91,84,87,88", "L 87,88,84,93", "L 84,93,82,98", "L 82,98,82,104", "L 82,104,84,109", "L 84,109,88,113", "L 88,113,93,116", "L 93,116,98,118", "L 98,118,104,118", "L 104,118,109,116", "L 116,91,111,82", "L 116,91,106,88"}},
        {"MomZ-", "pi/2", 1.570796327, {"L 84,109,88,113", "L 88,113,93,116", "L 93,116,98,118", "L 98,118,104,118", "L 104,118,109,116", "L 109,116,118,111", "L 109,116,112,106"}},
        {"MomZ-", "pi", 3.141592654, {"L 84,109,89,118", "L 84,109,94,112"}},
        {"MomZ-", "-pi/2", -1.570796327, {"L 116,91,112,87", "L 112,87,107,84", "L 107,84,102,82", "L 102,82,96,82", "L 96,82,91,84", "L 91,84,87,88", "L 87,88,84,93", "L 84,93,82,98", "L 82,98,82,104", "L 82,104,84,109", "L 84,109,88,113", "L 88,113,93,116", "L 93,116,98,118", "L 98,118,104,118", "L 104,118,109,116", "L 91,84,82,89", "L 91,84,88,94"}},
        {"MomZ-", "pi/4", 0.7853981635, {"L 83,95,82,101", "L 82,101,83,106", "L 83,106,86,111", "L 86,111,90,115", "L 90,115,95,117", "L 95,117,101,118", "L 101,118,106,117", "L 117,105,120,95", "L 117,105,113,95"}},
};

struct Glyphs : ::testing::Test {
    // The constructor body runs after every member is built, so the model is initialised before
    // the canvas takes it, and the graphics exists before the canvas is pointed at it.
    Glyphs()
    {
        model->iElemFin();
        canvas.cElFin = model;
        canvas.SetGraphics(&g);
    }
    void Draw(const std::string& glyph, double a)
    {
        // Dispatches on the name; a name no branch matches draws nothing, so its stroke list would
        // be empty. Forces use the value 5.0, and the two moment rows differ only in the sign of
        // 1.0.
        if (glyph == "Appui")
            canvas.DrawAppui(100, 100, a);
        else if (glyph == "Masse")
            canvas.DrawMasse(100, 100, a);
        else if (glyph == "Rrot")
            canvas.DrawRrot(100, 100, a);
        else if (glyph == "Com")
            canvas.DrawCom(100, 100, 5.0, a);
        else if (glyph == "ComRep")
            canvas.DrawComRep(100, 100, 5.0, a);
        else if (glyph == "Rotule")
            canvas.DrawRotule(100, 100);
        else if (glyph == "MomZ+")
            canvas.DrawMomZ(100, 100, 1.0, a);
        else if (glyph == "MomZ-")
            canvas.DrawMomZ(100, 100, -1.0, a);
    }
    // Sets a pen and colour that every glyph must put back to 1 x 1 and black.
    void Dirty()
    {
        // The first clear drops earlier entries and the second drops the three setter calls, so
        // the log holds only what the drawer writes while the graphics still has the dirty pen and
        // colour.
        g.log.clear();
        g.PenWidth(3);
        g.PenHeight(4);
        g.ForeColor(RGB(1, 2, 3));
        g.log.clear();
    }
    void ExpectRestored()
    {
        // Read back from the graphics itself, not from the log.
        EXPECT_EQ(g.PenWidth(), 1);
        EXPECT_EQ(g.PenHeight(), 1);
        EXPECT_EQ(g.ForeColor(), RGB(0, 0, 0));
    }
    std::shared_ptr<Barre2D> model = std::make_shared<Barre2D>();
    cGraphique canvas;
    RecordingGraphics g{600, 400};
};

// Expected colour and pen at the first stroke, written as "colour WxH": forces and every name
// starting with Mom, such as MomZ+, draw green 2 x 2, and the other table glyphs draw red 2 x 2.
std::string ColorPen(const std::string& glyph)
{
    if (glyph == "Com" || glyph.starts_with("Mom"))
        return "0,255,0 2x2";
    if (glyph == "ComRep")
        return "22,33,204 1x1";
    return "255,0,0 2x2";
}

} // namespace

TEST_F(Glyphs, TurnedGlyphsMatchTheirStrokeTables)
{
    for (const GlyphCase& c : kTurnedGlyphs) {
        SCOPED_TRACE(c.glyph + " at " + c.angleName);
        Dirty();
        Draw(c.glyph, c.a);
        EXPECT_EQ(Strokes(g), c.strokes);
        const auto s = StateAtFirstStroke(g);
        // A drawer that set no colour of its own would report the default "none" from
        // StateAtFirstStroke and fail the match.
        EXPECT_EQ(s.color + " " + std::to_string(s.penW) + "x" + std::to_string(s.penH), ColorPen(c.glyph));
        ExpectRestored();
    }
}

// The distributed arrow must match the force arrow stroke for stroke at each table angle,
// differing only in colour.
TEST_F(Glyphs, DistributedLoadArrowIsTheForceArrowInBlueWithAThinPen)
{
    for (const GlyphCase& c : kTurnedGlyphs) {
        if (c.glyph != "Com")
            continue;
        SCOPED_TRACE(c.angleName);
        Dirty();
        Draw("ComRep", c.a);
        EXPECT_EQ(Strokes(g), c.strokes);
        EXPECT_EQ(StateAtFirstStroke(g).color, "22,33,204");
        ExpectRestored();
    }
    // The load's value has no effect on the arrow.
    g.log.clear();
    // Values 0 and -5 at the same angle; the two halves of the log must be equal, so the value and
    // its sign leave the arrow unchanged, unlike moments, whose sign picks where the head goes.
    canvas.DrawCom(100, 100, 0.0, 0.0);
    canvas.DrawCom(100, 100, -5.0, 0.0);
    const auto s = Strokes(g);
    EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 3), std::vector<std::string>(s.begin() + 3, s.end()));
}

// DrawRotule takes no angle, so one stroke list serves every orientation.
TEST_F(Glyphs, PinIsNeverTurned)
{
    Dirty();
    canvas.DrawRotule(100, 100);
    EXPECT_EQ(Strokes(g), (std::vector<std::string>{"L 99,103,95,110", "L 99,103,103,110", "L 89,110,109,110",
                                                    "L 94,110,89,115", "L 99,110,94,115", "L 104,110,99,115",
                                                    "L 109,110,104,115", "L 109,114,108,115"}));
    EXPECT_EQ(StateAtFirstStroke(g).color, "255,0,0");
    ExpectRestored();
}

// Each case is drawn at five angles and must give the same stroke count and the same last two
// strokes, the arrowhead, every time. The sign of the value puts the head right or left for Mom
// and MomY, and below or above for MomX.
TEST_F(Glyphs, MomentsAboutXAndYAreNotTurned)
{
    struct Case {
        std::string glyph;
        double v;
        std::size_t arcLines;
        std::vector<std::string> head;
    };
    // MomY at 1e-05 matches Mom at 1.0, so the smallest drawn magnitude gives the full glyph.
    const Case cases[] = {
        {"Mom", 1.0, 12, {"L 108,91,117,93", "L 108,91,113,99"}},
        {"Mom", -1.0, 12, {"L 91,91,82,93", "L 91,91,86,99"}},
        {"MomY", 1e-05, 12, {"L 108,91,117,93", "L 108,91,113,99"}},
        {"MomY", -1e-05, 12, {"L 91,91,82,93", "L 91,91,86,99"}},
        {"MomX", 1.0, 10, {"L 108,108,105,117", "L 108,108,100,113"}},
        {"MomX", -1.0, 10, {"L 109,92,106,83", "L 108,92,89,87"}},
    };
    for (const Case& c : cases) {
        for (double a : {0.0, 1.570796327, 3.141592654, -1.570796327, 0.7853981635}) {
            SCOPED_TRACE(c.glyph + " " + std::to_string(c.v) + " at " + std::to_string(a));
            Dirty();
            if (c.glyph == "Mom")
                canvas.DrawMom(100, 100, c.v, a);
            else if (c.glyph == "MomY")
                canvas.DrawMomY(100, 100, c.v, a);
            else
                canvas.DrawMomX(100, 100, c.v, a);
            const auto s = Strokes(g);
            // The ASSERT stops the case before the last two strokes are sliced if the count is
            // off.
            ASSERT_EQ(s.size(), c.arcLines + 2);
            EXPECT_EQ(std::vector<std::string>(s.end() - 2, s.end()), c.head);
            EXPECT_EQ(StateAtFirstStroke(g).color, "0,255,0");
            ExpectRestored();
        }
    }
}

// Magnitudes below 1e-05 leave the log empty, with no strokes and no colour or pen calls. The
// value 1e-05 itself draws MomZ, ending with the same head stroke as the MomZ+ row at angle 0.
TEST_F(Glyphs, SmallMomentsDrawNothingAndChangeNothing)
{
    for (double v : {0.0, 9e-06, -9e-06}) {
        Dirty();
        canvas.DrawMom(100, 100, v, 0.0);
        canvas.DrawMomX(100, 100, v, 0.0);
        canvas.DrawMomY(100, 100, v, 0.0);
        canvas.DrawMomZ(100, 100, v, 0.0);
        EXPECT_TRUE(g.log.empty()) << v;
    }
    Dirty();
    canvas.DrawMomZ(100, 100, 1e-05, 0.0);
    EXPECT_EQ(Strokes(g).back(), "L 116,109,106,112");
}
