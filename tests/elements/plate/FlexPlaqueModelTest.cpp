// A new plate model, its table titles and formats, and its documents.
#include "PlateTestSupport.h"

#include "core/DocStream.h"

using namespace platetest;

namespace {

// Shared fixture: units are reset before each test, and ui records any message, so each test can
// require a silent run.
class PlateModel : public ::testing::Test {
protected:
    void SetUp() override { DefaultUnits(); }
    RecordingUi ui;
};

TEST_F(PlateModel, NewModelHoldsTheExample)
{
    auto m = Make();
    EXPECT_EQ(m->TypePb, 41);
    EXPECT_EQ(m->TitrePb, "Board flexion");
    EXPECT_EQ(m->NDIM, 3);
    EXPECT_EQ(m->NNEL, 4);
    EXPECT_EQ(m->NDLN, 3);
    EXPECT_EQ(m->NNTu, 4);
    EXPECT_EQ(m->NELTu, 1);
    EXPECT_EQ(m->NFEXTu, 2);
    EXPECT_EQ(m->NFREPu, 0);
    EXPECT_EQ(m->NREACu, 2);
    EXPECT_EQ(m->Young, 200000.0);
    EXPECT_EQ(m->section, 5.0);
    EXPECT_EQ(m->Densite, 7.8);
    EXPECT_EQ(m->poisson, 0.2);
    EXPECT_EQ(m->Pesanteur, 0.0);
    EXPECT_FALSE(m->bCalcul);
    EXPECT_FALSE(m->bModif);
    EXPECT_EQ(m->version, 250);
    EXPECT_EQ(m->ampli, 10.0);

    // The example is a 50 × 100 rectangle in the z = 0 plane, made of one element, with 50 in Fz
    // on nodes 4 and 2 and nodes 1 and 3 blocked on all three unknowns.
    EXPECT_EQ(Table(*m->cCORGu), (std::vector<std::vector<double>>{{0, 0, 0}, {0, 100, 0}, {50, 0, 0}, {50, 100, 0}}));
    EXPECT_EQ(Table(*m->cCONECu), (std::vector<std::vector<double>>{{1, 2, 3, 4}}));
    EXPECT_EQ(Table(*m->cFEXTu), (std::vector<std::vector<double>>{{4, 0, 0, 50}, {2, 0, 0, 50}}));
    EXPECT_EQ(Table(*m->cREACu), (std::vector<std::vector<double>>{{1, 1, 1, 1}, {3, 1, 1, 1}}));
    // The four user tables carry kind codes 1 to 4 and are editable, while the table of
    // distributed loads has code 0, three columns and no rows.
    const std::pair<cArray*, Int32> kinds[] = {{m->cCORGu.get(), 1}, {m->cCONECu.get(), 2}, {m->cFEXTu.get(), 3},
                                               {m->cREACu.get(), 4}};
    for (const auto& [t, quoi] : kinds) {
        EXPECT_EQ(t->quoi, quoi);
        EXPECT_TRUE(t->bEditable);
    }
    EXPECT_EQ(m->cFREPu->NbLignes, 0);
    EXPECT_EQ(m->cFREPu->NbColonnes, 3);
    EXPECT_EQ(m->cFREPu->quoi, 0);
    EXPECT_FALSE(m->cFREPu->bEditable);
    // The computation tables stay empty until a calculation fills them from the user tables.
    for (cArray* t : {m->cCORG.get(), m->cCONEC.get(), m->cFEXT.get(), m->cREAC.get()}) {
        EXPECT_EQ(t->NbLignes, 0);
        EXPECT_EQ(t->NbColonnes, 0);
    }
    EXPECT_EQ(m->cResult->NbLignes, 4);
    EXPECT_EQ(m->cResult->NbColonnes, 3);
    EXPECT_FALSE(m->cResult->bEditable);
    EXPECT_TRUE(m->cVEE);

    // The example must pass the checks without any message and then compute.
    EXPECT_TRUE(m->VerifData());
    EXPECT_TRUE(ui.log.empty());
    EXPECT_TRUE(Compute(*m));
}

// One combination of units and digit counts, applied after the model was built, together with the
// three expected column formats.
struct HeaderCase {
    const char* force;
    const char* length;
    Int32 ent, deci;
    const char* whole;   // index 0 of every table
    const char* number;  // node numbers and flags
    const char* value;   // coordinates and loads
};

class PlateHeaders : public ::testing::TestWithParam<HeaderCase> {
protected:
    RecordingUi ui;
};

TEST_P(PlateHeaders, TitlesFormatsAndWidthsFollowUnitsAndDigits)
{
    const HeaderCase& c = GetParam();
    DefaultUnits();
    auto m = Make();
    // Load cells are saved first so that a later check can show re-titling leaves the data and the
    // problem title untouched.
    const auto cells = Table(*m->cFEXTu);
    DefaultUnits(c.force, c.length, c.ent, c.deci);
    m->InitEntete();
    // Repeated calls must give the same titles, formats and widths.
    m->InitEntete();  // twice gives the same
    const std::string L = c.length, F = c.force;

    struct Col {
        cArray* t;
        Int32 j;
        std::string title;
        const char* format;
        Int32 width;
    };
    // Every column is 80 wide except the three support flag columns, which are 40. Only coordinate
    // and load titles carry a unit in brackets.
    const std::vector<Col> cols = {
        {m->cCORGu.get(), 0, "Nodes", c.whole, 80},
        {m->cCORGu.get(), 1, "x [" + L + "]", c.value, 80},
        {m->cCORGu.get(), 2, "y [" + L + "]", c.value, 80},
        {m->cCORGu.get(), 3, "z [" + L + "]", c.value, 80},
        {m->cCONECu.get(), 0, "Elements", c.whole, 80},
        {m->cCONECu.get(), 1, "Node 1", c.number, 80},
        {m->cCONECu.get(), 4, "Node 4", c.number, 80},
        {m->cFEXTu.get(), 0, "Pt Load", c.whole, 80},
        {m->cFEXTu.get(), 1, "Node", c.number, 80},
        {m->cFEXTu.get(), 2, "Rx [" + F + "]", c.value, 80},
        {m->cFEXTu.get(), 3, "Ry [" + F + "]", c.value, 80},
        {m->cFEXTu.get(), 4, "Fz [" + F + "]", c.value, 80},
        {m->cREACu.get(), 0, "Reactions", c.whole, 80},
        {m->cREACu.get(), 1, "Node", c.number, 80},
        {m->cREACu.get(), 2, "RMx", c.number, 40},
        {m->cREACu.get(), 3, "RMy", c.number, 40},
        {m->cREACu.get(), 4, "Rz", c.number, 40},
    };
    for (const auto& col : cols) {
        EXPECT_EQ(col.t->TitreCol[col.j], col.title);
        EXPECT_EQ(col.t->FormatCol[col.j], col.format) << col.title;
        EXPECT_EQ(col.t->largCol[col.j], col.width) << col.title;
    }
    EXPECT_EQ(m->TitrePb, "Board flexion");
    EXPECT_EQ(Table(*m->cFEXTu), cells);
    EXPECT_TRUE(ui.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    UnitsAndDigits, PlateHeaders,
    ::testing::Values(HeaderCase{"N", "mm", 8, 3, "08-######0", "12-##########0", "12-######0.000"},
                      HeaderCase{"lbf", "in", 8, 3, "08-######0", "12-##########0", "12-######0.000"},
                      HeaderCase{"N", "mm", 10, 2, "10-########0", "14-############0", "13-########0.00"},
                      HeaderCase{"N", "mm", 3, 3, "05-###0", "07-#####0", "09-###0.000"},
                      HeaderCase{"N", "mm", 8, 0, "08-######0", "12-##########0", "08-######0"}));

// A document whose tables have fewer columns than the plate uses.
TEST_F(PlateModel, HeadersStayInsideNarrowTables)
{
    auto m = Make();
    m->cCONECu->iArray(1, 2);
    m->cREACu->iArray(2, 1);
    m->InitEntete();
    // The connectivity table was cut to two node columns, so titles exist only for index 0 and two
    // nodes; none are written for nodes 3 and 4.
    EXPECT_EQ(m->cCONECu->TitreCol.size(), 3u);
    EXPECT_EQ(m->cCONECu->TitreCol[2], "Node 2");
    EXPECT_EQ(m->cREACu->TitreCol[1], "Node");
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(PlateModel, DocumentRoundTrip)
{
    auto m = Make();
    m->Young = 31000.0;
    m->poisson = 0.3;
    m->section = 0.25;
    m->Densite = 2.5;
    m->Pesanteur = 1.0;
    Grid g{{0, 2, 5}, {0, 1, 3}};
    // A 3 × 3 node grid with mirrored element numbering, one load and three supports, written
    // under ton and m.
    SetGrid(*m, g, Numbering::MirrorX, {{5, 0.5, -0.25, -12}}, {{1, 1, 1, 1}, {3, 0, 0, 1}, {7, 1, 0, 1}});
    DefaultUnits("ton", "m");
    m->InitEntete();
    DocStream out;
    ASSERT_TRUE(m->PutTo(out));

    // Units are changed before reading, so the checks below show that GetFrom restores the units
    // stored in the document.
    DefaultUnits("N", "mm");
    auto r = Make();
    // Read from the beginning wherever the stream stands.
    DocStream in(out.Bytes());
    in.SetPosition(17);
    ASSERT_TRUE(r->GetFrom(in));
    EXPECT_EQ(Module1::PrefUniteF, "ton");
    EXPECT_EQ(Module1::PrefUniteLg, "m");
    EXPECT_EQ(r->TypePb, 41);
    EXPECT_EQ(r->TitrePb, "Board flexion");
    EXPECT_EQ(r->Young, 31000.0);
    EXPECT_EQ(r->poisson, 0.3);
    EXPECT_EQ(r->section, 0.25);
    EXPECT_EQ(r->Densite, 2.5);
    EXPECT_EQ(r->Pesanteur, 1.0);
    // These counts follow from the grid: 3 × 3 nodes give 9 nodes and 2 × 2 cells give 4 elements.
    EXPECT_EQ(r->NNTu, 9);
    EXPECT_EQ(r->NELTu, 4);
    EXPECT_EQ(r->NFEXTu, 1);
    EXPECT_EQ(r->NREACu, 3);
    EXPECT_EQ(Table(*r->cCORGu), Table(*m->cCORGu));
    EXPECT_EQ(Table(*r->cCONECu), Table(*m->cCONECu));
    EXPECT_EQ(Table(*r->cFEXTu), Table(*m->cFEXTu));
    EXPECT_EQ(Table(*r->cREACu), Table(*m->cREACu));
    EXPECT_EQ(r->cCORGu->TitreCol[1], "x [m]");
    EXPECT_EQ(r->cFEXTu->TitreCol[4], "Fz [ton]");
    // A model that was just read is not marked as computed.
    EXPECT_FALSE(r->bCalcul);

    // What it writes again is what it read.
    DocStream again;
    ASSERT_TRUE(r->PutTo(again));
    // Writing what was read must reproduce the first document byte for byte.
    EXPECT_EQ(again.Bytes(), out.Bytes());
    EXPECT_TRUE(ui.log.empty());
}

} // namespace
