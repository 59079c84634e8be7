// End displacements and end forces in local axes, and stresses along the
// element, against cantilever theory and statics.
#include "BeamTestSupport.h"

using namespace beamtest;

namespace {

constexpr double kSentinel = 77.0;

class BeamElementResults : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUnits();
        r.fill(kSentinel);
    }
    RecordingUi ui;
    std::array<double, 21> r{};
};

std::shared_ptr<Poutre2D> Example2D(double gravity)
{
    auto m = std::make_shared<Poutre2D>();
    m->iElemFin();
    m->Pesanteur = gravity;
    m->CalculSysteme();
    EXPECT_TRUE(m->bCalcul);
    return m;
}

} // namespace

TEST_F(BeamElementResults, PlaneExampleEndDisplacementsAndForces)
{
    auto m = Example2D(0.0);
    const double P = 100, L = 1000, EI = 200000.0 * 13333;
    m->DpltElem(1, r.data());
    const std::vector<double> want = {0, 0, 0, 0, -P * L * L * L / (3 * EI), -P * L * L / (2 * EI), L, 0, 0, L, 0};
    for (std::size_t k = 0; k < want.size(); ++k)
        ExpectRel(r[k], want[k], k == 5 ? 0.0187505 : 12.5003, "entry " + std::to_string(k));
    EXPECT_NEAR(r[4], -12.5003, 1e-4);
    for (std::size_t k = 11; k < 21; ++k)
        EXPECT_EQ(r[k], kSentinel);

    std::array<double, 21> u;
    u.fill(kSentinel);
    m->DpltElemU(1, u.data());
    EXPECT_EQ(u, r);

    m->EffortElem(1, r.data());
    const std::vector<double> forces = {0, P, P * L, 0, -P, 0};
    for (std::size_t k = 0; k < forces.size(); ++k)
        ExpectRel(r[k], forces[k], P * L, "force " + std::to_string(k));
    EXPECT_EQ(r[6], L);

    // The user-element form finds the end displacements itself.
    u.fill(-1.0e6);
    m->EffortElemU(1, u.data());
    for (std::size_t k = 0; k < forces.size(); ++k)
        ExpectRel(u[k], forces[k], P * L, "user force " + std::to_string(k));
    EXPECT_TRUE(ui.Messages().empty());
}

// In the local axes of the beam whatever way it points: a cantilever along
// d with a tip force F and moment M (2-D and 3-D alike through the 3-D theory).
TEST_F(BeamElementResults, LocalAxesOfInclinedAndVerticalBeams)
{
    const double E = 210000, G = 81000, A = 6000, Iv = 2.0e7, Iw = 5.0e7, L = 2500;
    const Vec3 F{700, -1100, 450}, M{2e5, -3e5, 4.5e5};
    for (const Vec3& d : {Vec3{1, 2, -2}, Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{0, 0, 1}}) {
        SCOPED_TRACE(std::to_string(d[0]) + "," + std::to_string(d[1]) + "," + std::to_string(d[2]));
        const Axes ax = AxesOf(d);
        const Vec3 tip = Scale(L, ax.u);
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(reversed ? "entered tip first" : "entered base first");
            Frame f;
            f.nodes = {{0, 0, 0}, {tip[0], tip[1], tip[2]}};
            f.elements = {reversed ? std::vector<double>{2, 1, E, G, A, Iv, Iw, 20, 30, 40, 0}
                                   : std::vector<double>{1, 2, E, G, A, Iv, Iw, 20, 30, 40, 0}};
            f.loads = {{2, F[0], F[1], F[2], M[0], M[1], M[2]}};
            f.supports = {{1, 1, 1, 1, 1, 1, 1}};
            auto m = Solve<Poutre3D>(f);
            m->DpltElem(1, r.data());

            // Each node's six values in the element's own axes.
            const Axes e = reversed ? AxesOf(Scale(-1, d)) : ax;
            Vec3 t2, r2;
            for (int i = 0; i < 3; ++i) {
                t2[i] = m->FindDeplacementU(2, i + 1);
                r2[i] = m->FindDeplacementU(2, i + 4);
            }
            const std::size_t tipAt = reversed ? 0 : 6, baseAt = reversed ? 6 : 0;
            const double scale = Norm(t2);
            ExpectRel(r[tipAt + 0], Dot(t2, e.u), scale, "tip u'");
            ExpectRel(r[tipAt + 1], Dot(t2, e.v), scale, "tip v'");
            ExpectRel(r[tipAt + 2], Dot(t2, e.w), scale, "tip w'");
            ExpectRel(r[tipAt + 3], Dot(r2, e.u), Norm(r2), "tip about u'");
            ExpectRel(r[tipAt + 4], Dot(r2, e.v), Norm(r2), "tip about v'");
            ExpectRel(r[tipAt + 5], Dot(r2, e.w), Norm(r2), "tip about w'");
            for (std::size_t k = 0; k < 6; ++k)
                EXPECT_EQ(r[baseAt + k], 0.0);
            ExpectRel(r[12], L, L, "length");
            const Vec3 first = reversed ? tip : Vec3{0, 0, 0}, second = reversed ? Vec3{0, 0, 0} : tip;
            for (int i = 0; i < 3; ++i) {
                ExpectRel(r[13 + i], first[i], L, "x1");
                ExpectRel(r[16 + i], second[i], L, "x2");
            }
            EXPECT_EQ(r[19], kSentinel);

            // End forces: at the tip the loads, at the clamp its reaction,
            // each in the element's axes.
            m->EffortElem(1, r.data());
            const Vec3 RM = Scale(-1, Add(M, Cross(tip, F)));
            const double fs = Norm(F), ms = Norm(F) * L + Norm(M);
            const std::vector<std::pair<Vec3, double>> ends[2] = {
                {{Scale(-1, F), fs}, {RM, ms}},  // clamp
                {{F, fs}, {M, ms}},              // tip
            };
            for (int end = 0; end < 2; ++end) {
                const std::size_t at = (end == 1) != reversed ? 6 : 0;
                const auto& [force, fScale] = ends[end][0];
                const auto& [moment, mScale] = ends[end][1];
                ExpectRel(r[at + 0], Dot(force, e.u), fScale, "N");
                ExpectRel(r[at + 1], Dot(force, e.v), fScale, "Vv");
                ExpectRel(r[at + 2], Dot(force, e.w), fScale, "Vw");
                ExpectRel(r[at + 3], Dot(moment, e.u), mScale, "Mu");
                ExpectRel(r[at + 4], Dot(moment, e.v), mScale, "Mv");
                ExpectRel(r[at + 5], Dot(moment, e.w), mScale, "Mw");
            }
        }
    }
    // The vertical beam's axes as documented: up u' = +Y, v' = -X, w' = +Z.
    const Axes up = AxesOf({0, 1, 0}), down = AxesOf({0, -1, 0});
    EXPECT_EQ(up.v, (Vec3{-1, 0, 0}));
    EXPECT_EQ(down.v, (Vec3{1, 0, 0}));
    EXPECT_EQ(up.w, (Vec3{0, 0, 1}));
}

TEST_F(BeamElementResults, PlaneBeamEnteredEitherWayUp)
{
    const double E = 210000, A = 5000, I = 4e7, L = 3000;
    for (const bool down : {false, true}) {
        Frame f;
        f.nodes = {{0, 0}, {0, L}};
        f.elements = {down ? std::vector<double>{2, 1, E, A, I, 10, 0} : std::vector<double>{1, 2, E, A, I, 10, 0}};
        f.loads = {{2, 300, -900, 2e5}};
        f.supports = {{1, 1, 1, 1}};
        auto m = Solve<Poutre2D>(f);
        m->DpltElem(1, r.data());
        const double U = m->FindDeplacementU(2, 1), V = m->FindDeplacementU(2, 2), T = m->FindDeplacementU(2, 3);
        // Rising, u' = +Y and v' = -X; falling, u' = -Y and v' = +X.
        const double s = down ? -1.0 : 1.0;
        const std::size_t at = down ? 0 : 3;
        ExpectRel(r[at + 0], s * V, std::abs(U) + std::abs(V), "along");
        ExpectRel(r[at + 1], -s * U, std::abs(U) + std::abs(V), "across");
        EXPECT_EQ(r[at + 2], T);
        EXPECT_EQ(r[6], L);
    }
}

// A refined beam: node 1 from its first sub-element, node 2 from its last,
// the whole length; the end forces are the support reactions.
TEST_F(BeamElementResults, RefinedBeamEndsComeFromItsFirstAndLastSubElements)
{
    const double q = 2.0, L = 1800;
    Frame f;
    f.nodes = {{0, 0}, {L, 0}};
    f.elements = {{1, 2, 210000, 5000, 4e7, 100, 0}};
    f.supports = {{1, 1, 1, 0}, {2, 0, 1, 0}};
    f.distributed = {{1, 0, -q}};
    auto m = Solve<Poutre2D>(f);
    ASSERT_EQ(m->cCONECu->Get(1, 8), -1.0);
    m->DpltElemU(1, r.data());
    EXPECT_EQ(r[6], L);
    ExpectRel(r[7], 1700, L, "x of the last inner node");
    EXPECT_EQ(r[8], 0.0);
    EXPECT_EQ(r[9], L);
    EXPECT_EQ(r[10], 0.0);
    for (Int32 d = 1; d <= 3; ++d) {
        EXPECT_EQ(r[static_cast<std::size_t>(d - 1)], m->FindDeplacementU(1, d));
        EXPECT_EQ(r[static_cast<std::size_t>(d + 2)], m->FindDeplacementU(2, d));
    }
    EXPECT_LT(r[2], 0.0);

    r.fill(kSentinel);
    m->EffortElemU(1, r.data());
    const std::vector<double> want = {0, q * L / 2, 0, 0, q * L / 2, 0};
    for (std::size_t k = 0; k < 6; ++k)
        ExpectRel(r[k], want[k], q * L * L, "force " + std::to_string(k));
    // The entries after the forces belong to the last sub-element.
    ExpectRel(r[6], L / 18, L, "last sub-element length");
}

TEST_F(BeamElementResults, PlaneStressesAtTheStations)
{
    auto m = Example2D(0.0);
    const double A = 400, I = 13333, fv = 10, M1 = 100000, V1 = 100;
    m->ContElem(1, r.data());
    const double bend = M1 * fv / I, tau = V1 / A;
    EXPECT_NEAR(r[0], 0.0, 1e-9);
    ExpectRel(r[1], tau, tau, "shear");
    ExpectRel(r[3], bend, bend, "largest bending");
    EXPECT_EQ(r[5], 1000.0);
    ExpectRel(r[7], std::sqrt(bend * bend + 3 * tau * tau), bend, "von Mises");
    // Kept from the end forces and end displacements.
    ExpectRel(r[2], M1, M1, "M1");
    ExpectRel(r[4], -V1, V1, "V2");
    EXPECT_EQ(r[6], 1000.0);
    EXPECT_EQ(r[9], 1000.0);
    EXPECT_EQ(r[11], kSentinel);

    for (const double xi : {0.0, 0.25, 0.5, 1.0}) {
        m->ContElemX(1, r.data(), xi);
        const double s = std::abs(M1 - V1 * 1000 * xi) * fv / I;
        ExpectRel(r[3], s, bend, "bending at " + std::to_string(xi));
        ExpectRel(r[7], std::sqrt(s * s + 3 * tau * tau), bend, "von Mises at " + std::to_string(xi));
        EXPECT_EQ(r[6], 1000.0);
    }

    // Tension is positive, compression negative; von Mises takes the size.
    for (const double N : {2000.0, -2000.0}) {
        m->cFEXTu->Put(1, 2, N);
        m->CalculSysteme();
        m->ContElem(1, r.data());
        ExpectRel(r[0], N / A, 1, "normal");
        const double a = std::abs(N / A) + bend;
        ExpectRel(r[7], std::sqrt(a * a + 3 * tau * tau), a, "von Mises");
    }
}

// 3-D: normal, two shears, twisting, the sum of both bending stresses at
// eleven stations and where the largest lies, against statics of the tip.
TEST_F(BeamElementResults, SpaceStressesAtTheStations)
{
    const double E = 210000, G = 81000, A = 6000, Iv = 2.0e7, Iw = 5.0e7, L = 2500, fu = 20, fv = 30, fw = 40;
    const Vec3 d{1, 2, -2};
    const Axes ax = AxesOf(d);
    const Vec3 tip = Scale(L, ax.u);
    // Tip loads in local components, chosen so that the largest bending
    // stress lies at the tip end, not at the clamp.
    const double Fu = 5000, Fv = -100, Fw = 300, Mu = 4e5, Mv = 5e5, Mw = 1e5;
    const Vec3 F = Add(Add(Scale(Fu, ax.u), Scale(Fv, ax.v)), Scale(Fw, ax.w));
    const Vec3 M = Add(Add(Scale(Mu, ax.u), Scale(Mv, ax.v)), Scale(Mw, ax.w));
    Frame f;
    f.nodes = {{0, 0, 0}, {tip[0], tip[1], tip[2]}};
    f.elements = {{1, 2, E, G, A, Iv, Iw, fu, fv, fw, 0}};
    f.loads = {{2, F[0], F[1], F[2], M[0], M[1], M[2]}};
    f.supports = {{1, 1, 1, 1, 1, 1, 1}};
    auto m = Solve<Poutre3D>(f);

    // Moments about v' and w' at distance x from the clamp, from the tip.
    const auto stress = [&](double x) {
        const double mv = Mv - (L - x) * Fw, mw = Mw + (L - x) * Fv;
        return std::abs(mv) * fw / Iv + std::abs(mw) * fv / Iw;
    };
    const double sigma = Fu / A, tv = std::abs(Fv) / A, tw = std::abs(Fw) / A;
    const double twist = -Mu * fu / (Iv + Iw);  // node 1's twisting moment is -Mu
    const double tauS = std::hypot(tv, tw) + std::abs(twist);
    double best = 0.0, at = 0.0, xi = 0.0;
    for (int k = 0; k <= 10; ++k, xi += 0.1)
        if (stress(xi * L) > best) {
            best = stress(xi * L);
            at = xi;
        }
    ASSERT_GT(at, 0.0);

    m->ContElem(1, r.data());
    ExpectRel(r[0], sigma, sigma, "normal");
    ExpectRel(r[1], tv, tv, "shear v");
    ExpectRel(r[2], tw, tv, "shear w");
    ExpectRel(r[3], twist, twist, "twisting");
    ExpectRel(r[4], best, best, "largest bending");
    ExpectRel(r[5], L, L, "length");
    ExpectRel(r[6], at * L, L, "where");
    const double a = sigma + best;
    ExpectRel(r[7], std::sqrt(a * a + 3 * tauS * tauS), a, "von Mises");
    ExpectRel(r[8], Fw, Fw, "node 2 shear along w' kept");
    ExpectRel(r[9], Mu, Mu, "node 2 twisting moment kept");
    EXPECT_EQ(r[12], r[5]);
    EXPECT_EQ(r[19], kSentinel);

    m->ContElemX(1, r.data(), 0.5);
    ExpectRel(r[4], stress(L / 2), best, "bending at the middle");
    EXPECT_EQ(r[6], r[5] / 2);
    const double b = sigma + stress(L / 2);
    ExpectRel(r[7], std::sqrt(b * b + 3 * tauS * tauS), b, "von Mises at the middle");
}

TEST_F(BeamElementResults, ConstantMomentPutsTheLargestBendingAtNodeOne)
{
    Frame f;
    f.nodes = {{0, 0, 0}, {1000, 0, 0}};
    f.elements = {{1, 2, 2e5, 8e4, 400, 1e4, 2e4, 1, 1, 1, 0}};
    f.loads = {{2, 0, 0, 0, 0, 0, 3e4}};
    f.supports = {{1, 1, 1, 1, 1, 1, 1}};
    auto m = Solve<Poutre3D>(f);
    m->ContElem(1, r.data());
    ExpectRel(r[4], 3e4 / 2e4, 1.5, "bending");
    EXPECT_EQ(r[6], 0.0);
}
