// New frame models, their table presentation and the document round trip.
#include "BeamTestSupport.h"

#include "core/DocStream.h"

using namespace beamtest;

namespace {

struct ColumnWant {
    Int32 j;
    std::string title;
    Int32 width;
    std::string format;
};

// Compares only the columns listed in cols, so the tests can check a few columns of a wide table.
// Each lookup uses at(), so a column the table does not have throws, and the test fails instead of
// reading past the end. The table name and the column index go into the trace, which tells one
// failing column from another.
void ExpectColumns(cArray& t, const std::vector<ColumnWant>& cols, const std::string& table)
{
    for (const ColumnWant& c : cols) {
        SCOPED_TRACE(table + " column " + std::to_string(c.j));
        EXPECT_EQ(t.TitreCol.at(c.j), c.title);
        EXPECT_EQ(t.largCol.at(c.j), c.width);
        EXPECT_EQ(t.FormatCol.at(c.j), c.format);
    }
}

// Title of the zero-width node-mapping column: column 3 in 2-D and column 4 in 3-D. It is compared
// byte for byte.
const std::string kNodeMap = "N\xC2\xAC\xE2\x88\x9E noeud cCORG";
// Expected column formats shared by every table test. H is used for the index column and the
// hidden node column, and Nn for node numbers and moduli. V is used for coordinates, sections and
// fibre distances, and Mo for moments and, in 3-D, inertias.
const std::string H = "08-######0", Nn = "12-##########0", V = "12-######0.000", Mo = "16-##########0.000";

class BeamModel : public ::testing::Test {
protected:
    // Unit preferences are shared state that some tests change, so each test starts from the
    // default units, whose titles read mm and N.
    void SetUp() override { SetUnits(); }
    RecordingUi ui;
};

} // namespace

TEST_F(BeamModel, NewPlaneFrameHoldsTheExampleCantilever)
{
    Poutre2D m;
    m.iElemFin();
    EXPECT_EQ(m.TypePb, 22);
    EXPECT_EQ(m.TitrePb, "Beams 2D");
    EXPECT_EQ(m.NDIM, 2);
    // The counts below follow from these sizes: cVEE has NNEL*NDLN = 2*3 = 6 rows, and cResult has
    // one row per node and NDLN = 3 columns.
    EXPECT_EQ(m.NNEL, 2);
    EXPECT_EQ(m.NDLN, 3);
    EXPECT_EQ(m.version, 250);
    EXPECT_FALSE(m.bCalcul);
    EXPECT_EQ(m.Young, 1.0);
    EXPECT_EQ(m.section, 1.0);
    EXPECT_EQ(m.Densite, 7.8);
    EXPECT_EQ(m.poisson, 0.2);
    EXPECT_EQ(m.Pesanteur, 0.0);
    EXPECT_EQ(m.inertiez, 1.0);
    // Two nodes, one element, one point load, no distributed load and one support.
    EXPECT_EQ((std::vector<Int32>{m.NNTu, m.NELTu, m.NFEXTu, m.NFREPu, m.NREACu}),
              (std::vector<Int32>{2, 1, 1, 0, 1}));

    // Copies a table's 1-based cells into 0-based rows so that a whole table compares in one
    // expectation.
    const auto cells = [](cArray& t) {
        Rows c(static_cast<std::size_t>(t.NbLignes));
        for (Int32 i = 1; i <= t.NbLignes; ++i)
            for (Int32 j = 1; j <= t.NbColonnes; ++j)
                c[static_cast<std::size_t>(i - 1)].push_back(t.Get(i, j));
        return c;
    };
    EXPECT_EQ(cells(*m.cCORGu), (Rows{{0, 0, 0}, {1000, 0, 0}}));
    // Column 7 repeats the density 7.8, and column 8 stays 0 until a calculation fills it.
    EXPECT_EQ(cells(*m.cCONECu), (Rows{{1, 2, 200000, 400, 13333, 10, 7.8, 0}}));
    EXPECT_EQ(cells(*m.cFEXTu), (Rows{{2, 0, -100, 0}}));
    EXPECT_EQ(cells(*m.cREACu), (Rows{{1, 1, 1, 1}}));
    EXPECT_EQ(m.cFREPu->NbLignes, 0);
    EXPECT_EQ(m.cFREPu->NbColonnes, 4);

    // Each input table carries its own quoi code, 1 to 5 in this order, and is editable. cResult
    // has code 0 and cannot be edited.
    const std::vector<std::pair<cArray*, Int32>> kinds = {
        {m.cCORGu.get(), 1}, {m.cCONECu.get(), 2}, {m.cFEXTu.get(), 3}, {m.cREACu.get(), 4}, {m.cFREPu.get(), 5}};
    for (const auto& [t, quoi] : kinds) {
        EXPECT_EQ(t->quoi, quoi);
        EXPECT_TRUE(t->bEditable);
    }
    // The tables without the u suffix stay empty (0 rows, 0 columns) until the model is
    // calculated.
    for (cArray* t : {m.cCORG.get(), m.cCONEC.get(), m.cFEXT.get(), m.cREAC.get()})
        EXPECT_EQ(t->NbLignes + t->NbColonnes, 0);
    EXPECT_EQ(m.cResult->NbLignes, 2);
    EXPECT_EQ(m.cResult->NbColonnes, 3);
    EXPECT_EQ(m.cResult->quoi, 0);
    EXPECT_FALSE(m.cResult->bEditable);
    EXPECT_EQ(m.cVEE->NbLignes, 6);
    EXPECT_EQ(m.cVEE->NbColonnes, 1);
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(BeamModel, NewSpaceFrameHoldsTheExampleCantilever)
{
    Poutre3D m;
    m.iElemFin();
    EXPECT_EQ(m.TypePb, 23);
    EXPECT_EQ(m.TitrePb, "Beams 3D");
    EXPECT_EQ(m.NDIM, 3);
    EXPECT_EQ(m.NDLN, 6);
    const std::vector<double> elem = {1, 2, 200000, 80000, 400, 13333, 13333, 14, 10, 10, 7.8, 0, 0};
    for (Int32 j = 1; j <= 13; ++j)
        EXPECT_EQ(m.cCONECu->Get(1, j), elem[static_cast<std::size_t>(j - 1)]) << j;
    // The 3-D element row holds 13 values: the 11 data columns, the hidden mapping column and one
    // more hidden column.
    EXPECT_EQ(m.cCONECu->NbColonnes, 13);
    EXPECT_EQ(m.cCORGu->NbColonnes, 4);
    EXPECT_EQ(m.cCORGu->Get(2, 1), 1000.0);
    for (Int32 j = 1; j <= 7; ++j)
        EXPECT_EQ(m.cFEXTu->Get(1, j), (std::vector<double>{2, 0, -10, -10, 0, 0, 0}[static_cast<std::size_t>(j - 1)]));
    for (Int32 j = 1; j <= 7; ++j)
        EXPECT_EQ(m.cREACu->Get(1, j), 1.0);
    EXPECT_EQ(m.cFREPu->NbColonnes, 7);
    EXPECT_EQ(m.cResult->NbColonnes, 6);
    // In 3-D, 2 nodes * 6 degrees of freedom gives 12 rows.
    EXPECT_EQ(m.cVEE->NbLignes, 12);
}

TEST_F(BeamModel, PlaneTablesAreTitledForTheUnits)
{
    Poutre2D m;
    m.iElemFin();
    ExpectColumns(*m.cCORGu, {{0, "Nodes", 80, H}, {1, "x [mm]", 80, V}, {2, "y [mm]", 80, V}, {3, kNodeMap, 0, H}},
                  "nodes");
    ExpectColumns(*m.cCONECu,
                  {{0, "Elements", 80, H},
                   {1, "Node 1", 80, Nn},
                   {2, "Node 2", 80, Nn},
                   {3, "Young [N/mm2]", 110, Nn},
                   {4, "Section [mm2]", 105, V},
                   {5, " Inertia to w [mm4]", 110, Nn},
                   {6, "Ext. fibre/v [mm]", 115, V},
                   {7, "SpecG", 80, V},
                   {8, "1er elem", 0, Nn}},
                  "elements");
    ExpectColumns(*m.cFEXTu,
                  {{0, "Pt Load", 80, H}, {1, "Node", 80, Nn}, {2, "Fx [N]", 80, V}, {3, "Fy [N]", 80, V},
                   {4, "Mz [N.mm]", 80, Mo}},
                  "loads");
    ExpectColumns(*m.cFREPu,
                  {{0, "Repart. L.", 80, H}, {1, "Elements", 80, Nn}, {2, "Fx [N/mm]", 80, V}, {3, "Fy [N/mm]", 80, V},
                   {4, "", 0, ""}},
                  "distributed");
    ExpectColumns(*m.cREACu,
                  {{0, "Reactions", 80, H}, {1, "Node", 80, Nn}, {2, "Rx", 40, Nn}, {3, "Ry", 40, Nn},
                   {4, "RMz", 40, Nn}},
                  "supports");
    // The literal above holds multi-byte characters, so its size is 18 bytes rather than a count
    // of visible characters.
    EXPECT_EQ(kNodeMap.size(), 18u);
}

TEST_F(BeamModel, SpaceTablesAreTitledForTheUnits)
{
    // Switching units changes both the bracketed unit and the column widths: the Young title
    // widens to 120 under ton and m.
    SetUnits("ton", "m");
    Poutre3D m;
    m.iElemFin();
    ExpectColumns(*m.cCORGu, {{3, "z [m]", 80, V}, {4, kNodeMap, 0, H}}, "nodes");
    ExpectColumns(*m.cCONECu,
                  {{3, "Young [ton/m2]", 120, Nn},
                   {4, "G modulus [ton/m2]", 130, Nn},
                   {5, "Section [m2]", 100, V},
                   {6, " Inertia to v [m4]", 115, Mo},
                   {7, " Inertia to w [m4]", 115, Mo},
                   {8, "Ext. fibre/u [m]", 110, V},
                   {9, "Ext. fibre/v [m]", 110, V},
                   {10, "Ext. fibre/w [m]", 110, V},
                   {11, "SpecG", 80, V},
                   {12, "1er elem", 0, Nn},
                   {13, "", 0, ""}},
                  "elements");
    ExpectColumns(*m.cFEXTu,
                  {{4, "Fz [ton]", 80, V}, {5, "Mx", 80, Mo}, {6, "My", 80, Mo}, {7, "Mz", 80, Mo}}, "loads");
    ExpectColumns(*m.cFREPu, {{4, "Fz [ton/m]", 80, V}, {5, "", 0, ""}, {7, "", 0, ""}}, "distributed");
    ExpectColumns(*m.cREACu, {{2, "Rx", 40, H}, {5, "RMx", 40, H}, {7, "RMz", 40, H}}, "supports");
}

TEST_F(BeamModel, TitlesFollowDigitsAndNeverWriteOutsideATable)
{
    Poutre2D m;
    m.iElemFin();
    // With no length unit, titles keep empty brackets, so "x []" and "Section [2]" appear.
    Module1::prefNbDigitEntier = 3;
    Module1::PrefUniteLg = "";
    // A table narrower than its titles: the missing columns are not written.
    m.cCONECu->iArray(1, 5);
    m.InitEntete();
    EXPECT_EQ(m.cCORGu->TitreCol[1], "x []");
    EXPECT_EQ(m.cCORGu->FormatCol[1].substr(0, 2), "09");  // (3, 3) counts as (5, 3)
    EXPECT_EQ(m.cCONECu->FormatCol[1].substr(0, 2), "07");  // (7, 0)
    EXPECT_EQ(m.cCONECu->TitreCol.size(), 6u);
    EXPECT_EQ(m.cCONECu->TitreCol[4], "Section [2]");
}

namespace {

template <class M>
DocStream Saved(M& m)
{
    // PutTo must succeed, because every caller reads the stream back.
    DocStream s;
    EXPECT_TRUE(m.PutTo(s));
    return s;
}

} // namespace

TEST_F(BeamModel, RoundTripKeepsTheHiddenColumns)
{
    // A calculated 3-D model: both mapping columns hold values, and the
    // untouched 13th column carries a value of its own.
    Frame f;
    f.nodes = {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 800}};
    // The first element's 13th value, 42.5, has no other use than to show that the hidden column
    // survives saving and reading.
    f.elements = {{1, 2, 2e5, 8e4, 400, 1e4, 2e4, 14, 10, 10, 7.8, 0, 42.5}, {2, 3, 2e5, 8e4, 400, 1e4, 2e4, 14, 10, 10, 7.8}};
    f.loads = {{3, 0, -10, 0, 0, 0, 0}};
    f.supports = {{1, 1, 1, 1, 1, 1, 1}};
    f.distributed = {{2, 0, -0.5, 0}};
    // Solving fills the mapping column 12 of both elements, which the two assertions below require
    // before the round trip.
    auto m = Solve<Poutre3D>(f);
    ASSERT_EQ(m->cCONECu->Get(1, 12), 1.0);
    ASSERT_EQ(m->cCONECu->Get(2, 12), -2.0);
    m->cCONECu->largCol[3] = 999;  // replaced by the reader's InitEntete

    DocStream s(Saved(*m).Bytes());
    // The stream starts with the model's type code. The class is chosen from it, so GetFrom
    // expects the stream to be past it.
    s.ReadInt32();  // as the application does to choose the class
    Poutre3D r;
    r.iElemFin();
    ASSERT_TRUE(r.GetFrom(s));
    // Results are not read back, so the model counts as uncalculated and must be solved again
    // before its displacements can be compared.
    EXPECT_FALSE(r.bCalcul);
    EXPECT_EQ(r.NFREPu, 1);
    for (Int32 i = 1; i <= 3; ++i)
        for (Int32 j = 1; j <= 4; ++j)
            EXPECT_EQ(r.cCORGu->Get(i, j), m->cCORGu->Get(i, j)) << i << "," << j;
    for (Int32 i = 1; i <= 2; ++i)
        for (Int32 j = 1; j <= 13; ++j)
            EXPECT_EQ(r.cCONECu->Get(i, j), m->cCONECu->Get(i, j)) << i << "," << j;
    EXPECT_EQ(r.cCONECu->Get(1, 13), 42.5);
    // The width of 999 written before saving is gone: InitEntete on reading sets the width again.
    EXPECT_EQ(r.cCONECu->largCol[3], 120);
    EXPECT_EQ(r.cCONECu->largCol[12], 0);
    EXPECT_EQ(r.cCONECu->largCol[13], 0);
    EXPECT_EQ(r.cCORGu->TitreCol[4], kNodeMap);
    EXPECT_EQ(r.cFREPu->quoi, 5);
    EXPECT_EQ(r.cFREPu->Get(1, 3), -0.5);
    EXPECT_EQ(r.cVEE->NbLignes, 12);
    // A model read back calculates to the same solution.
    r.CalculSysteme();
    ASSERT_TRUE(r.bCalcul);
    EXPECT_EQ(r.FindDeplacementU(3, 2), m->FindDeplacementU(3, 2));
}

TEST_F(BeamModel, ReadingTakesTheDocumentUnitsIntoTheTitles)
{
    Poutre2D m;
    m.iElemFin();
    // The document is saved under ton and m, and the units are then put back to N and mm. Titles
    // after reading must show the document's units, not the current ones.
    SetUnits("ton", "m");
    DocStream s = Saved(m);
    SetUnits("N", "mm");
    Poutre2D r;
    r.iElemFin();
    // The position is left mid-stream on purpose, so this reads correctly only if GetFrom moves
    // the stream itself.
    s.SetPosition(s.Length() / 2);  // the reader rewinds
    ASSERT_TRUE(r.GetFrom(s));
    EXPECT_EQ(r.cCORGu->TitreCol[1], "x [m]");
    EXPECT_EQ(r.cCONECu->TitreCol[3], "Young [ton/m2]");
}

// A document older than version 200 holds no distributed loads: the model
// gets the empty table a new model has, which the user can fill.
TEST_F(BeamModel, DocumentOlderThan200GetsAnEditableDistributedLoadTable)
{
    for (const bool space : {false, true}) {
        SCOPED_TRACE(space ? "3-D" : "2-D");
        std::shared_ptr<ElemFin> m = space ? std::shared_ptr<ElemFin>(std::make_shared<Poutre3D>())
                                           : std::shared_ptr<ElemFin>(std::make_shared<Poutre2D>());
        m->iElemFin();
        // Before version 250 the 3-D element table had a column 6 that the
        // reader removes.
        if (space)
            m->cCONECu->AddColonne(6);
        DocStream full = Saved(*m);
        DocStream frep, reac;
        m->cFREPu->PutTo(frep);
        m->cREACu->PutTo(reac);

        std::vector<std::uint8_t> b = full.Bytes();
        // The distributed-load table ends this many bytes before the end of the document: the
        // support table, two more bytes and the two unit strings.
        const std::size_t tail = reac.Length() + 2 + Module1::PrefUniteLg.size() + Module1::PrefUniteF.size();
        const std::size_t frepEnd = b.size() - tail;
        // This end-relative cut must come before the cut at byte 112. Removing those four bytes
        // first would shift frepEnd by four.
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(frepEnd - frep.Length()),
                b.begin() + static_cast<std::ptrdiff_t>(frepEnd));
        b.erase(b.begin() + 112, b.begin() + 116);  // the distributed-load count
        // Bytes 4 to 7 hold the version. Zeroing the first three and writing 199 last makes
        // versionfile read 199.
        b[4] = 0;
        b[5] = 0;
        b[6] = 0;
        b[7] = 199;

        DocStream old(b);
        std::shared_ptr<ElemFin> r = space ? std::shared_ptr<ElemFin>(std::make_shared<Poutre3D>())
                                           : std::shared_ptr<ElemFin>(std::make_shared<Poutre2D>());
        r->iElemFin();
        ASSERT_TRUE(r->GetFrom(old));
        EXPECT_EQ(r->versionfile, 199);
        EXPECT_EQ(r->NFREPu, 0);
        EXPECT_EQ(r->cFREPu->NbLignes, 0);
        // A new model's empty distributed-load table has NDLN+1 columns: 4 in 2-D and 7 in 3-D.
        EXPECT_EQ(r->cFREPu->NbColonnes, r->NDLN + 1);
        EXPECT_EQ(r->cFREPu->quoi, 5);
        EXPECT_TRUE(r->cFREPu->bEditable);
        EXPECT_EQ(r->cFREPu->TitreCol[2], "Fx [N/mm]");
        EXPECT_EQ(r->cCONECu->NbColonnes, space ? 13 : 8);
        EXPECT_EQ(r->cCONECu->Get(1, 6), m->cCONECu->Get(1, space ? 7 : 6));
    }
    // Reading the old document, in both dimensions, must not send any message to the user.
    EXPECT_TRUE(ui.Messages().empty());
}
