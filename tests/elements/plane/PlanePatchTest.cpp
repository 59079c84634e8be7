// Whole calculations against elasticity theory: patch tests on an irregular
// mesh, self-weight in several unit systems, equilibrium of the reactions and
// convergence of a cantilever strip toward beam theory.
#include "support/RecordingUi.h"
#include "PlaneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace planetest;

namespace {

constexpr double kE = 70000.0, kNu = 0.3, kT = 2.5;

std::shared_ptr<PlaneModel> Material(Kind k)
{
    auto m = Make(k);
    m->Young = kE;
    m->poisson = kNu;
    m->section = kT;
    return m;
}

// Moduli that turn the plane law into a one-dimensional one: ex = sx / E'
// and ey = -nu' sx / E' under sx alone.
double EPrime(Kind k) { return k == Kind::Stress ? kE : kE / (1 - kNu * kNu); }
double NuPrime(Kind k) { return k == Kind::Stress ? kNu : kNu / (1 - kNu); }

// Sum of the loads and reactions, and their moment about the origin.
struct Balance {
    double fx = 0.0, fy = 0.0, mz = 0.0, scale = 0.0;
};

Balance Equilibrium(PlaneModel& m, const Loads& loads)
{
    Balance b;
    auto add = [&](int n, double fx, double fy) {
        const double x = m.cCORG->Get(n, 1), y = m.cCORG->Get(n, 2);
        b.fx += fx;
        b.fy += fy;
        b.mz += x * fy - y * fx;
        b.scale = std::max({b.scale, std::fabs(fx), std::fabs(fy)});
    };
    for (const auto& [n, f] : loads)
        add(n, f[0], f[1]);
    m.Reactions();
    for (Int32 r = 1; r <= m.cResult->NbLignes; ++r)
        add(ToInt32(m.cResult->Get(r, 1)), m.cResult->Get(r, 2), m.cResult->Get(r, 3));
    return b;
}

void ExpectBalanced(PlaneModel& m, const Loads& loads, double length)
{
    const Balance b = Equilibrium(m, loads);
    EXPECT_NEAR(b.fx, 0.0, 1e-10 * b.scale);
    EXPECT_NEAR(b.fy, 0.0, 1e-10 * b.scale);
    EXPECT_NEAR(b.mz, 0.0, 1e-10 * b.scale * length);
}

// Every triangle carries exactly (sx, sy, txy) and von Mises vm.
void ExpectUniformStress(PlaneModel& m, double sx, double sy, double txy, double vm, double scale)
{
    const double tol = 1e-10 * scale;
    for (Int32 e = 1; e <= m.NELT; ++e) {
        std::array<double, 21> r{};
        m.ContElem(e, r.data());
        ASSERT_NEAR(r[0], sx, tol) << "element " << e;
        ASSERT_NEAR(r[1], sy, tol) << "element " << e;
        ASSERT_NEAR(r[3], txy, tol) << "element " << e;
        ASSERT_NEAR(r[7], vm, tol) << "element " << e;
    }
}

class PlanePatchTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        DefaultUnits();
        mesh = Rectangle(12.0, 8.0, 4, 3, true);
        for (const auto& t : mesh.tris)
            ASSERT_GT(mesh.Det(t), 0.0);
        left = NodesWhere(mesh, 0, 0.0);
        right = NodesWhere(mesh, 0, 12.0);
        bottom = NodesWhere(mesh, 1, 0.0);
        top = NodesWhere(mesh, 1, 8.0);
    }
    RecordingUi ui;
    Mesh mesh;
    std::vector<int> left, right, bottom, top;
};

// Uniform tension s along x: u = s x / E', v = -nu' s y / E'.
TEST_P(PlanePatchTest, UniformTension)
{
    const Kind k = GetParam();
    const double s = 150.0;
    Loads loads;
    AddEdgeTraction(loads, mesh, right, s * kT, 0.0);
    Supports sup;
    for (int n : left)
        sup[n] = {1, 0};
    sup[left.front()] = {1, 1};
    const auto m = Material(k);
    Load(*m, mesh, loads, sup);
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);

    const double ex = s / EPrime(k), ey = -NuPrime(k) * s / EPrime(k);
    const double umax = ex * 12.0;
    for (Int32 n = 1; n <= m->NNT; ++n) {
        const auto& p = mesh.nodes[static_cast<std::size_t>(n - 1)];
        EXPECT_NEAR(m->FindDeplacementU(n, 1), ex * p[0], 1e-10 * umax) << "node " << n;
        EXPECT_NEAR(m->FindDeplacementU(n, 2), ey * p[1], 1e-10 * umax) << "node " << n;
    }
    const double sz = k == Kind::Stress ? 0.0 : kNu * s;
    const double vm = std::sqrt((s * s + sz * sz + (sz - s) * (sz - s)) / 2.0);
    ExpectUniformStress(*m, s, 0.0, 0.0, vm, s);

    // The left edge gives back exactly the traction, node by node.
    Loads back;
    AddEdgeTraction(back, mesh, left, -s * kT, 0.0);
    m->Reactions();
    for (Int32 r = 1; r <= m->NREAC; ++r) {
        const int n = ToInt32(m->cResult->Get(r, 1));
        EXPECT_NEAR(m->cResult->Get(r, 2), back[n][0], 1e-10 * s * kT) << "node " << n;
        EXPECT_NEAR(m->cResult->Get(r, 3), 0.0, 1e-10 * s * kT) << "node " << n;
    }
    ExpectBalanced(*m, loads, 12.0);
}

// Pure shear t: u = t y / G, v = 0, with G = E / (2 (1 + nu)) in both laws.
TEST_P(PlanePatchTest, PureShear)
{
    const Kind k = GetParam();
    const double tau = 40.0;
    Loads loads;
    AddEdgeTraction(loads, mesh, top, tau * kT, 0.0);
    AddEdgeTraction(loads, mesh, left, 0.0, -tau * kT);
    AddEdgeTraction(loads, mesh, right, 0.0, tau * kT);
    Supports sup;
    for (int n : bottom)
        sup[n] = {1, 1};
    const auto m = Material(k);
    Load(*m, mesh, loads, sup);
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);

    const double gamma = tau * 2.0 * (1.0 + kNu) / kE;
    const double umax = gamma * 8.0;
    for (Int32 n = 1; n <= m->NNT; ++n) {
        const auto& p = mesh.nodes[static_cast<std::size_t>(n - 1)];
        EXPECT_NEAR(m->FindDeplacementU(n, 1), gamma * p[1], 1e-10 * umax) << "node " << n;
        EXPECT_NEAR(m->FindDeplacementU(n, 2), 0.0, 1e-10 * umax) << "node " << n;
    }
    ExpectUniformStress(*m, 0.0, 0.0, tau, std::sqrt(3.0) * tau, tau);
    ExpectBalanced(*m, loads, 12.0);
}

// Weight = SpecG x area x thickness x 9810 / (force factor x length factor^3),
// a third to each corner, along -y; the reactions carry it all.
TEST_P(PlanePatchTest, SelfWeightTotalsInEveryUnitSystem)
{
    struct Units {
        const char* force;
        const char* length;
        double newtonsPerUnit, unitsPerMetre;
    } units[] = {
        {"N", "mm", 1.0, 1000.0},        {"Kg", "m", 9.81, 1.0},           {"ton", "cm", 9810.0, 100.0},
        {"lbf", "in", 4.4497405, 39.370079}, {"N", "ft", 1.0, 1.0 / 0.3048006}, {"Kg", "yd", 9.81, 1.0 / 0.9144},
        {"ton", "dm", 9810.0, 10.0},
    };
    const double g = 7.85;
    for (const Units& u : units) {
        SCOPED_TRACE(std::string(u.force) + " " + u.length);
        DefaultUnits(u.force, u.length);
        const auto m = Material(GetParam());
        const Loads loads{{top.back(), {5.0, 0.0}}};
        Supports sup;
        for (int n : bottom)
            sup[n] = {1, 1};
        Load(*m, mesh, loads, sup);
        m->Densite = g;
        m->Pesanteur = 1.0;
        const double weight = g * mesh.Area() * kT * 9810.0 / (u.newtonsPerUnit * std::pow(u.unitsPerMetre, 3));
        for (int run = 0; run < 2; ++run) {  // a second calculation piles nothing up
            m->CalculSysteme();
            ASSERT_TRUE(m->bCalcul);
            double fx = 0.0, fy = 0.0;
            for (Int32 r = 1; r <= m->NFEXT; ++r) {
                fx += m->cFEXT->Get(r, 2);
                fy += m->cFEXT->Get(r, 3);
            }
            EXPECT_EQ(fx, 5.0);
            EXPECT_NEAR(fy, -weight, 1e-12 * weight);
            EXPECT_EQ(m->NFEXT, m->NNT);
        }
        EXPECT_EQ(m->NFEXTu, 1);
        EXPECT_EQ(m->cFEXTu->NbLignes, 1);
        EXPECT_EQ(m->cFEXTu->Get(1, 3), 0.0);
        m->Reactions();
        double rx = 0.0, ry = 0.0;
        for (Int32 r = 1; r <= m->NREAC; ++r) {
            rx += m->cResult->Get(r, 2);
            ry += m->cResult->Get(r, 3);
        }
        EXPECT_NEAR(rx, -5.0, 1e-10 * 5.0);
        EXPECT_NEAR(ry, weight, 1e-10 * weight);
    }
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(ui.Beeps(), 2 * static_cast<int>(std::size(units)));  // one per calculation
}

INSTANTIATE_TEST_SUITE_P(Both, PlanePatchTest, ::testing::Values(Kind::Stress, Kind::Strain),
                         [](const auto& info) { return std::string(Name(info.param)); });

TEST(PlaneSelfWeight, ExampleSharesGoToEachCornerInElementOrder)
{
    DefaultUnits();
    RecordingUi ui;
    const auto m = Make(Kind::Stress);
    m->Pesanteur = 1.0;
    ASSERT_TRUE(m->DimMatCalcul());
    const double w = 7.8 * 50.0 * 1.0 * 9810.0 / 1e9 / 3.0;
    ASSERT_EQ(m->NFEXT, 3);
    const double rows[3][3] = {{3, 1000, -w}, {1, 0, -w}, {2, 0, -w}};
    for (Int32 i = 1; i <= 3; ++i)
        for (Int32 j = 1; j <= 3; ++j)
            EXPECT_NEAR(m->cFEXT->Get(i, j), rows[i - 1][j - 1], 1e-15 * 1000) << i << "," << j;
    EXPECT_TRUE(ui.log.empty());
}

// Tip deflection of a cantilever strip under an end shear P against
// Timoshenko's beam, P L^3 / (3 E' I) + P L / (k G A): the constant-strain
// triangle is too stiff in bending and approaches it from below.
TEST(PlaneCantilever, ConvergesTowardBeamTheory)
{
    DefaultUnits();
    RecordingUi ui;
    const double L = 40.0, H = 10.0, P = -100.0;
    for (Kind k : {Kind::Stress, Kind::Strain}) {
        SCOPED_TRACE(Name(k));
        const double I = kT * H * H * H / 12.0, A = kT * H, G = kE / (2.0 * (1.0 + kNu));
        const double beam = P * L * L * L / (3.0 * EPrime(k) * I) + P * L / (5.0 / 6.0 * G * A);
        std::vector<double> errors;
        for (int ny : {1, 2, 4, 8}) {
            const Mesh mesh = Rectangle(L, H, 4 * ny, ny, false);
            Loads loads;
            AddEdgeTraction(loads, mesh, NodesWhere(mesh, 0, L), 0.0, P / H);
            Supports sup;
            for (int n : NodesWhere(mesh, 0, 0.0))
                sup[n] = {1, 1};
            const auto m = Material(k);
            Load(*m, mesh, loads, sup);
            m->CalculSysteme();
            ASSERT_TRUE(m->bCalcul);
            double tip = 0.0;
            const auto end = NodesWhere(mesh, 0, L);
            for (int n : end)
                tip += m->FindDeplacementU(n, 2);
            tip /= static_cast<double>(end.size());
            errors.push_back((beam - tip) / beam);
            ExpectBalanced(*m, loads, L);
        }
        // Each halving of the mesh size removes at least 40 % of the error
        // (the rate tends to the 75 % of a second-order element).
        for (std::size_t i = 1; i < errors.size(); ++i) {
            EXPECT_GT(errors[i], 0.0);
            EXPECT_LT(errors[i], 0.6 * errors[i - 1]) << "refinement " << i;
        }
        EXPECT_LT(errors.back(), 0.06);
    }
}

} // namespace
