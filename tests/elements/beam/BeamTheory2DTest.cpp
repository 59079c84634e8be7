// Plane frames against beam theory. With nodal loads the Euler-Bernoulli
// element is exact, so the program must match closed forms to rounding.
#include "BeamTestSupport.h"

using namespace beamtest;

namespace {

constexpr double E = 210000, A = 5000, I = 4.0e7, L = 3000;
constexpr double kPi = 3.14159265358979323846;

class BeamTheory2D : public ::testing::Test {
protected:
    void SetUp() override { SetUnits(); }
    // Every beep is the end of a calculation or goes with a message (a
    // structure loaded by its own weight alone is warned about).
    void TearDown() override
    {
        EXPECT_EQ(ui.Beeps(), calculations + static_cast<int>(ui.Messages().size())) << "a stray beep";
    }
    RecordingUi ui;
    int calculations = 0;

    template <class M = Poutre2D>
    std::shared_ptr<M> Run(const Frame& f)
    {
        ++calculations;
        return Solve<M>(f);
    }
};

} // namespace

// A cantilever clamped at node 1 in any direction, loaded at its tip across
// (P along v'), along (N along u') and by a moment M.
TEST_F(BeamTheory2D, CantileverInEveryDirection)
{
    struct Case {
        double degrees, P, N, M;
    };
    const std::vector<Case> cases = {
        {0, -100, 0, 0},   {0, 0, 0, 5e5},   {0, 0, 2000, 0},  {90, 300, 0, 0}, {90, 0, -500, 0},
        {180, 0, 0, -2e6}, {270, -70, 0, 0}, {-90, 40, 900, 3e5}, {30, 120, -800, 7e5}, {-135, -60, 250, -4e5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const double t = c.degrees * kPi / 180.0;
        const double cx = std::cos(t), sy = std::sin(t);
        const Vec3 u{cx, sy, 0}, v{-sy, cx, 0};
        const Vec3 F = Add(Scale(c.P, v), Scale(c.N, u));
        Frame f;
        f.nodes = {{0, 0}, {L * cx, L * sy}};
        f.elements = {{1, 2, E, A, I, 100, 0}};
        f.loads = {{2, F[0], F[1], c.M}};
        f.supports = {{1, 1, 1, 1}};
        auto m = Run(f);

        const double along = c.N * L / (E * A);
        const double across = c.P * L * L * L / (3 * E * I) + c.M * L * L / (2 * E * I);
        const double rotation = c.P * L * L / (2 * E * I) + c.M * L / (E * I);
        const Vec3 tip = Add(Scale(along, u), Scale(across, v));
        const double dScale = std::abs(along) + std::abs(across);
        ExpectRel(m->FindDeplacementU(2, 1), tip[0], dScale, "dx");
        ExpectRel(m->FindDeplacementU(2, 2), tip[1], dScale, "dy");
        ExpectRel(m->FindDeplacementU(2, 3), rotation, std::abs(rotation) + dScale / L, "rotation");
        for (Int32 d = 1; d <= 3; ++d)
            EXPECT_EQ(m->FindDeplacementU(1, d), 0.0);

        const double fScale = Norm(F) + std::abs(c.M) / L;
        ExpectRel(Reaction(*m, 1, 1), -F[0], fScale, "Rx");
        ExpectRel(Reaction(*m, 1, 2), -F[1], fScale, "Ry");
        // The clamp balances the moment and the moment of the tip force.
        ExpectRel(Reaction(*m, 1, 3), -(c.M + L * c.P), fScale * L, "Mz");
    }
}

// Clamped at A, propped at B, a point load at the middle C.
TEST_F(BeamTheory2D, ProppedCantilever)
{
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "along y" : "along x");
        const double P = 1000;
        Frame f;
        const Int32 across = vertical ? 1 : 2;  // dof across the beam
        const Int32 along = vertical ? 2 : 1;
        f.nodes = vertical ? Rows{{0, 0}, {0, L / 2}, {0, L}} : Rows{{0, 0}, {L / 2, 0}, {L, 0}};
        f.elements = {{1, 2, E, A, I, 100, 0}, {2, 3, E, A, I, 100, 0}};
        // The load pushes towards v' = -x for the vertical beam, -y otherwise.
        f.loads = {{2, vertical ? P : 0, vertical ? 0 : -P, 0}};
        f.supports = {{1, 1, 1, 1}, {3, vertical ? 1.0 : 0.0, vertical ? 0.0 : 1.0, 0}};
        auto m = Run(f);

        const double sign = vertical ? -1.0 : 1.0;  // global component of v'
        ExpectRel(Reaction(*m, 2, across), sign * 5 * P / 16, P, "prop");
        ExpectRel(Reaction(*m, 1, across), sign * 11 * P / 16, P, "clamp force");
        ExpectRel(Reaction(*m, 1, along), 0.0, P, "clamp along");
        ExpectRel(Reaction(*m, 1, 3), 3 * P * L / 16, P * L, "clamp moment");
        ExpectRel(m->FindDeplacementU(2, across), -sign * 7 * P * L * L * L / (768 * E * I), P * L * L * L / (E * I),
                  "deflection under the load");
        ExpectRel(m->FindDeplacementU(3, 3), P * L * L / (32 * E * I), P * L * L / (E * I), "rotation at the prop");
    }
}

// A portal frame clamped at both feet, against the force method with bending
// and axial flexibility; the right column is entered either way up.
TEST_F(BeamTheory2D, PortalFrame)
{
    const double h = 4000, b = 6000, Ic = 3.0e7, Ib = 8.0e7, Ac = 6000, Ab = 7000;
    for (const bool downwards : {false, true}) {
        SCOPED_TRACE(downwards ? "right column top to bottom" : "right column bottom to top");
        Frame f;
        f.nodes = {{0, 0}, {0, h}, {b, h}, {b, 0}};
        f.elements = {{1, 2, E, Ac, Ic, 100, 0},
                      {2, 3, E, Ab, Ib, 100, 0},
                      downwards ? std::vector<double>{3, 4, E, Ac, Ic, 100, 0} : std::vector<double>{4, 3, E, Ac, Ic, 100, 0}};
        f.loads = {{2, 5000, -20000, 3e6}, {3, 0, -40000, 0}};
        f.supports = {{1, 1, 1, 1}, {4, 1, 1, 1}};
        auto m = Run(f);

        PlaneChain c;
        c.nodes = {{0, 0}, {0, h}, {b, h}, {b, 0}};
        c.loads = {{0, 0, 0}, {5000, -20000, 3e6}, {0, -40000, 0}, {0, 0, 0}};
        c.EI = {E * Ic, E * Ib, E * Ic};
        c.EA = {E * Ac, E * Ab, E * Ac};
        const ChainResult ref = SolveChain(c);

        const double fScale = 45000, mScale = fScale * b;
        for (Int32 d = 1; d <= 3; ++d) {
            const double scale = d == 3 ? mScale : fScale;
            ExpectRel(Reaction(*m, 1, d), ref.baseReaction[static_cast<std::size_t>(d - 1)], scale, "A");
            ExpectRel(Reaction(*m, 2, d), ref.endReaction[static_cast<std::size_t>(d - 1)], scale, "D");
        }
        const double dScale = std::abs(ref.displacement[1][0]) + std::abs(ref.displacement[2][1]);
        for (Int32 n = 2; n <= 3; ++n)
            for (Int32 d = 1; d <= 3; ++d)
                ExpectRel(m->FindDeplacementU(n, d), ref.displacement[static_cast<std::size_t>(n - 1)][d - 1],
                          d == 3 ? dScale / h : dScale, "node " + std::to_string(n) + " dof " + std::to_string(d));
    }
}

// Statically determinate beams under distributed loads and self-weight: the
// lumped shares keep the resultant and its line of action, so the reactions
// are exact.
TEST_F(BeamTheory2D, DeterminateReactionsUnderDistributedLoadAndSelfWeight)
{
    const double q = 2.5, g = 7.85;
    // Weight of a beam of length len, in N with lengths in mm.
    const auto weight = [&](double len) { return g * len * A * 9810 / 1e9; };
    const double a = 3000, b = 4000, len = 5000;  // an inclined beam

    struct Case {
        std::string name;
        Frame f;
        Rows reactions;  // per support row: Rx, Ry, Mz
    };
    std::vector<Case> cases;
    {
        Frame f;
        f.nodes = {{0, 0}, {L, 0}};
        f.elements = {{1, 2, E, A, I, 100, g}};
        f.supports = {{1, 1, 1, 0}, {2, 0, 1, 0}};
        f.distributed = {{1, 0, -q}};
        cases.push_back({"simply supported, uniform load", f, {{0, q * L / 2, 0}, {0, q * L / 2, 0}}});
        f.distributed = {};
        f.gravity = 1.0;
        cases.push_back({"simply supported, self-weight", f, {{0, weight(L) / 2, 0}, {0, weight(L) / 2, 0}}});
    }
    {
        Frame f;
        f.nodes = {{0, 0}, {a, b}};
        f.elements = {{1, 2, E, A, I, 100, g}};
        f.supports = {{1, 1, 1, 0}, {2, 0, 1, 0}};
        f.distributed = {{1, 0.8, -q}};
        const double Qx = 0.8 * len, Qy = -q * len;
        const double RBy = -((a / 2) * Qy - (b / 2) * Qx) / a;
        cases.push_back({"inclined, pinned and rolling", f, {{-Qx, -Qy - RBy, 0}, {0, RBy, 0}}});
        f.supports = {{1, 1, 1, 1}};
        f.gravity = 1.0;
        const double W = weight(len), Fy = Qy - W;
        cases.push_back({"inclined cantilever, load and self-weight", f, {{-Qx, -Fy, -((a / 2) * Fy - (b / 2) * Qx)}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Run(c.f);
        const double fScale = q * len + weight(len);
        for (std::size_t r = 0; r < c.reactions.size(); ++r)
            for (Int32 d = 1; d <= 3; ++d)
                ExpectRel(Reaction(*m, static_cast<Int32>(r + 1), d), c.reactions[r][static_cast<std::size_t>(d - 1)],
                          d == 3 ? fScale * len : fScale, "row " + std::to_string(r + 1) + " dof " + std::to_string(d));
    }
}

// Where a distributed load becomes nine point loads, the program gives the
// exact answer of that lumped model, a little off the textbook one.
TEST_F(BeamTheory2D, LumpedLoadsGiveTheLumpedModelsExactDeflection)
{
    // Positions of the nine shares along a beam of length len.
    const auto at = [](double len, int k) { return (2.0 * k - 1.0) / 18.0 * len; };

    // The example cantilever under self-weight and its tip load.
    {
        auto m = std::make_shared<Poutre2D>();
        m->iElemFin();
        m->Pesanteur = 1.0;
        ++calculations;
        m->CalculSysteme();
        ASSERT_TRUE(m->bCalcul);
        const double l = 1000, ei = 200000.0 * 13333, P = 100;
        const double W = 7.8 * l * 400 * 9810 / 1e9;
        double lumped = 0.0, lumpedRotation = 0.0;
        for (int k = 1; k <= 9; ++k) {
            const double x = at(l, k);
            lumped += W / 9 * x * x * (3 * l - x) / (6 * ei);
            lumpedRotation += W / 9 * x * x / (2 * ei);
        }
        const double tipLoad = P * l * l * l / (3 * ei);
        ExpectRel(m->FindDeplacementU(2, 2), -(lumped + tipLoad), tipLoad, "tip deflection");
        ExpectRel(m->FindDeplacementU(2, 3), -(lumpedRotation + P * l * l / (2 * ei)), P * l * l / ei, "tip rotation");
        const double textbook = W * l * l * l / (8 * ei);
        EXPECT_NEAR(lumped / textbook - 1, -0.0020576, 1e-6);
        EXPECT_NEAR(lumpedRotation / (W * l * l / (6 * ei)) - 1, -0.0030864, 1e-6);
    }

    // A simply supported beam under a uniform load: midspan is inner node 5
    // (calculation node 6).
    {
        const double q = 3.0, P = q * L / 9;
        Frame f;
        f.nodes = {{0, 0}, {L, 0}};
        f.elements = {{1, 2, E, A, I, 150, 0}};
        f.supports = {{1, 1, 1, 0}, {2, 0, 1, 0}};
        f.distributed = {{1, 0, -q}};
        auto m = Run(f);
        double lumped = 0.0, slope = 0.0;
        for (int k = 1; k <= 9; ++k) {
            const double x = std::min(at(L, k), L - at(L, k));
            lumped += P * x * (3 * L * L - 4 * x * x) / (48 * E * I);
            const double bb = L - at(L, k);
            slope += P * at(L, k) * bb * (L + bb) / (6 * L * E * I);  // rotation at the left support
        }
        ExpectRel(m->FindDeplacement(6, 2), -lumped, lumped, "midspan deflection");
        ExpectRel(m->FindDeplacementU(1, 3), -slope, slope, "support rotation");
        const double textbook = 5 * q * L * L * L * L / (384 * E * I);
        EXPECT_NEAR(lumped / textbook - 1, 0.0049688, 1e-6);
        EXPECT_NEAR(slope / (q * L * L * L / (24 * E * I)) - 1, 0.0061728, 1e-6);
    }
}
