// Calculation tables with self-weight, system sizes and the two truss checks.
#include "TrussTestSupport.h"

#include "support/RecordingUi.h"

using namespace trusstest;

namespace {

// Fixture for the table-building and check tests; ui records every beep and message the model
// sends, so a test can require silence or an exact refusal.
class TrussTables : public ::testing::Test {
protected:
    // Resets the units before each test, so the units changed by the self-weight tests do not
    // reach the next one.
    void SetUp() override { SetUnits(); }
    RecordingUi ui;
};

} // namespace

TEST_F(TrussTables, WithoutSelfWeightTheCalculationTablesCopyTheUserTables)
{
    Barre2D m;
    m.iElemFin();
    m.section = 3.5;
    m.Densite = 1.5;
    // With Pesanteur still 0, ConstDonnees copies each user table unchanged into its calculation
    // twin and takes the counts from them: 3 nodes, 3 bars, 1 load and 2 supports. The section and
    // Densite set just before are left alone.
    m.ConstDonnees();
    EXPECT_EQ(m.NNT, 3);
    EXPECT_EQ(m.NELT, 3);
    EXPECT_EQ(m.NFEXT, 1);
    EXPECT_EQ(m.NREAC, 2);
    EXPECT_EQ(Cells(*m.cCORG), Cells(*m.cCORGu));
    EXPECT_EQ(Cells(*m.cCONEC), Cells(*m.cCONECu));
    EXPECT_EQ(Cells(*m.cFEXT), Cells(*m.cFEXTu));
    EXPECT_EQ(Cells(*m.cREAC), Cells(*m.cREACu));
    EXPECT_EQ(m.cCONEC->TitreCol, m.cCONECu->TitreCol);
    EXPECT_EQ(m.cCONEC->quoi, 2);
    EXPECT_EQ(m.section, 3.5);
    EXPECT_EQ(m.Densite, 1.5);
}

TEST_F(TrussTables, SelfWeightLoadsHalfOfEachBarOnEachEnd)
{
    // Metres here, so the lengths and sections below give volumes in cubic metres.
    SetUnits("N", "m");
    // Node 2 carries a user load; nodes 1 and 3 get rows appended, node 1's first.
    Truss t{2,
            {{0, 0}, {2, 0}, {2, 2}},
            {{1, 2, 1e6, 0.5, 1}, {2, 3, 1e6, 0.25, 2}, {3, 1, 1e6, 0.1, 3}},
            {{2, 10, -1000}},
            {{1, 1, 1}, {3, 1, 0}}};
    auto m = MakeModel(t);
    // A non-zero Pesanteur makes ConstDonnees add each bar's weight to the loads.
    m->Pesanteur = 1.0;
    m->ConstDonnees();
    // Bar 1: 2 x 0.5 x 1 m3 -> 9810 N; bar 2: 2 x 0.25 x 2 -> 9810 N; bar 3: sqrt(8) x 0.1 x 3.
    const double w3 = std::sqrt(8.0) * 0.1 * 3 * 9810;
    EXPECT_EQ(m->NFEXT, 3);
    const Rows f = Cells(*m->cFEXT);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0][0], 2);
    EXPECT_EQ(f[0][1], 10);
    // Node 2 ends bars 1 and 2, so it gains half of each, 4905 N twice, on top of its own -1000 in
    // y.
    EXPECT_DOUBLE_EQ(f[0][2], -1000 - 4905 - 4905);
    EXPECT_EQ(f[1][0], 1);
    // Node 1 ends bars 1 and 3, and node 3 ends bars 2 and 3; neither had a load row, so each gets
    // a new one.
    EXPECT_DOUBLE_EQ(f[1][2], -4905 - w3 / 2);
    EXPECT_EQ(f[2][0], 3);
    EXPECT_DOUBLE_EQ(f[2][2], -4905 - w3 / 2);
    // Weight acts only on the second component, so the x force of an appended row is 0.
    EXPECT_EQ(f[1][1], 0.0);
    // The user table keeps what the user typed; section and SpecG hold the last bar's.
    EXPECT_EQ(Cells(*m->cFEXTu), t.loads);
    EXPECT_EQ(m->section, 0.1);
    EXPECT_EQ(m->Densite, 3);

    // In millimetres the same numbers weigh 1000^3 times less.
    SetUnits("N", "mm");
    m->ConstDonnees();
    // Read in millimetres, bar 1 is 1 mm3 instead of 1 m3, so node 2's two halves sum to 9810e-9
    // N. It also shows that a second ConstDonnees starts again from the user tables rather than
    // adding to the loads of the first pass.
    EXPECT_DOUBLE_EQ(Cells(*m->cFEXT)[0][2], -1000 - 9810e-9);
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(TrussTables, SelfWeightInA3DTrussActsAlongMinusY)
{
    SetUnits("N", "m");
    Truss t{3, {{0, 0, 0}, {0, 0, 2}}, {{1, 2, 1e6, 0.5, 1}}, {}, {{1, 1, 1, 1}}};
    auto m = MakeModel(t);
    m->Pesanteur = 1.0;
    m->ConstDonnees();
    // The one bar along z is 2 x 0.5 x 1 = 1 m3, or 9810 N. Each end gets -4905 in the y column,
    // and the z column stays 0.
    EXPECT_EQ(Cells(*m->cFEXT), (Rows{{1, 0, -4905, 0}, {2, 0, -4905, 0}}));
}

TEST_F(TrussTables, MatricesAreSizedByTheOneBlockedRule)
{
    // Node 1 blocked in x twice over, node 3 by a flag of 2 (not a block),
    // node 9 does not exist.
    Truss t{2,
            {{0, 0}, {1, 0}, {0, 1}},
            {{1, 2, 1, 1, 0}, {2, 3, 1, 1, 0}, {3, 1, 1, 1, 0}},
            {},
            {{1, 1, 0}, {1, 1, 1}, {3, 2, 1}, {9, 1, 1}}};
    auto m = MakeModel(t);
    // A dof counts as blocked once, however many support rows block it; a flag of 2 does not
    // block, and the row for node 9 is skipped.
    ASSERT_TRUE(m->DimMatCalcul());
    // Blocked: (1, x), (1, y), (3, y): 3 of 6.
    EXPECT_EQ(m->cIVK->NbLignes, 6);
    EXPECT_EQ(m->cVKG->NbLignes, 3);
    EXPECT_EQ(m->cVKG->NbColonnes, 4);
    EXPECT_EQ(m->cVKR->NbLignes, 3);
    EXPECT_EQ(m->cVKR->NbColonnes, 3);
    EXPECT_EQ(m->cUNO->NbLignes, 3);
    // The element tables have one row or column per dof of a bar, 2 nodes x 2.
    EXPECT_EQ(m->cVKE->NbLignes, 4);
    EXPECT_EQ(m->cB->NbColonnes, 4);
    EXPECT_EQ(m->cBT->NbColonnes, 4);
    EXPECT_EQ(m->cVEE->NbLignes, 4);

    // The deformability check counts the same three: 3 bars + 3 = 6 passes.
    EXPECT_TRUE(m->VerifDDL());
    m->cREACu->Put(2, 3, 0.0);  // node 1 y was blocked only here
    // With node 1's y free again there are 3 bars + 2 blocks = 5 for 6 dofs, so the check refuses.
    EXPECT_FALSE(m->VerifDDL());
    // Messages gives only the text of each message, without the beep.
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"The structure is deformable."});
}

TEST_F(TrussTables, DeformabilityCheckCountsBarsBlocksAndNodes)
{
    struct Case {
        const char* name;
        Truss t;
        bool ok;
    };
    Truss oneBar{2, {{0, 0}, {1, 0}}, {{1, 2, 1, 1, 0}}, {}, {{1, 1, 1}}};
    Truss ex2NoFlag = Example2D();
    // Column 1 of a support row is the x flag, so node 1 loses its x block: 3 + 2 < 6.
    ex2NoFlag.supports[0][1] = 0;
    Truss ex3NoFlag = Example3D();
    // Clears the z flag of the third support row, so the count falls below 3 x 4.
    ex3NoFlag.supports[2][3] = 0;
    const Case cases[] = {
        {"2-D example: 3 + 3 = 2 x 3", Example2D(), true},
        {"3-D example: 3 + 9 = 3 x 4", Example3D(), true},
        {"2-D example less a block", ex2NoFlag, false},
        {"3-D example less a block", ex3NoFlag, false},
        {"one bar, one node pinned: 1 + 2 < 4", oneBar, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log keeps one case's messages out of the next.
        ui.Clear();
        auto m = MakeModel(c.t);
        EXPECT_EQ(m->VerifDDL(), c.ok);
        // A refusal logs a beep and then the message, in that order.
        const std::vector<std::string> refused{"beep", "message:The structure is deformable."};
        EXPECT_EQ(ui.log, c.ok ? std::vector<std::string>() : refused);
    }
}

TEST_F(TrussTables, CharacteristicsCheckNamesTheFirstBarWithAZero)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Int32, Int32>> zeros;  // (element, column)
        // Number of the bar named in the message.
        int reported;                                // 0: passes
    };
    const Case cases[] = {
        {"sections of 2 and 5 zero", {{2, 4}, {5, 4}}, 2},
        {"modulus of 1 zero", {{1, 3}}, 1},
        {"specific gravity plays no part", {{3, 5}}, 0},
        {"a negative section passes", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Clear();
        Truss t{2, {{0, 0}, {1, 0}, {0, 1}}, {}, {}, {}};
        for (int e = 0; e < 5; ++e)
            t.bars.push_back({1, 2, 200000, e == 3 ? -12.0 : 12.0, 7.8});
        auto m = MakeModel(t);
        // Columns of cCONECu: 3 is the modulus, 4 the section, 5 the specific gravity.
        for (const auto& [e, col] : c.zeros)
            m->cCONECu->Put(e, col, 0.0);
        // VerifCarac stops at the first bar with a zero modulus or section, so with bars 2 and 5
        // zeroed only 2 is named.
        EXPECT_EQ(m->VerifCarac(), c.reported == 0);
        if (c.reported)
            EXPECT_EQ(ui.log, (std::vector<std::string>{
                                  "beep", "message:One of elem characteristic is incorrect.: " +
                                              std::to_string(c.reported)}));
        else
            EXPECT_TRUE(ui.log.empty());
    }
}
