// One bar: its stiffness in global axes, its rotation, and its end
// displacements and forces in local axes.
#include "TrussTestSupport.h"

#include "support/RecordingUi.h"

#include <array>

using namespace trusstest;

namespace {

// Modulus and section for every bar here; they match the example tables' 200000 and 12.
constexpr double E = 200000, A = 12;

class TrussBar : public ::testing::Test {
protected:
    void SetUp() override { SetUnits(); }

    // A model of the one bar from p to q, node 1 fully blocked, its work
    // matrices sized and its dofs numbered.
    std::shared_ptr<ElemFin> OneBar(const std::vector<double>& p, const std::vector<double>& q, bool fixNode2 = false)
    {
        const int dim = static_cast<int>(p.size());
        // A support row of all 1s blocks every dof of its node; column 0 holds the node number.
        std::vector<double> s1(dim + 1, 1.0), s2(dim + 1, 1.0);
        s1[0] = 1;
        s2[0] = 2;
        // There are no loads, so node 2 moves only when a test puts values into cUNO.
        Truss t{dim, {p, q}, {{1, 2, E, A, 7.8}}, {}, {s1}};
        if (fixNode2)
            t.supports.push_back(s2);
        auto m = MakeModel(t);
        // Sizing must succeed before ConstIVK numbers the dofs; with node 1 fully blocked, node
        // 2's dofs are the only free ones.
        EXPECT_TRUE(m->DimMatCalcul());
        m->ConstIVK();
        return m;
    }

    // Puts a movement of node 2 into the solution (its dofs are equations 1..NDLN).
    static void MoveNode2(ElemFin& m, const std::vector<double>& u)
    {
        // Column 1 of cUNO holds the solution; row d + 1 is node 2's dof d.
        for (std::size_t d = 0; d < u.size(); ++d)
            m.cUNO->Put(static_cast<Int32>(d + 1), 1, u[d]);
    }

    // Copies the n x n block of a whose top-left corner is at (from, from), in 1-based indices.
    static std::vector<std::vector<double>> Block(matrice& a, Int32 from, Int32 n)
    {
        std::vector<std::vector<double>> b(n, std::vector<double>(n));
        for (Int32 i = 0; i < n; ++i)
            for (Int32 j = 0; j < n; ++j)
                b[i][j] = a.Get(from + i, from + j);
        return b;
    }

    RecordingUi ui;
};

} // namespace

TEST_F(TrussBar, GlobalStiffnessIsKTimesTheAxisProducts)
{
    const std::vector<std::pair<std::vector<double>, std::vector<double>>> bars = {
        {{0, 0}, {500, 0}},          {{0, 0}, {0, 500}},           {{0, 0}, {400, 200}},
        {{400, 200}, {0, 400}},      {{-3, 7}, {-250.5, -31}},     {{0, 0, 0}, {500, 0, 0}},
        {{0, 0, 0}, {0, 0, 500}},    {{0, 0, 0}, {0, 500, 0}},     {{0, 700, 0}, {0, 0, 0}},
        {{0, 400, 200}, {400, 200, 0}}, {{10, -20, 30}, {-40, 50, 260}},
    };
    for (const auto& [p, q] : bars) {
        SCOPED_TRACE(::testing::PrintToString(p) + " -> " + ::testing::PrintToString(q));
        const Int32 nd = static_cast<Int32>(p.size());
        auto m = OneBar(p, q);
        double L2 = 0;
        for (Int32 i = 0; i < nd; ++i)
            L2 += (q[i] - p[i]) * (q[i] - p[i]);
        const double L = std::sqrt(L2);
        // Axial stiffness EA / L; for the bar from (0, 0) to (400, 200), L = 447.2 and k = 5366.6.
        const double k = E * A / L;
        m->CalculKe(1);
        ASSERT_EQ(m->cVKE->NbLignes, 2 * nd);
        for (Int32 a = 0; a < 2; ++a)
            for (Int32 b = 0; b < 2; ++b)
                for (Int32 i = 0; i < nd; ++i)
                    for (Int32 j = 0; j < nd; ++j) {
                        // The expected entry is plus k (same node) or minus k (different nodes)
                        // times the product of two direction cosines; for that same bar, entry (1,
                        // 1) is 400 x 400 / 200000 x k = 0.8 k.
                        const double want = (a == b ? k : -k) * (q[i] - p[i]) / L * (q[j] - p[j]) / L;
                        const double got = m->cVKE->Get(a * nd + i + 1, b * nd + j + 1);
                        // The tolerance scales with k, since the entries are of its order.
                        EXPECT_NEAR(got, want, 1e-12 * k) << a << b << i << j;
                    }
        // Exchanging the two nodes gives the same global stiffness.
        matrice before;
        before.imatrice(2 * nd, 2 * nd);
        before.Copie(*m->cVKE);
        // Swaps the bar's two node numbers in the calculation table, not in the user one.
        m->cCONEC->Put(1, 1, 2);
        m->cCONEC->Put(1, 2, 1);
        m->CalculKe(1);
        for (Int32 i = 1; i <= 2 * nd; ++i)
            for (Int32 j = 1; j <= 2 * nd; ++j) {
                // si and sj point at the same dof at the other end: with nd = 2, index 1 goes to 3
                // and 3 to 1. The check is exact equality, not nearness.
                const Int32 si = (i - 1 + nd) % (2 * nd) + 1, sj = (j - 1 + nd) % (2 * nd) + 1;
                EXPECT_EQ(m->cVKE->Get(si, sj), before.Get(i, j));
            }
    }
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(TrussBar, RotationBlocksGiveTheLocalAxes)
{
    using R = std::vector<std::vector<double>>;
    const double r2 = std::sqrt(2.0) / 2;
    struct Case {
        std::vector<double> p, q;
        R rot;
    };
    // Each row of rot is one local axis in global components, the first along the bar. In 2-D the
    // second is the first turned a quarter turn counter-clockwise, as (0, 1) giving (-1, 0) shows.
    // For a bar along Y in 3-D only the axial row is filled.
    const Case cases[] = {
        {{0, 0}, {300, 0}, {{1, 0}, {0, 1}}},
        {{0, 0}, {0, 300}, {{0, 1}, {-1, 0}}},
        {{0, 0}, {-300, -300}, {{-r2, -r2}, {r2, -r2}}},
        {{0, 0, 0}, {300, 0, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{0, 0, 0}, {0, 0, 300}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
        {{0, 0, 0}, {0, 300, 0}, {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}},
        {{0, 300, 0}, {0, 0, 0}, {{0, -1, 0}, {0, 0, 0}, {0, 0, 0}}},
        // A rising bar: local y lies in its vertical plane pointing up, local z horizontal.
        {{0, 0, 0}, {300, 300, 0}, {{r2, r2, 0}, {-r2, r2, 0}, {0, 0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.p) + " -> " + ::testing::PrintToString(c.q));
        const Int32 nd = static_cast<Int32>(c.p.size());
        auto m = OneBar(c.p, c.q);
        m->CalculKe(1);
        // cB carries the same rotation on both diagonal blocks, one per node, and cBT holds its
        // exact transpose.
        for (Int32 from : {1, nd + 1}) {
            const auto b = Block(*m->cB, from, nd);
            for (Int32 i = 0; i < nd; ++i)
                for (Int32 j = 0; j < nd; ++j) {
                    EXPECT_NEAR(b[i][j], c.rot[i][j], 1e-15);
                    EXPECT_EQ(m->cBT->Get(from + j, from + i), b[i][j]);
                }
        }
        // The blocks that mix the two nodes are zero.
        EXPECT_EQ(m->cB->Get(1, nd + 1), 0.0);
        EXPECT_EQ(m->cB->Get(nd + 1, 1), 0.0);
    }
}

TEST_F(TrussBar, EndsOfBarsAlongXAndYIn2D)
{
    struct Case {
        const char* name;
        std::vector<double> q;
        double axial, transverse;
    };
    // Along +Y, local x is global y and local y is minus global x, so the move (0.5, 0.2) reads
    // 0.2 axial and -0.5 transverse.
    const Case cases[] = {
        {"along +X", {250, 0}, 0.5, 0.2},
        {"along +Y", {0, 250}, 0.2, -0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = OneBar({0, 0}, c.q);
        MoveNode2(*m, {0.5, 0.2});
        std::array<double, 21> r;
        r.fill(99);
        // In 2-D the result takes three slots per node (axial, transverse and a third left at 0),
        // then the length in slot 6. Slot 7 keeps its 99, so nothing past the length is written.
        m->DpltElem(1, r.data());
        EXPECT_EQ((std::vector<double>(r.begin(), r.begin() + 7)),
                  (std::vector<double>{0, 0, 0, c.axial, c.transverse, 0, 250}));
        EXPECT_EQ(r[7], 99);

        // DpltElemU of the base answers the same for a truss.
        std::array<double, 21> u;
        u.fill(99);
        m->DpltElemU(1, u.data());
        EXPECT_EQ(u, r);

        // EffortElem replaces the displacements in the same array with end forces: N = k x axial
        // at node 2 and -N at node 1, with nothing transverse. Along +X, k = 200000 x 12 / 250 =
        // 9600 and N = 4800.
        m->EffortElem(1, r.data());
        const double k = E * A / 250;
        EXPECT_EQ((std::vector<double>(r.begin(), r.begin() + 7)),
                  (std::vector<double>{-c.axial * k, 0, 0, c.axial * k, 0, 0, 250}));
        EXPECT_EQ(r[7], 99);
        // A second call takes the forces for displacements.
        m->EffortElem(1, r.data());
        // Read as end movements, the forces -ak and ak stretch the bar by 2ak, which gives 2ak x
        // k.
        EXPECT_DOUBLE_EQ(r[3], 2 * c.axial * k * k);
    }
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(TrussBar, EndsOfAVertical3DBarKeepOnlyTheAxialMovement)
{
    struct Case {
        const char* name;
        std::vector<double> p, q;
        double axial;
    };
    // The move (0.3, 0.2, -0.4) has 0.2 along +Y; a falling bar's local x is -Y, so it reads -0.2.
    const Case cases[] = {
        {"rising", {5, 0, -5}, {5, 400, -5}, 0.2},
        {"falling", {5, 400, -5}, {5, 0, -5}, -0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = OneBar(c.p, c.q);
        MoveNode2(*m, {0.3, 0.2, -0.4});
        std::array<double, 21> r;
        r.fill(99);
        m->DpltElem(1, r.data());
        // In 3-D each node takes six slots and the length sits in slot 12; the transverse slots
        // stay 0 because the local y and z rows of a vertical bar are zero.
        EXPECT_EQ((std::vector<double>(r.begin(), r.begin() + 14)),
                  (std::vector<double>{0, 0, 0, 0, 0, 0, c.axial, 0, 0, 0, 0, 0, 400, 99}));
        m->EffortElem(1, r.data());
        const double k = E * A / 400;
        EXPECT_EQ((std::vector<double>(r.begin(), r.begin() + 14)),
                  (std::vector<double>{-c.axial * k, 0, 0, 0, 0, 0, c.axial * k, 0, 0, 0, 0, 0, 400, 99}));
    }
}

TEST_F(TrussBar, EndsOfASkew3DBarAreTheMovementsAlongItsLocalAxes)
{
    const std::vector<double> p{10, -20, 30}, q{-40, 50, 260};
    const std::vector<double> u{0.3, -0.7, 0.11};
    auto m = OneBar(p, q);
    MoveNode2(*m, u);
    std::array<double, 21> r{};
    m->DpltElem(1, r.data());

    const double dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
    const double L = std::sqrt(dx * dx + dy * dy + dz * dz), Lxz = std::sqrt(dx * dx + dz * dz);
    const double x[3] = {dx / L, dy / L, dz / L};
    // Local y lies in the vertical plane of the bar and local z is horizontal; Lxz is the length
    // of the bar's horizontal projection, which is non-zero here.
    const double y[3] = {-dx * dy / (L * Lxz), Lxz / L, -dy * dz / (L * Lxz)};
    const double z[3] = {-dz / Lxz, 0, dx / Lxz};
    auto dot = [&](const double* a) { return a[0] * u[0] + a[1] * u[1] + a[2] * u[2]; };
    // Slots 6 to 8 are node 2's movement along the local x, y and z axes.
    EXPECT_NEAR(r[6], dot(x), 1e-15);
    EXPECT_NEAR(r[7], dot(y), 1e-15);
    EXPECT_NEAR(r[8], dot(z), 1e-15);
    EXPECT_EQ(r[0], 0.0);
    EXPECT_NEAR(r[12], L, 1e-12);
}

TEST_F(TrussBar, BarWithBothEndsBlockedHasNoMovementNorForce)
{
    for (const auto& [p, q] : std::vector<std::pair<std::vector<double>, std::vector<double>>>{
             {{0, 0}, {30, 40}}, {{0, 0, 0}, {20, 30, 60}}}) {
        // With both nodes fully blocked there is no free dof, and so no movement.
        auto m = OneBar(p, q, true);
        std::array<double, 21> r;
        r.fill(99);
        m->DpltElem(1, r.data());
        m->EffortElem(1, r.data());
        const std::size_t lengthSlot = p.size() == 2 ? 6 : 12;
        for (std::size_t i = 0; i < lengthSlot; ++i)
            EXPECT_EQ(r[i], 0.0) << i;
        // The bars are 30-40-50 and 20-30-60-70 long, so the length slot reads 50 or 70.
        EXPECT_DOUBLE_EQ(r[lengthSlot], p.size() == 2 ? 50.0 : 70.0);
    }
}
