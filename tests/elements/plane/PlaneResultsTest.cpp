// Result tables and element stresses of the example triangle, and results
// read after the data were edited.
#include "support/RecordingUi.h"
#include "PlaneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace planetest;

namespace {

// Results of the example triangle under one law: the x displacement of node 3, the element's sx,
// sy and von Mises stress, and the x and y reactions at nodes 1 and 2.
struct Expected {
    Kind kind;
    double dx3;
    double sx, sy, vm;
    double rx1, ry1, rx2, ry2;
};

// Plane strain: sz = nu (sx + sy) = 50, so von Mises is
// sqrt(((200 - 50)^2 + (50 - 50)^2 + (50 - 200)^2) / 2) = 150.
const Expected kExample[] = {
    {Kind::Stress, 0.0096, 200, 40, std::sqrt(33600.0), -500, -200, -500, 200},
    {Kind::Strain, 0.009, 200, 50, 150.0, -500, -250, -500, 250},
};

// Lets gtest print a parameter by its law name instead of by its raw bytes.
void PrintTo(const Expected& x, std::ostream* os) { *os << Name(x.kind); }

class PlaneResultsTest : public ::testing::TestWithParam<Expected> {
protected:
    // Every test starts from a computed example. ui.Clear() discards whatever the calculation
    // logged, so the final empty-log checks see only what the test itself triggers.
    void SetUp() override
    {
        DefaultUnits();
        m = Make(GetParam().kind);
        m->CalculSysteme();
        ASSERT_TRUE(m->bCalcul);
        ui.Clear();
    }
    RecordingUi ui;
    std::shared_ptr<PlaneModel> m;
};

// The tolerance is rel × |want|, but never less than rel itself, so an expected zero still gets a
// usable band.
void ExpectNear(double got, double want, double rel = 1e-12)
{
    EXPECT_NEAR(got, want, rel * std::max(1.0, std::fabs(want)));
}

TEST_P(PlaneResultsTest, ExampleTables)
{
    const Expected& x = GetParam();
    // Deplacements, Contraintes and Reactions all rewrite the same cResult, with quoi 11, 12 and
    // 13. t is a reference, so each block reads the current contents.
    cArray& t = *m->cResult;

    m->Deplacements();
    EXPECT_EQ(t.quoi, 11);
    ASSERT_EQ(t.NbLignes, 3);
    ASSERT_EQ(t.NbColonnes, 2);
    EXPECT_EQ(t.TitreCol, (std::vector<std::string>{"Displts", "dx [mm]", "dy [mm]"}));
    EXPECT_EQ(t.FormatCol, (std::vector<std::string>{"08-######0", "12-######0.000", "12-######0.000"}));
    EXPECT_EQ(t.largCol, (std::vector<Int32>{80, 80, 80}));
    // Nodes 1 and 2 are blocked, so their displacements must be exactly zero.
    for (Int32 n = 1; n <= 2; ++n)
        for (Int32 d = 1; d <= 2; ++d)
            EXPECT_EQ(t.Get(n, d), 0.0);
    ExpectNear(t.Get(3, 1), x.dx3, 1e-13);
    EXPECT_NEAR(t.Get(3, 2), 0.0, 1e-18);

    m->Contraintes();
    EXPECT_EQ(t.quoi, 12);
    ASSERT_EQ(t.NbLignes, 1);
    ASSERT_EQ(t.NbColonnes, 4);
    EXPECT_EQ(t.TitreCol, (std::vector<std::string>{"Stresses", "Cx [N/mm2]", "Cy [N/mm2]", "Cxy [N/mm2]",
                                                    "von Mises [N/mm2]"}));
    EXPECT_EQ(t.largCol, (std::vector<Int32>{80, 90, 90, 100, 130}));
    ExpectNear(t.Get(1, 1), x.sx);
    ExpectNear(t.Get(1, 2), x.sy);
    EXPECT_NEAR(t.Get(1, 3), 0.0, 1e-10);
    ExpectNear(t.Get(1, 4), x.vm);

    m->Reactions();
    EXPECT_EQ(t.quoi, 13);
    ASSERT_EQ(t.NbLignes, 2);
    ASSERT_EQ(t.NbColonnes, 3);
    EXPECT_EQ(t.TitreCol, (std::vector<std::string>{"Reactions", "Node", "Rx [N]", "Ry [N]"}));
    EXPECT_EQ(t.FormatCol,
              (std::vector<std::string>{"08-######0", "12-##########0", "12-######0.000", "12-######0.000"}));
    // Column 1 of the reaction table lists the supported node numbers in order.
    EXPECT_EQ(t.Get(1, 1), 1.0);
    EXPECT_EQ(t.Get(2, 1), 2.0);
    ExpectNear(t.Get(1, 2), x.rx1);
    ExpectNear(t.Get(1, 3), x.ry1);
    ExpectNear(t.Get(2, 2), x.rx2);
    ExpectNear(t.Get(2, 3), x.ry2);
    EXPECT_FALSE(t.bEditable);

    // The displacement table after the others keeps nothing of theirs.
    m->Deplacements();
    // Deplacements run again after Reactions must shrink the heads back to three and the rows back
    // to three.
    EXPECT_EQ(t.TitreCol.size(), 3u);
    EXPECT_EQ(t.NbLignes, 3);
    EXPECT_TRUE(ui.log.empty());
}

TEST_P(PlaneResultsTest, LoadOnABlockedNodeEntersOnlyItsReaction)
{
    const Expected& x = GetParam();
    // A downward load of 500 is added on node 1, which is blocked. NFEXTu is set by hand alongside
    // the table. Node 3's displacement does not change, and node 1's y reaction grows by 500;
    // under plane stress it goes from -200 to 300.
    Fill(*m->cFEXTu, {{3, 1000, 0}, {1, 0, -500}}, 3);
    m->NFEXTu = 2;
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    ExpectNear(m->FindDeplacementU(3, 1), x.dx3, 1e-13);
    m->Reactions();
    ExpectNear(m->cResult->Get(1, 3), x.ry1 + 500.0);
    ExpectNear(m->cResult->Get(2, 3), x.ry2);
}

TEST_P(PlaneResultsTest, ContElemWritesOnlyItsSlots)
{
    const Expected& x = GetParam();
    // The array is prefilled with 99 so that any slot ContElem writes becomes visible. Slots 0, 1
    // and 7 carry sx, sy and von Mises.
    std::array<double, 21> r;
    r.fill(99.0);
    m->ContElem(1, r.data());
    ExpectNear(r[0], x.sx);
    ExpectNear(r[1], x.sy);
    ExpectNear(r[7], x.vm);
    for (int s : {2, 4, 5, 6, 8, 12, 20})
        EXPECT_EQ(r[static_cast<std::size_t>(s)], 99.0) << "slot " << s;
}

// After the calculation the user adds a node and a triangle, then changes
// the material: the old results stay, the new items read as zero, and
// nothing beeps or comes out as NaN.
TEST_P(PlaneResultsTest, ResultsReadAfterEditingAreZeroOrOld)
{
    const Expected& x = GetParam();
    // A fourth node and a second triangle are added after the calculation, and the counts are
    // updated by hand without computing again.
    Fill(*m->cCORGu, {{0, 0}, {0, 10}, {10, 5}, {10, 15}}, 2);
    m->NNTu = 4;
    Fill(*m->cCONECu, {{1, 3, 2}, {2, 3, 4}}, 3);
    m->NELTu = 2;

    EXPECT_EQ(m->FindDeplacementU(4, 1), 0.0);
    EXPECT_EQ(m->FindDeplacementU(4, 2), 0.0);
    // Node 0 and direction 3 are out of range and read as zero.
    EXPECT_EQ(m->FindDeplacementU(0, 1), 0.0);
    EXPECT_EQ(m->FindDeplacementU(3, 3), 0.0);
    ExpectNear(m->FindDeplacementU(3, 1), x.dx3, 1e-13);
    std::array<double, 21> r;
    r.fill(7.0);
    // Triangle 2 has no computed displacements, so slots 0, 1, 3 and 7 become zero while slot 2
    // keeps its 7.
    m->ContElem(2, r.data());
    for (int s : {0, 1, 3, 7})
        EXPECT_EQ(r[static_cast<std::size_t>(s)], 0.0);
    EXPECT_EQ(r[2], 7.0);
    m->ContElem(-1, r.data());
    EXPECT_EQ(r[0], 0.0);
    // The result tables keep the computed sizes: 3 nodes and 1 element, not 4 and 2.
    m->Deplacements();
    EXPECT_EQ(m->cResult->NbLignes, 3);
    m->Contraintes();
    EXPECT_EQ(m->cResult->NbLignes, 1);

    // The stresses follow the material as it is now; the displacements do not.
    m->Young *= 2.0;
    // Stresses are recomputed from the stored displacements with the current D. Doubling Young
    // therefore doubles sx, for example from 200 to 400.
    m->ContElem(1, r.data());
    ExpectNear(r[0], 2.0 * x.sx);
    m->poisson = x.kind == Kind::Stress ? 1.0 : 0.5;  // a divisor of the law is zero
    m->ContElem(1, r.data());
    // With nu = 1 the term 1 − nu² is zero, and with nu = 0.5 the term 1 − 2nu is zero. Either way
    // the stresses read exactly zero, not infinite.
    for (int s : {0, 1, 3, 7})
        EXPECT_EQ(r[static_cast<std::size_t>(s)], 0.0);
    m->Contraintes();
    for (Int32 j = 1; j <= 4; ++j)
        EXPECT_FALSE(std::isnan(m->cResult->Get(1, j)));
    m->Reactions();
    // The reactions still come from the original calculation, so the material edits do not move
    // them.
    ExpectNear(m->cResult->Get(1, 2), x.rx1);
    EXPECT_TRUE(ui.log.empty());
}

INSTANTIATE_TEST_SUITE_P(Both, PlaneResultsTest, ::testing::ValuesIn(kExample),
                         [](const auto& info) { return std::string(Name(info.param.kind)); });

} // namespace
