// Deformed 2-D beams on a scripted frame: displacements and stresses are set
// by the test, the calculation tables written by hand.
#include "graph/cGraphique2D.h"

#include "GraphFixture.h"
#include "elements/beam/Poutre2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace graphtest;

namespace {

struct ScriptedFrame : Poutre2D {
    std::map<std::pair<Int32, Int32>, double> disp; // (calculation node, dof) -> value
    std::vector<Int32> asked;                       // ContElem's elements, in order
    double FindDeplacement(Int32 n, Int32 d) const override
    {
        const auto it = disp.find({n, d});
        return it == disp.end() ? 0.0 : it->second;
    }
    double FindDeplacementU(Int32 n, Int32 d) const override { return FindDeplacement(ToInt32(cCORGu->Get(n, 3)), d); }
    void ContElem(Int32 e, double* r) override
    {
        asked.push_back(e);
        r[7] = 0.5 * e; // bands of thresholds 1, 2, 3, 4
    }
};

// A frame with calculation nodes and elements as given; user node i is
// calculation node i; bCalcul set.
std::shared_ptr<ScriptedFrame> Frame(const Rows& userNodes, const Rows& userElements, const Rows& calcNodes,
                                     const Rows& calcElements)
{
    auto m = ModelFromRows<ScriptedFrame>({userNodes, userElements});
    for (Int32 i = 1; i <= m->NNTu; ++i)
        m->cCORGu->Put(i, 3, i);
    m->cCORG = std::make_shared<cArray>();
    m->cCONEC = std::make_shared<cArray>();
    FillTable(*m->cCORG, calcNodes);
    FillTable(*m->cCONEC, calcElements);
    m->NNT = static_cast<Int32>(calcNodes.size());
    m->NELT = static_cast<Int32>(calcElements.size());
    m->ampli = 1.0;
    m->bCalcul = true;
    return m;
}

// A view that logs the model points it projects.
struct PointView : ProbeView {
    mutable std::vector<std::pair<double, double>> points;
    ScreenPoint Screen(double x, double y) const override
    {
        points.emplace_back(x, y);
        return cGraphique2D::Screen(x, y);
    }
};

// Ten sub-elements from (0, 0) to (1000, 0), at 0, 1/18, 3/18, ..., 17/18, 1.
Rows RefinedNodes()
{
    Rows r;
    for (double f : {0.0, 1.0, 3.0, 5.0, 7.0, 9.0, 11.0, 13.0, 15.0, 17.0, 18.0})
        r.push_back({1000.0 * f / 18.0, 0.0});
    return r;
}

Rows RefinedElements(Int32 firstNode = 1)
{
    Rows r;
    for (Int32 k = 0; k < 10; ++k)
        r.push_back({double(firstNode + k), double(firstNode + k + 1), 1});
    return r;
}

} // namespace

TEST(BeamCurve2D, EndRotationGivesTheCubicOfTheTheory)
{
    auto m = Frame({{0, 0}, {1000, 0}}, {{1, 2, 0, 0, 0, 0, 0, 1}}, {{0, 0}, {1000, 0}}, {{1, 2, 1}});
    const double rA = 0.01;
    m->disp[{1, 3}] = rA;
    Bound<PointView> b(m, 2);
    RecordingGraphics g(600, 400);
    b.view.SetGraphics(&g);
    b.view.points.clear(); // those of the fit
    b.view.DrawElemPoutre(1, 1);
    ASSERT_EQ(b.view.points.size(), 11u);
    const double L = 1000.0;
    for (int i = 0; i <= 10; ++i) {
        const double s = i * L / 10;
        EXPECT_NEAR(b.view.points[i].second, std::sin(rA) * s * (1 - s / L) * (1 - s / L), 1e-9) << i;
        EXPECT_NEAR(b.view.points[i].first, s, 0.01) << i;
    }
    EXPECT_NEAR(b.view.points[1].second, 0.809987, 1e-6);
    EXPECT_NEAR(b.view.points[2].second, 1.279979, 1e-6);
    EXPECT_EQ(Lines(g, "DrawLine").size(), 10u);
    EXPECT_EQ(Lines(g, "ForeColor").front(), "ForeColor 130,84,209"); // 0.5: magenta
    EXPECT_EQ(Lines(g, "ForeColor").back(), "ForeColor 0,0,0");
    // Label 10 right of and 10 above the middle of the end pixels.
    const auto lines = Lines(g, "DrawLine");
    EXPECT_EQ(Lines(g, "DrawString"), (std::vector<std::string>{"DrawString \"1\" 300,180"}));
    EXPECT_EQ(lines.front().substr(0, 15), "DrawLine 40,190");
}

TEST(BeamCurve2D, RefinedBeamDrawsTenCurvesAndItsNumberOnTheFifth)
{
    auto m = Frame({{0, 0}, {1000, 0}}, {{1, 2, 0, 0, 0, 0, 0, -1}}, RefinedNodes(), RefinedElements());
    m->cCORGu->Put(2, 3, 11);
    Bound<PointView> b(m, 2);
    m->PrefAffResinit = 0;
    b.Paint();
    EXPECT_EQ(m->asked, (std::vector<Int32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Lines(b.g, "DrawLine").size(), 100u);
    // The fifth curve ends at the middle node (9/18 of 1000 = 500 -> x 290).
    EXPECT_EQ(Lines(b.g, "DrawString"), (std::vector<std::string>{"DrawString \"1\" 272,180", "DrawString \"1\" 44,189",
                                                                   "DrawString \"2\" 544,189"}));
    // Each curve in the colour of its own sub-element: 0.5 .. 5.0.
    const auto colors = Lines(b.g, "ForeColor");
    EXPECT_EQ(colors[0], "ForeColor 130,84,209");
    EXPECT_EQ(colors[4], "ForeColor 22,33,204");  // element 3: 1.5
    EXPECT_EQ(colors[18], "ForeColor 255,0,0");   // element 10: 5.0
}

TEST(BeamCurve2D, ZeroChordIsTheConstantCurveAtItsFirstEnd)
{
    auto m = Frame({{0, 0}, {1000, 0}}, {{1, 2, 0, 0, 0, 0, 0, 1}}, {{0, 0}, {1000, 0}}, {{1, 2, 1}});
    m->disp[{2, 1}] = -1000.0; // the second end moves onto the first
    m->disp[{1, 3}] = 0.3;
    Bound<PointView> b(m, 2);
    RecordingGraphics g(600, 400);
    b.view.SetGraphics(&g);
    b.view.points.clear(); // those of the fit
    b.view.DrawElemPoutre(1, 7);
    ASSERT_EQ(b.view.points.size(), 11u);
    for (const auto& p : b.view.points)
        EXPECT_EQ(p, std::make_pair(0.0, 0.0));
    EXPECT_EQ(Lines(g, "DrawLine"), std::vector<std::string>(10, "DrawLine 40,190,40,190"));
    EXPECT_EQ(Lines(g, "DrawString"), (std::vector<std::string>{"DrawString \"7\" 50,180"}));
}

TEST(BeamCurve2D, RowsTheCalculationDoesNotKnowDrawNoCurve)
{
    // User beams 2 (added after the calculation), 3 (mapped beyond it) and 4
    // (refined beyond it) get their grey outline only.
    auto m = Frame({{0, 0}, {1000, 0}}, {{1, 2, 0, 0, 0, 0, 0, 1}, {1, 2}, {1, 2, 0, 0, 0, 0, 0, 2},
                                         {1, 2, 0, 0, 0, 0, 0, -1}},
                   {{0, 0}, {1000, 0}}, {{1, 2, 1}});
    Bound<PointView> b(m, 2);
    b.Paint();
    EXPECT_EQ(m->asked, (std::vector<Int32>{1}));
    EXPECT_EQ(Lines(b.g, "DrawLine").size(), 10u);
    EXPECT_EQ(Lines(b.g, "DrawPolygon").size(), 4u); // the grey layer
    for (const auto& p : b.view.points)
        EXPECT_TRUE(std::isfinite(p.first) && std::isfinite(p.second));
}
