/*
 * Checks the three-line section glyph a beam view draws at a pixel. The glyph must keep the
 * graphics' current colour and pen, stay about 20 pixels across at any zoom and model unit, be
 * skipped when the scale is zero, and take its axes from the element numbering of the view's mode.
 */
#include "SceneFixtures.h"

#include <cmath>

using namespace g3dtest;

namespace {

struct Line {
    double x1, y1, x2, y2;
    double Length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// Reads each "DrawLine " entry of the log, after its nine characters, into a segment; other
// entries are skipped.
std::vector<Line> Lines(const RecordingGraphics& g)
{
    std::vector<Line> out;
    for (const auto& l : g.log)
        if (l.rfind("DrawLine ", 0) == 0) {
            Line s{};
            std::sscanf(l.c_str() + 9, "%lf,%lf,%lf,%lf", &s.x1, &s.y1, &s.x2, &s.y2);
            out.push_back(s);
        }
    return out;
}

// A frame whose members run in many directions, scaled by unit.
Tables Spider(double unit)
{
    Tables t;
    t.nodes = {{0, 0, 0}, {3000, 0, 0}, {0, 3000, 0}, {0, 0, 3000}, {3000, 3000, 3000}, {-2000, 3000, 1000}};
    for (auto& n : t.nodes)
        for (double& c : n)
            c *= unit;
    // Members 6 and 7 repeat members 1 and 2 with their ends swapped, so reversed directions are
    // measured too.
    t.elements = {Member(1, 2), Member(1, 3), Member(1, 4), Member(1, 5), Member(1, 6), Member(2, 1), Member(3, 1)};
    return t;
}

} // namespace

TEST(SectionGlyph, ThreeLinesInTheCurrentColourAndPen)
{
    auto m = Make<Poutre3D>(Spider(1));
    auto v = Bound<cGraphique3D>(m, 1);
    RecordingGraphics g(600, 400);
    g.ForeColor(RGB(1, 2, 3));
    g.PenWidth(3);
    // The colour and pen are set before the log is cleared, so the three entries asserted below
    // must all be lines, and the glyph logs no colour or pen change.
    g.log.clear();
    v->SetGraphics(&g);
    v->ROTX = v->ROTY = 0;
    v->Recompose();
    v->DrawSection(1, 300, 200); // along X: web along Y, flanges along Z, seen end-on
    ASSERT_EQ(g.log.size(), 3u);
    const auto s = Lines(g);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].x1, s[0].x2);
    EXPECT_NEAR(s[0].Length(), 20, 2);
    EXPECT_EQ(s[0].x1, 300);
    EXPECT_NEAR((s[0].y1 + s[0].y2) / 2, 200, 1);
    // The flanges run along Z, the depth axis when there is no rotation, so they shrink to under 2
    // pixels.
    EXPECT_LT(s[1].Length(), 2);
    EXPECT_NEAR(s[1].y1, s[0].y1, 1); // the first flange at the web's upper end
    EXPECT_NEAR(s[2].y1, s[0].y2, 1);
}

TEST(SectionGlyph, KeepsItsSizeOnScreen)
{
    struct Case {
        const char* what;
        double unit;
        int zoomSteps;
    };
    // In the last case the unit scales the Spider's extent of 5000 by 3000 by 3000, whose diagonal
    // is sqrt(25e6 + 9e6 + 9e6), down to a diagonal of 9.9.
    const Case cases[] = {
        {"millimetres, default view", 1, 0},
        {"millimetres, ten zoom steps in", 1, 10},
        {"millimetres, ten zoom steps out", 1, -10},
        {"millimetres, 400 zoom steps in", 1, 400},
        {"millimetres, 200 zoom steps out", 1, -200},
        {"metres, 9.9 m diagonal", 0.001 * 9.9 / (std::sqrt(25e6 + 9e6 + 9e6) / 1000), 0},
    };
    for (const auto& c : cases) {
        auto m = Make<Poutre3D>(Spider(c.unit));
        auto v = Bound<cGraphique3D>(m, 1);
        for (int k = 0; k < std::abs(c.zoomSteps); ++k)
            v->echX *= c.zoomSteps > 0 ? 1.1 : 0.9;
        v->Recompose();
        for (Int32 e = 1; e <= m->NELTu; ++e) {
            RecordingGraphics g(600, 400);
            v->SetGraphics(&g);
            v->DrawSection(e, 300, 200);
            const auto s = Lines(g);
            ASSERT_EQ(s.size(), 3u) << c.what << " element " << e;
            const double web = s[0].Length(), flange = s[1].Length();
            // Web and projected flange together keep about 20 pixels whatever the direction of the
            // element, and both flanges have the same length.
            EXPECT_NEAR(std::hypot(web, flange), 20, 2) << c.what << " element " << e;
            EXPECT_NEAR(s[2].Length(), flange, 1) << c.what << " element " << e;
        }
    }
}

TEST(SectionGlyph, NotDrawnWithoutAScale)
{
    auto m = Make<Poutre3D>(Spider(1));
    auto v = Bound<cGraphique3D>(m, 1);
    v->echX = 0;
    v->Recompose();
    RecordingGraphics g(600, 400);
    v->SetGraphics(&g);
    v->DrawSection(2, 300, 200);
    EXPECT_TRUE(g.log.empty());
}

TEST(SectionGlyph, AxesReadInTheNumberingOfTheView)
{
    // In the loaded portal, calculation element 3 is a sub-element of the refined
    // beam (horizontal) while user element 3 is a column (vertical).
    Tables t = Portal();
    t.distributed = {{2, 0, -2, 0}};
    auto m = Solve<Poutre3D>(t);
    // Confirms that the distributed load of -2 is in column 12 of user element 2's row before the
    // views are read.
    ASSERT_EQ(m->cCONECu->Get(2, 12), -2.0);
    struct Case {
        Int32 mode;
        double localY[3];
    };
    const Case cases[] = {
        {1, {1, 0, 0}}, // the column 3 -> 4 going down: local y along +X
        {2, {0, 1, 0}}, // a sub-element of the beam along +X: local y along +Y
    };
    for (const auto& c : cases) {
        SpyView v;
        v.resize(600, 400);
        v.iGraphique3D(m, c.mode);
        // CalculRotG(3) fills RotG with the axes of element 3 in the numbering of the mode; its
        // column 2 is local y.
        v.CalculRotG(3);
        for (Int32 i = 0; i < 3; ++i)
            EXPECT_NEAR(v.RotG().Get(i + 1, 2), c.localY[i], 1e-12) << "mode " << c.mode;
    }
}
