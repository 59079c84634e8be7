// End values and curves of real solved models, checked against hand
// calculations (statics and cantilever theory), without a window.
#include "DetailModels.h"

#include "detail/DetailCurve.h"
#include "detail/EndValues.h"
#include "support/RecordingUi.h"

#include <cmath>
#include <functional>

using namespace detailtest;
using detail::Curve;
using detail::EndMode;

namespace {

// Before each test, SetUnits() with no arguments restores force "N" and length "mm", which the
// expected labels such as "mm" and "N/mm2" depend on. The tests check that `ui` stays empty to
// show that no message was raised.
class DetailCurves : public ::testing::Test {
protected:
    void SetUp() override { SetUnits(); }
    RecordingUi ui;
};

// Returns the end-value texts of element n in the order of kEndFields2D: six strings, Efx1 to
// Efm2, in forces or displacements.
std::vector<std::string> Texts2D(ElemFin& m, Int32 n, EndMode mode)
{
    return detail::EndTexts(m, n, detail::k2D, mode, detail::kEndFields2D);
}

// The 3-D counterpart returns the twelve texts of kEndFields3D: Efx1 to EfRz1, then Efx2 to EfRz2.
std::vector<std::string> Texts3D(ElemFin& m, Int32 n, EndMode mode)
{
    return detail::EndTexts(m, n, detail::k3D, mode, detail::kEndFields3D);
}

// Cantilever deflection -P x^2 (3L - x) / 6EI at x = i L / 10.
double CantileverV(int i) { return -0.001 * i * i * (30 - i); }

// ASSERT_TRUE leaves only this helper when the curve has no points. Otherwise it checks all eleven
// points 0..10, so X and Y must each hold at least eleven values.
void ExpectPoints(const Curve& c, const std::vector<double>& X, const std::vector<double>& Y, double tol)
{
    ASSERT_TRUE(c.bPoints);
    for (std::size_t i = 0; i <= 10; ++i) {
        EXPECT_NEAR(c.CourbeX[i], X[i], tol) << "X_" << i;
        EXPECT_NEAR(c.CourbeY[i], Y[i], tol) << "Y_" << i;
    }
}

// Returns eleven abscissas 0, step, …, 10·step. For example, Tenths(100) gives 0 to 1000, the
// tenths of the 1000 mm elements used here.
std::vector<double> Tenths(double step)
{
    std::vector<double> v;
    for (int i = 0; i <= 10; ++i)
        v.push_back(i * step);
    return v;
}

} // namespace

// The stress is 10000 / 100 = 100 N/mm2 all along the bar, and the elongation is 10000·1000 /
// (200000·100) = 0.5.
TEST_F(DetailCurves, BarInTension2D)
{
    auto m = Solved<Barre2D>(Bar2D());
    // Fields in the order Efx1, Efy1, Efm1, Efx2, Efy2, Efm2.
    EXPECT_EQ(Texts2D(*m, 1, EndMode::Forces),
              (std::vector<std::string>{"-10000.000", "0.000", "0.000", "-10000.000", "0.000", "0.000"}));
    EXPECT_EQ(Texts2D(*m, 1, EndMode::Displacements),
              (std::vector<std::string>{"0.000", "0.000", "0.000", "-0.500", "0.000", "0.000"}));

    Curve c;
    detail::CalculCont(*m, 1, detail::k2D, c);
    ExpectPoints(c, Tenths(100), std::vector<double>(11, 100.0), 1e-9);
    EXPECT_EQ(c.lg, 1000.0);
    EXPECT_EQ(c.NomX + c.UniteX + c.NomY + c.UniteY, "u=mms=N/mm2");

    detail::CalculDef(*m, 1, c);
    // The deflection abscissas are spread over the deformed length 1000 + 0.5, so each step is
    // 100.05. lg stays the undeformed 1000, and a bar does not bend, so every ordinate is 0.
    ExpectPoints(c, Tenths(100.05), std::vector<double>(11, 0.0), 1e-9);
    EXPECT_EQ(c.lg, 1000.0);
    EXPECT_EQ(c.NomX + c.UniteX + c.NomY + c.UniteY, "u=mmdv=mm");
    EXPECT_TRUE(ui.Messages().empty());
}

// PL = 1200·1000 gives the root moment 1200000. The tip deflection is PL^3/3EI = 1.2e12 / 6e11 =
// 2, and the tip slope is PL^2/2EI = 1.2e9 / 4e11 = 0.003.
TEST_F(DetailCurves, Cantilever2D)
{
    auto m = Solved<Poutre2D>(Cantilever2D());
    EXPECT_EQ(Texts2D(*m, 1, EndMode::Forces),
              (std::vector<std::string>{"0.000", "1200.000", "1200000.000", "0.000", "-1200.000", "0.000"}));
    EXPECT_EQ(Texts2D(*m, 1, EndMode::Displacements),
              (std::vector<std::string>{"0.000", "0.000", "0.000", "0.000", "-2.000", "-0.003"}));

    Curve c;
    detail::CalculDef(*m, 1, c);
    std::vector<double> v;
    for (int i = 0; i <= 10; ++i)
        v.push_back(CantileverV(i));
    ExpectPoints(c, Tenths(100), v, 1e-9);
    // At i = 5: -0.001·25·(30 - 5) = -0.625.
    EXPECT_NEAR(c.CourbeY[5], -0.625, 1e-12);
    EXPECT_EQ(c.lg, 1000.0);

    // sqrt(sigma^2 + 3 tau^2): bending 60 (1 - x/L), shear 1.2.
    detail::CalculCont(*m, 1, detail::k2D, c);
    // At the root, 1.2e6·50 / 1e6 = 60, and 1200 / 1000 = 1.2 gives sqrt(3600 + 4.32) ≈ 60.036. At
    // i = 1, 54 gives ≈ 54.040. At the tip, only sqrt(4.32) ≈ 2.078 remains.
    std::vector<double> s;
    for (int i = 0; i <= 10; ++i)
        s.push_back(std::sqrt(std::pow(60.0 * (1 - i / 10.0), 2) + 3 * 1.2 * 1.2));
    ExpectPoints(c, Tenths(100), s, 1e-9);
    EXPECT_NEAR(c.CourbeY[0], 60.036, 5e-4);
    EXPECT_NEAR(c.CourbeY[1], 54.040, 5e-4);
    EXPECT_NEAR(c.CourbeY[10], 2.078, 5e-4);
}

// A distributed load splits the beam in ten: points at the sub-element
// nodes, end values from the first and the last sub-element.
TEST_F(DetailCurves, RefinedBeam2D)
{
    // A load of 1.2 per mm over 1000 mm adds 1200 to the root shear (1200 + 1200 = 2400) and
    // qL^2/2 = 600000 to the root moment (1.8e6).
    Data d = Cantilever2D();
    d.distributed = {{1, 0, -1.2}};
    auto m = Solved<Poutre2D>(d);
    // This test requires column 8 of element 1's connectivity row to read -1 for the loaded beam.
    ASSERT_EQ(m->cCONECu->Get(1, 8), -1.0);

    // Statics: root shear P + qL, root moment PL + qL^2/2; tip shear -P.
    EXPECT_EQ(Texts2D(*m, 1, EndMode::Forces),
              (std::vector<std::string>{"0.000", "2400.000", "1800000.000", "0.000", "-1200.000", "0.000"}));

    // The nine inner points at odd multiples of L/18 leave two end pieces of L/18 and eight of
    // L/9: 2/18 + 8/9 = 1. For example, i = 1 gives 55.56 and i = 9 gives 944.44.
    std::vector<double> X{0};
    for (int i = 1; i <= 9; ++i)
        X.push_back((2 * i - 1) * 1000.0 / 18);
    X.push_back(1000);
    // The 21-slot buffer is filled by the model for sub-element 10, the last one. Entry 4 is
    // compared with the tip deflection, and entry 7 below with the tip stress.
    std::array<double, 21> last{};
    m->DpltElem(10, last.data());

    Curve c;
    detail::CalculDef(*m, 1, c);
    ASSERT_TRUE(c.bPoints);
    for (std::size_t i = 0; i <= 10; ++i)
        EXPECT_NEAR(c.CourbeX[i], X[i], 1e-9) << i;
    EXPECT_NEAR(c.lg, 1000.0, 1e-9);
    // The root is clamped, so its deflection is exactly 0.
    EXPECT_EQ(c.CourbeY[0], 0.0);
    EXPECT_EQ(c.CourbeY[10], last[4]);
    // Tip: PL^3/3EI, plus the nine shares qL/9 of the load at a_i = (2i - 1)L/18,
    // each giving F a^2 (3L - a)/6EI.
    double tip = -2.0;
    // Each ninth of the 1200 N load, at a, lowers the tip by F a^2 (3L - a) / 6EI, with 6EI =
    // 6·2e11.
    for (int i = 1; i <= 9; ++i) {
        const double a = (2 * i - 1) * 1000.0 / 18;
        tip -= 1200.0 / 9 * a * a * (3000 - a) / (6 * 2e11);
    }
    EXPECT_NEAR(c.CourbeY[10], tip, 1e-9);

    // Sub-element 10 at the parameter 1.0 must give exactly the curve's last stress point.
    m->ContElemX(10, last.data(), 1.0);
    const double tipStress = last[7];
    detail::CalculCont(*m, 1, detail::k2D, c);
    for (std::size_t i = 0; i <= 10; ++i)
        EXPECT_NEAR(c.CourbeX[i], X[i], 1e-9) << i;
    EXPECT_EQ(c.CourbeY[10], tipStress);
    // Root: M 1.8e6 gives 90, shear 2400 / 1000.
    EXPECT_NEAR(c.CourbeY[0], std::sqrt(90.0 * 90.0 + 3 * 2.4 * 2.4), 1e-9);
}

// v and w of the same cantilever bent along local y, then local z: the w
// curve has the shape of the deflection only with the slopes negated.
TEST_F(DetailCurves, Cantilever3DInBothPlanes)
{
    std::vector<double> bent, flat(11, 0.0);
    for (int i = 0; i <= 10; ++i)
        bent.push_back(CantileverV(i));
    struct Case {
        int dir;
        std::vector<double> v, w;
    };
    // dir 1 loads along Y, so v bends and w stays flat. dir 2 swaps them.
    for (const Case& k : {Case{1, bent, flat}, Case{2, flat, bent}}) {
        SCOPED_TRACE(k.dir == 1 ? "along y" : "along z");
        auto m = Solved<Poutre3D>(Cantilever3D(k.dir));
        Curve c;
        detail::CalculDefY(*m, 1, c);
        ExpectPoints(c, Tenths(100), k.v, 1e-9);
        EXPECT_EQ(c.NomY, "dv=");
        detail::CalculDefZ(*m, 1, c);
        ExpectPoints(c, Tenths(100), k.w, 1e-9);
        EXPECT_EQ(c.NomY, "dw=");
        detail::CalculCont(*m, 1, detail::k3D, c);
        // Bending alone gives 60 at the root, and the shear term raises the von Mises value above
        // it.
        EXPECT_GT(c.CourbeY[0], 60.0);
        EXPECT_EQ(c.lg, 1000.0);
    }
}

TEST_F(DetailCurves, Bar3DCarriesOnlyAxialForce)
{
    // The bar is sqrt(600^2 + 800^2) = 1000 long, with direction cosine 0.6 along X, so Fx 1000
    // gives an axial force of 1000/0.6 = 1666.667 and a stress of 16.667 over A 100.
    auto m = Solved<Barre3D>(Bar3D());
    const auto t = Texts3D(*m, 1, EndMode::Forces);
    // Efx1 .. EfRz1, then Efx2 .. EfRz2.
    EXPECT_EQ(t[0], "-1666.667");
    EXPECT_EQ(t[6], t[0]);
    for (std::size_t i : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11})
        EXPECT_EQ(t[i], "0.000") << detail::kEndFields3D[i].name;

    const auto d = Texts3D(*m, 1, EndMode::Displacements);
    // A bar has no rotations at either end, while its far-end axial displacement, field 6, is not
    // zero.
    for (std::size_t i : {3, 4, 5, 9, 10, 11})
        EXPECT_EQ(d[i], "0.000") << detail::kEndFields3D[i].name;
    EXPECT_NE(d[6], "0.000");

    Curve c;
    detail::CalculCont(*m, 1, detail::k3D, c);
    ExpectPoints(c, Tenths(100), std::vector<double>(11, 1000.0 / 0.6 / 100), 1e-9);
}

// A curve keeps the units in force when it was computed. Changing them afterwards leaves its
// labels alone until it is computed again.
TEST_F(DetailCurves, LabelsTakeTheUnitsOfTheirComputation)
{
    auto m = Solved<Poutre2D>(Cantilever2D());
    Curve c;
    detail::CalculCont(*m, 1, detail::k2D, c);
    EXPECT_EQ(c.UniteX + " " + c.UniteY, "mm N/mm2");
    SetUnits("ton", "m");
    EXPECT_EQ(c.UniteX + " " + c.UniteY, "mm N/mm2");
    detail::CalculCont(*m, 1, detail::k2D, c);
    EXPECT_EQ(c.UniteX + " " + c.UniteY, "m ton/m2");
    detail::CalculDef(*m, 1, c);
    EXPECT_EQ(c.NomX + c.UniteX + " " + c.NomY + c.UniteY, "u=m dv=m");
}

// Elements the last calculation did not compute: nothing is shown and
// nothing is asked of the model.
TEST_F(DetailCurves, ElementsWithoutResultsShowNothing)
{
    // `asked` points at the counter of the same object `m` owns, so it stays valid while `m`
    // lives.
    struct Shown {
        std::shared_ptr<ElemFin> m;
        const int* asked;
        Int32 n;
    };
    auto bar = [] {
        auto m = Solved<Asked<Barre2D>>(Bar2D());
        return std::make_pair(m, &m->asked);
    };
    auto beam = [] {
        auto m = Solved<Asked<Poutre2D>>(Cantilever2D());
        return std::make_pair(m, &m->asked);
    };
    // Appends element NELTu + 1 joining nodes 1 and 2 after the calculation, so that element has
    // no results.
    auto addRow = [](ElemFin& m) {
        m.cCONECu->AddLigne(m.NELTu + 1);
        m.NELTu += 1;
        for (Int32 j = 1; j <= 2; ++j)
            m.cCONECu->Put(m.NELTu, j, j);
    };
    struct Case {
        const char* what;
        std::function<Shown()> make;
    };
    const Case cases[] = {
        {"bar added", [&] { auto [m, a] = bar(); addRow(*m); return Shown{m, a, 2}; }},
        {"beam added", [&] { auto [m, a] = beam(); addRow(*m); return Shown{m, a, 2}; }},
        {"beam mapped beyond", [&] { auto [m, a] = beam(); m->cCONECu->Put(1, 8, 2); return Shown{m, a, 1}; }},
        {"split beyond", [&] { auto [m, a] = beam(); m->cCONECu->Put(1, 8, -1); return Shown{m, a, 1}; }},
        {"failed calculation", [&] {
             auto [m, a] = bar();
             // With NREACu set to 0, the recalculation leaves bCalcul false, as checked next.
             m->NREACu = 0;
             m->CalculSysteme();
             EXPECT_FALSE(m->bCalcul);
             return Shown{m, a, 1};
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Shown s = k.make();
        ui.Clear();
        // The count taken here must be unchanged after every end-text and curve call below, which
        // shows no result method of the model was called.
        const int before = *s.asked;
        for (EndMode mode : {EndMode::Forces, EndMode::Displacements})
            EXPECT_EQ(Texts2D(*s.m, s.n, mode), std::vector<std::string>(6));
        Curve c;
        detail::CalculDef(*s.m, s.n, c);
        EXPECT_FALSE(c.bPoints);
        // Even without points, the computation still sets the Y name and unit.
        EXPECT_EQ(c.NomY + c.UniteY, "dv=mm");
        detail::CalculCont(*s.m, s.n, detail::k2D, c);
        EXPECT_FALSE(c.bPoints);
        EXPECT_EQ(c.NomY + c.UniteY, "s=N/mm2");
        EXPECT_EQ(*s.asked, before);
        EXPECT_TRUE(ui.log.empty());
    }
}
