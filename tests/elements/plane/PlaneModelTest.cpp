// New plane models, their table heads and the document round trip.
#include "core/DocStream.h"
#include "support/RecordingUi.h"
#include "PlaneTestSupport.h"

#include <gtest/gtest.h>

using namespace planetest;

namespace {

// Fixture run once per law: the instantiation at the end supplies Kind::Stress and Kind::Strain,
// and each test reads its law through GetParam().
class PlaneModelTest : public ::testing::TestWithParam<Kind> {
protected:
    // Resets the unit preferences before each test. They are static state (the round trip reads
    // them back through Module1::PrefUniteF), so a unit change made by one test would otherwise
    // change the titles seen by the next.
    void SetUp() override { DefaultUnits(); }
    // Records what the model reports to the user. Tests end by requiring an empty log, so no step
    // may show a message or beep.
    RecordingUi ui;
};

// TitreCol holds one more entry than the table has data columns, because the first title heads the
// row labels. The size is asserted first so that the loop cannot index past either vector. Each
// title, format and width is then compared by its 0-based position.
void ExpectHeads(const cArray& t, const std::vector<std::string>& titles, const std::vector<std::string>& formats,
                 const std::vector<Int32>& widths)
{
    ASSERT_EQ(t.TitreCol.size(), titles.size());
    for (std::size_t j = 0; j < titles.size(); ++j) {
        EXPECT_EQ(t.TitreCol[j], titles[j]) << "column " << j;
        EXPECT_EQ(t.FormatCol[j], formats[j]) << "column " << j;
        EXPECT_EQ(t.largCol[j], widths[j]) << "column " << j;
    }
}

// Cells are read through the 1-based Get(i, j) and compared with rows[i-1][j-1]. The row count is
// asserted first, and each row's length is checked against NbColonnes, so a ragged expectation
// fails instead of being read out of range.
void ExpectCells(cArray& t, const std::vector<std::vector<double>>& rows)
{
    ASSERT_EQ(t.NbLignes, static_cast<Int32>(rows.size()));
    for (Int32 i = 1; i <= t.NbLignes; ++i) {
        const auto& row = rows[static_cast<std::size_t>(i - 1)];
        ASSERT_EQ(t.NbColonnes, static_cast<Int32>(row.size()));
        for (Int32 j = 1; j <= t.NbColonnes; ++j)
            EXPECT_EQ(t.Get(i, j), row[static_cast<std::size_t>(j - 1)]) << "cell " << i << "," << j;
    }
}

TEST_P(PlaneModelTest, NewModelHoldsTheExampleTriangle)
{
    const auto m = Make(GetParam());
    const bool stress = GetParam() == Kind::Stress;
    // The law decides the type code and the title: 31 for plane stress and 32 for plane strain.
    EXPECT_EQ(m->TypePb, stress ? 31 : 32);
    EXPECT_EQ(m->TitrePb, stress ? "Plane Stresses" : "Plane Deformations");
    EXPECT_EQ(m->NDIM, 2);
    EXPECT_EQ(m->NNEL, 3);
    EXPECT_EQ(m->NDLN, 2);
    EXPECT_EQ(m->NNTu, 3);
    EXPECT_EQ(m->NELTu, 1);
    EXPECT_EQ(m->NFEXTu, 1);
    EXPECT_EQ(m->NFREPu, 0);
    EXPECT_EQ(m->NREACu, 2);
    EXPECT_EQ(m->Young, 200000.0);
    EXPECT_EQ(m->section, 1.0);
    EXPECT_EQ(m->Densite, 7.8);
    EXPECT_EQ(m->poisson, 0.2);
    EXPECT_EQ(m->Pesanteur, 0.0);
    EXPECT_EQ(m->ampli, 10.0);
    EXPECT_FALSE(m->bCalcul);
    EXPECT_FALSE(m->bModif);

    // Suffix-u tables are the user's data. A new model holds three nodes, one triangle numbered
    // 1-3-2, a load of 1000 in x on node 3, and flags 1 1 on nodes 1 and 2.
    ExpectCells(*m->cCORGu, {{0, 0}, {0, 10}, {10, 5}});
    ExpectCells(*m->cCONECu, {{1, 3, 2}});
    ExpectCells(*m->cFEXTu, {{3, 1000, 0}});
    ExpectCells(*m->cREACu, {{1, 1, 1}, {2, 1, 1}});
    // The four editable tables must carry quoi 1 to 4 in this order. The post-increment checks the
    // first table against 1.
    Int32 kind = 1;
    for (const cArrayRef& t : {m->cCORGu, m->cCONECu, m->cFEXTu, m->cREACu}) {
        EXPECT_EQ(t->quoi, kind++);
        EXPECT_TRUE(t->bEditable);
    }
    // The distributed-load and result tables are built with their column counts, but they are not
    // editable and have quoi 0.
    EXPECT_EQ(m->cFREPu->NbLignes, 0);
    EXPECT_EQ(m->cFREPu->NbColonnes, 3);
    EXPECT_EQ(m->cFREPu->quoi, 0);
    EXPECT_FALSE(m->cFREPu->bEditable);
    EXPECT_EQ(m->cResult->NbLignes, 3);
    EXPECT_EQ(m->cResult->NbColonnes, 2);
    EXPECT_EQ(m->cResult->quoi, 0);
    EXPECT_FALSE(m->cResult->bEditable);
    // The working copies without the u suffix stay empty until a calculation fills them from the
    // user tables.
    for (const cArrayRef& t : {m->cCORG, m->cCONEC, m->cFEXT, m->cREAC})
        EXPECT_EQ(t->NbLignes, 0);
    // Only cD has its size fixed at construction. The other working matrices only have to exist.
    ASSERT_TRUE(m->cD);
    EXPECT_EQ(m->cD->NbLignes, 3);
    EXPECT_EQ(m->cD->NbColonnes, 3);
    for (const matriceRef& x : {m->cIVK, m->cVKE, m->cBT, m->cB, m->cVKG, m->cVKR, m->cUNO})
        ASSERT_TRUE(x);
    EXPECT_TRUE(ui.log.empty());
}

TEST_P(PlaneModelTest, TablesAreTitledForTheUnitsAndDigits)
{
    const auto m = Make(GetParam());
    // c is the row-label format, n the integer format for node numbers, and v the value format
    // under the default units.
    const std::string c = "08-######0", n = "12-##########0", v = "12-######0.000";
    ExpectHeads(*m->cCORGu, {"Nodes", "x [mm]", "y [mm]"}, {c, v, v}, {80, 80, 80});
    ExpectHeads(*m->cCONECu, {"Elements", "Node 1", "Node 2", "Node 3"}, {c, n, n, n}, {80, 80, 80, 80});
    ExpectHeads(*m->cFEXTu, {"Pt Load", "Node", "Fx [N]", "Fy [N]"}, {c, n, v, v}, {80, 80, 80, 80});
    ExpectHeads(*m->cREACu, {"Reactions", "Node", "Rx", "Ry"}, {c, n, n, n}, {80, 80, 40, 40});

    // Changing the units and digit settings alters only the value columns: c and n stay the same
    // in the checks that follow.
    DefaultUnits("ton", "m", 8, 2);
    // Titles are not rebuilt when the units change, so InitEntete has to be called again. The
    // cells keep their numbers.
    m->InitEntete();
    const std::string v2 = "11-######0.00";
    ExpectHeads(*m->cCORGu, {"Nodes", "x [m]", "y [m]"}, {c, v2, v2}, {80, 80, 80});
    ExpectHeads(*m->cFEXTu, {"Pt Load", "Node", "Fx [ton]", "Fy [ton]"}, {c, n, v2, v2}, {80, 80, 80, 80});
    ExpectCells(*m->cCORGu, {{0, 0}, {0, 10}, {10, 5}});

    // A table narrower than its heads keeps the columns it has.
    m->cCONECu->SupColonne(3);
    // After SupColonne(3) the connectivity table has two data columns, so the rebuilt heads stop
    // at "Node 2".
    m->InitEntete();
    ExpectHeads(*m->cCONECu, {"Elements", "Node 1", "Node 2"}, {c, n, n}, {80, 80, 80});
}

TEST_P(PlaneModelTest, DocumentRoundTripKeepsDataAndBringsItsUnits)
{
    const auto m = Make(GetParam());
    const Mesh mesh = Rectangle(12.0, 8.0, 3, 2, true);
    // The example data are replaced by a 12 × 8 rectangle with two point loads. Node 1 is blocked
    // in both directions and node 5 only in x.
    Load(*m, mesh, {{4, {10.0, -2.5}}, {12, {0.0, 7.25}}}, {{1, {1, 1}}, {5, {1, 0}}});
    m->Young = 71000.5;
    m->poisson = 0.33;
    m->section = 2.5;
    m->Densite = 2.7;
    m->Pesanteur = 1.0;
    // Each scalar is given a value different from its default, so a field that PutTo writes but
    // GetFrom skips fails its check.
    m->PrefVerifData = 0;
    m->ampli = 25.0;
    DefaultUnits("Kg", "cm");
    m->InitEntete();
    DocStream out;
    ASSERT_TRUE(m->PutTo(out));

    // The units are switched back to N/mm before reading. The Kg/cm titles checked after GetFrom
    // must therefore come from the document, not from the current settings.
    DefaultUnits("N", "mm");
    const auto back = Make(GetParam());
    DocStream in(out.Bytes());
    in.ReadInt32();  // the caller reads the type code to choose the class
    ASSERT_TRUE(back->GetFrom(in));
    EXPECT_EQ(Module1::PrefUniteF, "Kg");
    EXPECT_EQ(Module1::PrefUniteLg, "cm");
    EXPECT_EQ(back->TitrePb, m->TitrePb);
    EXPECT_EQ(back->cCORGu->TitreCol[1], "x [cm]");
    EXPECT_EQ(back->cFEXTu->TitreCol[2], "Fx [Kg]");
    EXPECT_EQ(back->NNTu, m->NNTu);
    EXPECT_EQ(back->NELTu, m->NELTu);
    EXPECT_EQ(back->NFEXTu, 2);
    EXPECT_EQ(back->NREACu, 2);
    EXPECT_EQ(back->Young, 71000.5);
    EXPECT_EQ(back->poisson, 0.33);
    EXPECT_EQ(back->section, 2.5);
    EXPECT_EQ(back->Densite, 2.7);
    EXPECT_EQ(back->Pesanteur, 1.0);
    EXPECT_EQ(back->PrefVerifData, 0);
    EXPECT_EQ(back->ampli, 25.0);
    EXPECT_FALSE(back->bCalcul);
    // Each pair of user tables must agree in size, quoi, editability and every cell.
    for (auto [a, b] : {std::pair{m->cCORGu, back->cCORGu}, {m->cCONECu, back->cCONECu},
                        {m->cFEXTu, back->cFEXTu}, {m->cREACu, back->cREACu}}) {
        ASSERT_EQ(a->NbLignes, b->NbLignes);
        ASSERT_EQ(a->NbColonnes, b->NbColonnes);
        EXPECT_EQ(a->quoi, b->quoi);
        EXPECT_EQ(a->bEditable, b->bEditable);
        for (Int32 i = 1; i <= a->NbLignes; ++i)
            for (Int32 j = 1; j <= a->NbColonnes; ++j)
                EXPECT_EQ(a->Get(i, j), b->Get(i, j));
    }
    EXPECT_TRUE(ui.log.empty());

    // The document computes as the original does.
    m->CalculSysteme();
    // Both models are computed and compared with exact equality, so the reloaded inputs must
    // reproduce the original displacements bit for bit.
    back->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    ASSERT_TRUE(back->bCalcul);
    for (Int32 n = 1; n <= m->NNT; ++n)
        for (Int32 d = 1; d <= 2; ++d)
            EXPECT_EQ(back->FindDeplacementU(n, d), m->FindDeplacementU(n, d));
}

// Tests are named after the law, not after an index.
INSTANTIATE_TEST_SUITE_P(Both, PlaneModelTest, ::testing::Values(Kind::Stress, Kind::Strain),
                         [](const auto& info) { return std::string(Name(info.param)); });

} // namespace
