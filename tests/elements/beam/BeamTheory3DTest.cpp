// Space frames against beam theory, with members along every axis, vertical
// members both ways up, two different bending inertias and torsion.
#include "BeamTestSupport.h"

using namespace beamtest;

namespace {

constexpr double E = 210000, G = 81000, A = 6000, Iv = 2.0e7, Iw = 5.0e7, L = 2500;

class BeamTheory3D : public ::testing::Test {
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

    std::shared_ptr<Poutre3D> Run(const Frame& f)
    {
        ++calculations;
        return Solve<Poutre3D>(f);
    }
};

std::vector<double> Beam(double n1, double n2, double specG = 0.0)
{
    return {n1, n2, E, G, A, Iv, Iw, 20, 30, 40, specG};
}

Vec3 Translation(Poutre3D& m, Int32 node)
{
    return {m.FindDeplacementU(node, 1), m.FindDeplacementU(node, 2), m.FindDeplacementU(node, 3)};
}

Vec3 Rotation(Poutre3D& m, Int32 node)
{
    return {m.FindDeplacementU(node, 4), m.FindDeplacementU(node, 5), m.FindDeplacementU(node, 6)};
}

void ExpectVec(Vec3 got, Vec3 want, double scale, const std::string& what)
{
    for (int i = 0; i < 3; ++i)
        ExpectRel(got[i], want[i], scale, what + "[" + std::to_string(i) + "]");
}

} // namespace

// A cantilever clamped at node 1 along each axis, both ways, and inclined;
// the tip carries a force and a moment with every component.
TEST_F(BeamTheory3D, CantileverAlongEveryAxis)
{
    const std::vector<Vec3> directions = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},  {0, -1, 0}, {0, 0, 1},
                                          {0, 0, -1}, {1, 2, -2},  {3, 0, 4},  {-2, -1, 2}};
    const Vec3 F{700, -1100, 450}, M{2e5, -3e5, 4.5e5};
    for (const Vec3& d : directions) {
        SCOPED_TRACE(std::to_string(d[0]) + "," + std::to_string(d[1]) + "," + std::to_string(d[2]));
        const Axes ax = AxesOf(d);
        const Vec3 tip = Scale(L, ax.u);
        Frame f;
        f.nodes = {{0, 0, 0}, {tip[0], tip[1], tip[2]}};
        f.elements = {Beam(1, 2)};
        f.loads = {{2, F[0], F[1], F[2], M[0], M[1], M[2]}};
        f.supports = {{1, 1, 1, 1, 1, 1, 1}};
        auto m = Run(f);

        const double Fu = Dot(F, ax.u), Fv = Dot(F, ax.v), Fw = Dot(F, ax.w);
        const double Mu = Dot(M, ax.u), Mv = Dot(M, ax.v), Mw = Dot(M, ax.w);
        const double du = Fu * L / (E * A);
        const double dv = Fv * L * L * L / (3 * E * Iw) + Mw * L * L / (2 * E * Iw);
        const double dw = Fw * L * L * L / (3 * E * Iv) - Mv * L * L / (2 * E * Iv);
        const double tu = Mu * L / (G * (Iv + Iw));
        const double tv = -Fw * L * L / (2 * E * Iv) + Mv * L / (E * Iv);
        const double tw = Fv * L * L / (2 * E * Iw) + Mw * L / (E * Iw);
        const Vec3 disp = Add(Add(Scale(du, ax.u), Scale(dv, ax.v)), Scale(dw, ax.w));
        const Vec3 rot = Add(Add(Scale(tu, ax.u), Scale(tv, ax.v)), Scale(tw, ax.w));
        ExpectVec(Translation(*m, 2), disp, Norm(disp), "tip translation");
        ExpectVec(Rotation(*m, 2), rot, Norm(rot), "tip rotation");

        m->Reactions();
        Vec3 R, RM;
        for (int i = 0; i < 3; ++i) {
            R[i] = m->cResult->Get(1, i + 2);
            RM[i] = m->cResult->Get(1, i + 5);
        }
        ExpectVec(R, Scale(-1, F), Norm(F), "reaction force");
        ExpectVec(RM, Scale(-1, Add(M, Cross(tip, F))), Norm(F) * L + Norm(M), "reaction moment");
    }
}

// Clamped at one end, propped at the other across the beam, loaded in the
// middle: in the vertical plane (inertia Iw) and in the horizontal one (Iv).
TEST_F(BeamTheory3D, ProppedCantileverInBothBendingPlanes)
{
    const double P = 1000;
    struct Case {
        std::string name;
        Vec3 axis;     // along the beam
        Int32 across;  // loaded and propped dof
        double I;
        double sign;   // +1: load along -v', -1: load along +w'
        Int32 rotation;
        double rotationSign;
    };
    const std::vector<Case> cases = {
        // Along Z, pushed down: u' = Z, v' = Y, w' = -X; rotation about w'.
        {"along z, vertical plane", {0, 0, 1}, 2, Iw, 1, 4, -1},
        // Along X, pushed along +Z = +w'; rotation about v' = Y.
        {"along x, horizontal plane", {1, 0, 0}, 3, Iv, -1, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f;
        const Vec3 mid = Scale(L / 2, c.axis), end = Scale(L, c.axis);
        f.nodes = {{0, 0, 0}, {mid[0], mid[1], mid[2]}, {end[0], end[1], end[2]}};
        f.elements = {Beam(1, 2), Beam(2, 3)};
        std::vector<double> load(7, 0.0), prop(7, 0.0);
        load[0] = 2;
        load[static_cast<std::size_t>(c.across)] = -c.sign * P;
        prop[0] = 3;
        prop[static_cast<std::size_t>(c.across)] = 1;
        f.loads = {load};
        f.supports = {{1, 1, 1, 1, 1, 1, 1}, prop};
        auto m = Run(f);

        const double flex = P * L * L * L / (E * c.I);
        ExpectRel(Reaction(*m, 2, c.across), c.sign * 5 * P / 16, P, "prop");
        ExpectRel(m->FindDeplacementU(2, c.across), -c.sign * 7 * flex / 768, flex, "deflection under the load");
        ExpectRel(m->FindDeplacementU(3, c.rotation), c.rotationSign * P * L * L / (32 * E * c.I), flex / L,
                  "rotation at the prop");
        ExpectRel(Reaction(*m, 1, c.rotation), c.rotationSign * 3 * P * L / 16, P * L, "clamp moment");
    }
}

// Portal frames clamped at both feet, in the XY plane and in the ZY plane,
// with the right column entered either way up; reference: force method.
TEST_F(BeamTheory3D, PortalFramesInTwoPlanes)
{
    const double h = 4000, b = 6000;
    for (const bool zy : {false, true})
        for (const bool downwards : {false, true}) {
            SCOPED_TRACE(std::string(zy ? "ZY plane" : "XY plane") + (downwards ? ", column down" : ", column up"));
            // Plane coordinates (p, y) to space; the plane rotation is about
            // +Z in XY and about -X in ZY.
            const auto at = [&](double p, double y) {
                return zy ? std::vector<double>{0, y, p} : std::vector<double>{p, y, 0};
            };
            const double H = 5000, V1 = -20000, V2 = -40000, M = 3e6;
            Frame f;
            f.nodes = {at(0, 0), at(0, h), at(b, h), at(b, 0)};
            f.elements = {Beam(1, 2), Beam(2, 3), downwards ? Beam(3, 4) : Beam(4, 3)};
            f.loads = {zy ? std::vector<double>{2, 0, V1, H, -M, 0, 0} : std::vector<double>{2, H, V1, 0, 0, 0, M},
                       {3, 0, V2, 0, 0, 0, 0}};
            f.supports = {{1, 1, 1, 1, 1, 1, 1}, {4, 1, 1, 1, 1, 1, 1}};
            auto m = Run(f);

            PlaneChain c;
            c.nodes = {{0, 0}, {0, h}, {b, h}, {b, 0}};
            c.loads = {{0, 0, 0}, {H, V1, M}, {0, V2, 0}, {0, 0, 0}};
            // In the ZY plane the columns bend about v' (Iv), the beam about w'.
            c.EI = {E * (zy ? Iv : Iw), E * Iw, E * (zy ? Iv : Iw)};
            c.EA = {E * A, E * A, E * A};
            const ChainResult ref = SolveChain(c);

            // Space dofs of the plane's (p, y, rotation), and the sign of each.
            const Int32 dp = zy ? 3 : 1, dr = zy ? 4 : 6;
            const double rs = zy ? -1.0 : 1.0;
            const Int32 outOfPlane[3] = {zy ? 1 : 3, zy ? 5 : 4, zy ? 6 : 5};
            const double dScale = std::abs(ref.displacement[1][0]) + std::abs(ref.displacement[2][1]);
            for (Int32 n = 2; n <= 3; ++n) {
                const auto& want = ref.displacement[static_cast<std::size_t>(n - 1)];
                ExpectRel(m->FindDeplacementU(n, dp), want[0], dScale, "p");
                ExpectRel(m->FindDeplacementU(n, 2), want[1], dScale, "y");
                ExpectRel(m->FindDeplacementU(n, dr), rs * want[2], dScale / h, "rotation");
                for (Int32 d : outOfPlane)
                    EXPECT_NEAR(m->FindDeplacementU(n, d), 0.0, 1e-12 * dScale) << d;
            }
            const double fScale = 65000;
            for (Int32 row = 1; row <= 2; ++row) {
                const auto& want = row == 1 ? ref.baseReaction : ref.endReaction;
                ExpectRel(Reaction(*m, row, dp), want[0], fScale, "Rp");
                ExpectRel(Reaction(*m, row, 2), want[1], fScale, "Ry");
                ExpectRel(Reaction(*m, row, dr), rs * want[2], fScale * b, "Rm");
            }
        }
}

// A horizontal L clamped at A: AB along X, BC along Z, a load down at C.
// Bending of both legs and the twist of AB (J = Iv + Iw) add up at C.
TEST_F(BeamTheory3D, BentCantileverTwistsItsFirstLeg)
{
    const double a = 2000, c = 1500, P = 800;
    Frame f;
    f.nodes = {{0, 0, 0}, {a, 0, 0}, {a, 0, c}};
    f.elements = {Beam(1, 2), Beam(2, 3)};
    f.loads = {{3, 0, -P, 0, 0, 0, 0}};
    f.supports = {{1, 1, 1, 1, 1, 1, 1}};
    auto m = Run(f);
    const double GJ = G * (Iv + Iw);
    const double dy = -(P * a * a * a / (3 * E * Iw) + P * c * c * a / GJ + P * c * c * c / (3 * E * Iw));
    ExpectRel(m->FindDeplacementU(3, 2), dy, std::abs(dy), "deflection at C");
    ExpectRel(m->FindDeplacementU(2, 4), P * c * a / GJ, P * c * a / GJ, "twist at B");
    ExpectRel(m->FindDeplacementU(3, 4), P * c * a / GJ + P * c * c / (2 * E * Iw), P * c * a / GJ, "rotation x at C");
    ExpectRel(m->FindDeplacementU(3, 6), -P * a * a / (2 * E * Iw), P * a * a / (E * Iw), "rotation z at C");
    for (Int32 d : {1, 3, 5})
        EXPECT_NEAR(m->FindDeplacementU(3, d), 0.0, 1e-12 * std::abs(dy)) << d;
    const std::vector<double> R = {0, P, 0, -c * P, 0, a * P};
    for (Int32 d = 1; d <= 6; ++d)
        ExpectRel(Reaction(*m, 1, d), R[static_cast<std::size_t>(d - 1)], P * a, "reaction " + std::to_string(d));
}

TEST_F(BeamTheory3D, DeterminateReactionsUnderDistributedLoadAndSelfWeight)
{
    const double g = 7.85;
    const Vec3 q{0.6, -1.5, 0.9};
    const auto weight = [&](double len) { return g * len * A * 9810 / 1e9; };

    // An inclined cantilever 2500 long: every reaction is statics.
    {
        const Vec3 d{1200, 900, -2000};
        Frame f;
        f.nodes = {{0, 0, 0}, {d[0], d[1], d[2]}};
        f.elements = {Beam(1, 2, g)};
        f.supports = {{1, 1, 1, 1, 1, 1, 1}};
        f.distributed = {{1, q[0], q[1], q[2]}};
        f.gravity = 1.0;
        auto m = Run(f);
        const Vec3 Q = Add(Scale(Norm(d), q), Vec3{0, -weight(Norm(d)), 0});
        const Vec3 RM = Scale(-1, Cross(Scale(0.5, d), Q));
        for (Int32 i = 0; i < 3; ++i) {
            ExpectRel(Reaction(*m, 1, i + 1), -Q[static_cast<std::size_t>(i)], Norm(Q), "force");
            ExpectRel(Reaction(*m, 1, i + 4), RM[static_cast<std::size_t>(i)], Norm(Q) * L, "moment");
        }
    }
    // A beam along Z on two supports, free to turn in both bending planes.
    {
        Frame f;
        f.nodes = {{0, 0, 0}, {0, 0, L}};
        f.elements = {Beam(1, 2, g)};
        f.supports = {{1, 1, 1, 1, 0, 0, 1}, {2, 1, 1, 0, 0, 0, 0}};
        f.distributed = {{1, q[0], q[1], q[2]}};
        f.gravity = 1.0;
        auto m = Run(f);
        const Vec3 Q = Add(Scale(L, q), Vec3{0, -weight(L), 0});
        const std::vector<std::vector<double>> want = {{-Q[0] / 2, -Q[1] / 2, -Q[2], 0, 0, 0},
                                                       {-Q[0] / 2, -Q[1] / 2, 0, 0, 0, 0}};
        for (Int32 row = 1; row <= 2; ++row)
            for (Int32 d = 1; d <= 6; ++d)
                ExpectRel(Reaction(*m, row, d), want[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(d - 1)],
                          d <= 3 ? Norm(Q) : Norm(Q) * L, "row " + std::to_string(row) + " dof " + std::to_string(d));
    }
}
