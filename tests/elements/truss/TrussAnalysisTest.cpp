// Trusses computed end to end: system, displacements, stresses, reactions.
#include "TrussTestSupport.h"

#include "support/RecordingUi.h"

#include <array>

using namespace trusstest;

namespace {

class TrussAnalysis : public ::testing::Test {
protected:
    void SetUp() override { SetUnits(); }
    RecordingUi ui;
};

// Relative bound for the RelErr checks. Where a reference entry can be zero, EXPECT_NEAR scales it
// by a magnitude instead: kmax for stiffness, umax for displacements, 2000 for reactions.
constexpr double kTol = 1e-12;

// 9810 / (1 x 1000^3): the weight factor in newtons and millimetres.
constexpr double kWeightNmm = 9810.0 / 1e9;

// Returns the whole TitreCol list, so each comparison also covers the table's own first title,
// such as "Displts" or "Stresses".
std::vector<std::string> Titles(const cArray& t) { return t.TitreCol; }

} // namespace

// The built-in example from iElemFin, solved without self-weight. The ui log, after WithoutCursor,
// must match this exact sequence of progress steps, with the beep before the bar is hidden.
TEST_F(TrussAnalysis, Example2DMatchesHandStatics)
{
    Barre2D m;
    m.iElemFin();
    Calculate(m, false);
    ASSERT_TRUE(m.bCalcul);
    EXPECT_EQ(ui.WithoutCursor(), (std::vector<std::string>{
                                      "progress:show", "progress:text:Initialization", "progress:refresh",
                                      "progress:text:Matrix construction", "progress:refresh",
                                      "progress:text:System resolution", "progress:refresh", "beep",
                                      "progress:hide"}));

    // Bars 1 and 2 carry -/+ 2.5 L in newtons, bar 3 500; node 2 moves by
    // (-1/48, -(5 sqrt 5 + 1)/24) and node 1 by 1/12 down.
    const double s5 = std::sqrt(5.0);
    EXPECT_LT(RelErr(m.FindDeplacementU(2, 1), -1.0 / 48), kTol);
    EXPECT_LT(RelErr(m.FindDeplacementU(2, 2), -(5 * s5 + 1) / 24), kTol);
    // Also pins the printed value: (5·2.2360680 + 1) / 24 = 12.180340 / 24 ≈ 0.5075142.
    EXPECT_NEAR(m.FindDeplacementU(2, 2), -0.5075142, 1e-7);
    EXPECT_LT(RelErr(m.FindDeplacementU(1, 2), -1.0 / 12), kTol);
    EXPECT_EQ(m.FindDeplacementU(1, 1), 0.0);
    EXPECT_EQ(m.FindDeplacementU(3, 1), 0.0);
    EXPECT_EQ(m.FindDeplacementU(3, 2), 0.0);

    // 125/3·√5 ≈ 93.169499 and 125/3 ≈ 41.666666, the values also pinned to 1e-6 below. Bars 1 and
    // 2 differ only in sign.
    const double stress[] = {-125.0 / 3 * s5, 125.0 / 3 * s5, 125.0 / 3};
    for (Int32 e = 1; e <= 3; ++e) {
        std::array<double, 21> r;
        // Filling with 99 shows which slots ContElem writes. Slot 8 must keep 99, slot 7 holds the
        // absolute stress, and slots 1 to 4 and 6 come back as zero.
        r.fill(99);
        m.ContElem(e, r.data());
        EXPECT_LT(RelErr(r[0], stress[e - 1]), kTol) << e;
        const double shown[] = {-93.169499, 93.169499, 41.666666};
        EXPECT_NEAR(r[0], shown[e - 1], 1e-6);
        EXPECT_LT(RelErr(r[7], std::abs(stress[e - 1])), kTol) << e;
        EXPECT_EQ(r[1], 0.0);
        EXPECT_EQ(r[2], 0.0);
        EXPECT_EQ(r[3], 0.0);
        EXPECT_EQ(r[4], 0.0);
        EXPECT_EQ(r[6], 0.0);
        EXPECT_EQ(r[8], 99);
    }

    // One row per support row: node 1, then node 3. Horizontally 1000 at node 1 and −1000 at node
    // 3 balance.
    m.Reactions();
    const Rows reac = Cells(*m.cResult);
    ASSERT_EQ(reac.size(), 2u);
    EXPECT_EQ(reac[0][0], 1);
    EXPECT_LT(RelErr(reac[0][1], 1000), kTol);
    EXPECT_EQ(reac[0][2], 0.0);  // free dof of a support row
    EXPECT_EQ(reac[1][0], 3);
    EXPECT_LT(RelErr(reac[1][1], -1000), kTol);
    EXPECT_LT(RelErr(reac[1][2], 1000), kTol);
}

TEST_F(TrussAnalysis, ExamplesWithAndWithoutSelfWeightMatchTheReference)
{
    for (const Truss& t : {Example2D(), Example3D()}) {
        for (const bool gravity : {false, true}) {
            SCOPED_TRACE(std::to_string(t.dim) + (gravity ? "-D with self-weight" : "-D without self-weight"));
            // Solve gives an independent reference for the same truss, with the weight factor only
            // when gravity is on. The model gets the matching Pesanteur below.
            const Reference ref = Solve(t, gravity ? kWeightNmm : 0.0);
            auto m = MakeModel(t);
            const Int32 nd = t.dim;

            // The assembled system before the solver reduces it.
            m->Pesanteur = gravity ? 1.0 : 0.0;
            // DimMatCalcul sizes the tables, then ConstIVK, ConstRaid and ConstForce assemble
            // without solving. cVKG is then n × (n + 1): the free-dof stiffness with the load
            // vector in its last column.
            ASSERT_TRUE(m->DimMatCalcul());
            m->ConstIVK();
            m->ConstRaid();
            m->ConstForce();
            const std::size_t n = ref.freeDofs.size();
            ASSERT_EQ(m->cVKG->NbLignes, static_cast<Int32>(n));
            ASSERT_EQ(m->cVKG->NbColonnes, static_cast<Int32>(n + 1));
            // Scale of the stiffness entries: 200000 · 12 / 200 = 12000, so entries the reference
            // makes zero must stay within about 1.2e-8.
            const double kmax = 200000.0 * 12 / 200;
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t j = 0; j < n; ++j)
                    EXPECT_NEAR(m->cVKG->Get(i + 1, j + 1), ref.Kff[i][j], kTol * kmax) << i << "," << j;
                EXPECT_LT(RelErr(m->cVKG->Get(i + 1, n + 1), ref.Ff[i]), kTol) << i;
            }

            // The full calculation then runs again on the same model, after the manual assembly.
            Calculate(*m, gravity);
            ASSERT_TRUE(m->bCalcul);

            m->Deplacements();
            // quoi tells which result cResult holds: 11 displacements, 12 stresses, 13 reactions.
            EXPECT_EQ(m->cResult->quoi, 11);
            const Rows u = Cells(*m->cResult);
            ASSERT_EQ(u.size(), t.nodes.size());
            // Bounds the displacements; the 2-D example's largest is about 0.5075.
            const double umax = 0.6;
            for (std::size_t i = 0; i < u.size(); ++i)
                for (Int32 d = 0; d < nd; ++d)
                    EXPECT_NEAR(u[i][d], ref.u[i * nd + d], kTol * umax) << i << "," << d;

            m->Contraintes();
            EXPECT_EQ(m->cResult->quoi, 12);
            const Rows s = Cells(*m->cResult);
            ASSERT_EQ(s.size(), t.bars.size());
            for (std::size_t e = 0; e < s.size(); ++e) {
                EXPECT_LT(RelErr(s[e][0], ref.sigma[e]), kTol) << e;
                std::array<double, 21> r{};
                m->ContElem(static_cast<Int32>(e + 1), r.data());
                EXPECT_LT(RelErr(r[7], std::abs(ref.sigma[e])), kTol) << e;
                // Slot 5 of the element result is the bar length.
                EXPECT_LT(RelErr(r[5], BarLength(t, t.bars[e])), kTol);
            }
            // After Contraintes, TorCont[0] equals the stress of the last bar in the table.
            EXPECT_EQ(m->TorCont[0], s.back()[0]);

            m->Reactions();
            EXPECT_EQ(m->cResult->quoi, 13);
            const Rows R = Cells(*m->cResult);
            ASSERT_EQ(R.size(), t.supports.size());
            for (std::size_t r = 0; r < R.size(); ++r) {
                EXPECT_EQ(R[r][0], t.supports[r][0]);
                for (Int32 d = 0; d < nd; ++d)
                    EXPECT_NEAR(R[r][d + 1], ref.reactions[r][d], kTol * 2000) << r << "," << d;
            }
        }
    }
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
}

TEST_F(TrussAnalysis, ResultTablesAreTitledAndShapedPerModel)
{
    Barre2D b2;
    b2.iElemFin();
    Barre3D b3;
    b3.iElemFin();
    Calculate(b2, false);
    Calculate(b3, false);
    ASSERT_TRUE(b2.bCalcul && b3.bCalcul);

    b2.Deplacements();
    EXPECT_EQ(Titles(*b2.cResult), (std::vector<std::string>{"Displts", "dx [mm]", "dy [mm]"}));
    EXPECT_EQ(b2.cResult->largCol, (std::vector<Int32>{80, 80, 80}));
    EXPECT_EQ(b2.cResult->FormatCol, (std::vector<std::string>{"08-######0", "12-######0.000", "12-######0.000"}));
    EXPECT_FALSE(b2.cResult->bEditable);
    b3.Deplacements();
    EXPECT_EQ(Titles(*b3.cResult), (std::vector<std::string>{"Displts", "dx [mm]", "dy [mm]", "dz [mm]"}));

    b2.Contraintes();
    EXPECT_EQ(Titles(*b2.cResult), (std::vector<std::string>{"Stresses", "normal [N/mm2]"}));
    EXPECT_EQ(b2.cResult->largCol, (std::vector<Int32>{80, 120}));
    b3.Contraintes();
    EXPECT_EQ(b3.cResult->largCol, (std::vector<Int32>{80, 130}));

    b3.Reactions();
    EXPECT_EQ(Titles(*b3.cResult), (std::vector<std::string>{"Reactions", "Node", "Rx [N]", "Ry [N]", "Rz [N]"}));
    EXPECT_EQ(b3.cResult->FormatCol[1], "12-##########0");
    EXPECT_EQ(b3.cResult->largCol, (std::vector<Int32>{80, 80, 80, 80, 80}));
}

TEST_F(TrussAnalysis, FourBarLinkageIsRefusedByTheSolver)
{
    // The four bars form a closed quadrilateral pinned at nodes 1 and 4. Bar 1-4 joins two blocked
    // nodes, so three bars hold the four free dofs of nodes 2 and 3. The data pass VerifData, and
    // only the solver finds the mechanism.
    Truss t{2,
            {{0, 0}, {70, 130}, {240, 170}, {300, 0}},
            {{1, 2, 200000, 12, 7.8}, {2, 3, 200000, 12, 7.8}, {3, 4, 200000, 12, 7.8}, {1, 4, 200000, 12, 7.8}},
            {{2, 0, -1000}},
            {{1, 1, 1}, {4, 1, 1}}};
    auto m = MakeModel(t);
    EXPECT_TRUE(m->VerifData());
    EXPECT_TRUE(ui.Messages().empty());
    Calculate(*m, false);
    EXPECT_FALSE(m->bCalcul);
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Few pivots are too small to solve the system.",
                                                       "An error occurred during calculation."}));
}

TEST_F(TrussAnalysis, ABarOfZeroLengthHasNoStiffness)
{
    // With the checks off, node 4 sits on node 2 and bar 4 joins them.
    Truss t = Example2D();
    // Node 4 has the same coordinates as node 2 and is fully supported, so the structure stays
    // stable.
    t.nodes.push_back({400, 200});
    t.bars.push_back({2, 4, 200000, 12, 7.8});
    t.supports.push_back({4, 1, 1});
    for (const bool gravity : {false, true}) {
        auto m = MakeModel(t);
        m->PrefVerifData = 0;
        Calculate(*m, gravity);
        ASSERT_TRUE(m->bCalcul);
        // It changes nothing: the example's own solution, a zero stress in bar 4
        // and no reaction at node 4.
        const Reference ref = Solve(Example2D(), gravity ? kWeightNmm : 0.0);
        // ref.u[3] is the y displacement of node 2 (index 1·2 + 1).
        EXPECT_LT(RelErr(m->FindDeplacementU(2, 2), ref.u[3]), kTol);
        std::array<double, 21> r;
        r.fill(99);
        m->ContElem(4, r.data());
        EXPECT_EQ(r[0], 0.0);
        EXPECT_EQ(r[5], 0.0);
        EXPECT_EQ(r[7], 0.0);
        m->Reactions();
        // Row 3 of the reactions belongs to the added support at node 4.
        EXPECT_EQ(Cells(*m->cResult)[2], (std::vector<double>{4, 0, 0}));
    }

    // Hung on nothing else, the point is a mechanism: refused, never NaN.
    Truss hung = Example2D();
    hung.nodes.push_back({400, 200});
    hung.bars.push_back({2, 4, 200000, 12, 7.8});
    hung.loads.push_back({4, 0, -10});
    auto m = MakeModel(hung);
    m->PrefVerifData = 0;
    // Clears the earlier runs' entries so only this calculation's messages are compared.
    ui.Clear();
    Calculate(*m, false);
    EXPECT_FALSE(m->bCalcul);
    EXPECT_EQ(ui.Messages(), (std::vector<std::string>{"Few pivots are too small to solve the system.",
                                                       "An error occurred during calculation."}));
}

TEST_F(TrussAnalysis, ABarWithoutSectionTakesItsStressFromItsStrain)
{
    // With the checks off, bar 4 doubles bar 1 with no section: no stiffness,
    // and the stress of its strain instead of 0 / 0.
    Truss t = Example2D();
    // Same nodes as bar 1 but section 0. It adds nothing to the stiffness, and its stress comes
    // from E times its strain, which equals bar 1's stress.
    t.bars.push_back({1, 2, 200000, 0, 7.8});
    auto m = MakeModel(t);
    m->PrefVerifData = 0;
    Calculate(*m, false);
    ASSERT_TRUE(m->bCalcul);
    std::array<double, 21> r{};
    m->ContElem(4, r.data());
    EXPECT_LT(RelErr(r[0], -125.0 / 3 * std::sqrt(5.0)), kTol);
    EXPECT_LT(RelErr(r[7], 125.0 / 3 * std::sqrt(5.0)), kTol);
}

TEST_F(TrussAnalysis, RowsAddedAfterTheCalculationShowZerosSilently)
{
    // Tables filled after a calculation must not change the results or raise messages. The new
    // node and bar show up as zero rows.
    Barre2D m;
    m.iElemFin();
    Calculate(m, false);
    ASSERT_TRUE(m.bCalcul);

    // The user adds node 4 and bar 4 (2-4) after the calculation.
    m.cCORGu->AddLigne(4);
    m.cCORGu->Put(4, 1, 800);
    m.NNTu = 4;
    m.cCONECu->AddLigne(4);
    for (Int32 j = 1; j <= 5; ++j)
        m.cCONECu->Put(4, j, std::vector<double>{2, 4, 200000, 12, 7.8}[j - 1]);
    m.NELTu = 4;
    ui.Clear();

    m.Deplacements();
    const Rows u = Cells(*m.cResult);
    ASSERT_EQ(u.size(), 4u);
    // Node 4 has coordinates (800, 0) but no solved displacement, so its row is zeros.
    EXPECT_EQ(u[3], (std::vector<double>{0, 0}));
    EXPECT_LT(RelErr(u[1][1], -(5 * std::sqrt(5.0) + 1) / 24), kTol);

    m.Contraintes();
    const Rows s = Cells(*m.cResult);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[3][0], 0.0);
    EXPECT_LT(RelErr(s[2][0], 125.0 / 3), kTol);

    std::array<double, 21> r;
    r.fill(99);
    m.ContElem(4, r.data());
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(r[i], 0.0) << i;
    r.fill(99);
    // DpltElem and EffortElem write into the same array; only the state after EffortElem is
    // checked.
    m.DpltElem(4, r.data());
    m.EffortElem(4, r.data());
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(r[i], 0.0) << i;
    EXPECT_EQ(m.FindDeplacementU(4, 2), 0.0);
    EXPECT_EQ(m.FindDeplacementU(2, 3), 0.0);  // no third dof in 2-D
    // An unknown node, a dof beyond the dimension and a negative node number all return 0.
    EXPECT_EQ(m.FindDeplacementU(-7, 1), 0.0);
    EXPECT_TRUE(ui.log.empty());

    // The 3-D tables keep the nodes and bars of the last calculation.
    Barre3D b3;
    b3.iElemFin();
    Calculate(b3, false);
    ASSERT_TRUE(b3.bCalcul);
    b3.cCORGu->AddLigne(5);
    b3.NNTu = 5;
    b3.cCONECu->AddLigne(4);
    b3.NELTu = 4;
    ui.Clear();
    b3.Deplacements();
    EXPECT_EQ(b3.cResult->NbLignes, 4);
    b3.Contraintes();
    EXPECT_EQ(b3.cResult->NbLignes, 3);
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(TrussAnalysis, ReactionRowsFollowTheNumberingNotTheirOwnFlags)
{
    // With the checks off: node 3 has two support rows (x, then y), node 2 a
    // row that blocks nothing.
    Truss t = Example2D();
    // Node 3 is blocked in x by one row and in y by another. Node 2's row blocks nothing, and node
    // 1 is blocked in x only.
    t.supports = {{1, 1, 0}, {3, 1, 0}, {3, 0, 1}, {2, 0, 0}};
    auto m = MakeModel(t);
    m->PrefVerifData = 0;
    Calculate(*m, false);
    ASSERT_TRUE(m->bCalcul);
    m->Reactions();
    const Rows R = Cells(*m->cResult);
    ASSERT_EQ(R.size(), 4u);
    // Both rows of node 3 report its full reaction (−1000, 1000), whatever each row's own flags.
    // Node 2's row reports zeros.
    for (std::size_t r : {1u, 2u}) {
        EXPECT_EQ(R[r][0], 3);
        EXPECT_LT(RelErr(R[r][1], -1000), kTol);
        EXPECT_LT(RelErr(R[r][2], 1000), kTol);
    }
    EXPECT_EQ(R[3], (std::vector<double>{2, 0, 0}));
}

TEST_F(TrussAnalysis, ALoadOnABlockedDofCountsInItsReaction)
{
    Truss t = Example2D();
    // Node 3 is a support, so this load acts directly on blocked dofs and must appear in node 3's
    // reaction.
    t.loads.push_back({3, 250, -40});
    auto m = MakeModel(t);
    // The checks are on and self-weight is included, so the reference uses kWeightNmm. Row 2 of
    // the reactions is node 3.
    Calculate(*m, true);
    ASSERT_TRUE(m->bCalcul);
    const Reference ref = Solve(t, kWeightNmm);
    m->Reactions();
    const Rows R = Cells(*m->cResult);
    EXPECT_LT(RelErr(R[1][1], ref.reactions[1][0]), kTol);
    EXPECT_LT(RelErr(R[1][2], ref.reactions[1][1]), kTol);
}
