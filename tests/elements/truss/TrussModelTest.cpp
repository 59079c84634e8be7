// New truss models: example tables, titles, widths and formats, documents.
#include "TrussTestSupport.h"

#include "core/DocStream.h"
#include "support/RecordingUi.h"

#include <bit>
#include <cstdint>

using namespace trusstest;

namespace {

// Fixture that resets the units and records anything the model reports.
class TrussModel : public ::testing::Test {
protected:
    void SetUp() override { SetUnits(); }
    RecordingUi ui;
};

// One column as a table stores it, spread over TitreCol, largCol and FormatCol.
struct Column {
    std::string title;
    Int32 width;
    std::string format;
};
using Columns = std::vector<Column>;

// Walks the titles; at() throws if the width or format vector is shorter, so a mismatch fails the
// test instead of reading past the end.
Columns ColumnsOf(const cArray& t)
{
    Columns c;
    for (std::size_t j = 0; j < t.TitreCol.size(); ++j)
        c.push_back({t.TitreCol[j], t.largCol.at(j), t.FormatCol.at(j)});
    return c;
}

// Lets EXPECT_EQ compare whole column lists.
bool operator==(const Column& a, const Column& b)
{
    return a.title == b.title && a.width == b.width && a.format == b.format;
}

// Lets gtest print a column when a comparison fails.
void PrintTo(const Column& c, std::ostream* os) { *os << "{" << c.title << ", " << c.width << ", " << c.format << "}"; }

// MadeFormatCol for 8 and 3 digits: (8, 0), (12, 0) and (8, 3).
const std::string F80 = "08-######0";
const std::string F120 = "12-##########0";
const std::string F83 = "12-######0.000";

} // namespace

TEST_F(TrussModel, NewModelsHoldTheExampleStructures)
{
    struct Case {
        std::shared_ptr<ElemFin> model;
        Truss example;
        Int32 type;
        std::string title;
        Int32 ndim, ndln;
    };
    // Type codes 12 and 13 tell the two models apart; 13 is also the first number of a 3-D
    // document.
    const Case cases[] = {
        {std::make_shared<Barre2D>(), Example2D(), 12, "Bars 2D", 2, 2},
        {std::make_shared<Barre3D>(), Example3D(), 13, "Bars 3D", 3, 3},
    };
    for (const auto& c : cases) {
        ElemFin& m = *c.model;
        // iElemFin sets the problem, the default material, the example tables and empty
        // calculation tables.
        m.iElemFin();
        SCOPED_TRACE(c.title);
        EXPECT_EQ(m.TypePb, c.type);
        EXPECT_EQ(m.TitrePb, c.title);
        EXPECT_EQ(m.NDIM, c.ndim);
        EXPECT_EQ(m.NNEL, 2);
        EXPECT_EQ(m.NDLN, c.ndln);
        EXPECT_FALSE(m.bCalcul);
        EXPECT_FALSE(m.bModif);
        EXPECT_EQ(m.version, 250);
        EXPECT_EQ(m.ampli, 10.0);
        EXPECT_EQ(m.Pesanteur, 0.0);
        EXPECT_EQ(m.Young, 200000.0);
        EXPECT_EQ(m.section, 12.0);
        EXPECT_EQ(m.Densite, 7.8);
        EXPECT_EQ(m.poisson, 0.2);

        EXPECT_EQ(Cells(*m.cCORGu), c.example.nodes);
        EXPECT_EQ(Cells(*m.cCONECu), c.example.bars);
        EXPECT_EQ(Cells(*m.cFEXTu), c.example.loads);
        EXPECT_EQ(Cells(*m.cREACu), c.example.supports);
        EXPECT_EQ(m.NNTu, m.cCORGu->NbLignes);
        EXPECT_EQ(m.NELTu, 3);
        EXPECT_EQ(m.NFEXTu, 1);
        EXPECT_EQ(m.NFREPu, 0);
        EXPECT_EQ(m.NREACu, m.cREACu->NbLignes);

        // quoi tells the four user tables apart: 1 nodes, 2 bars, 3 loads, 4 supports. All four
        // are editable.
        const std::pair<cArray*, Int32> kinds[] = {{m.cCORGu.get(), 1}, {m.cCONECu.get(), 2},
                                                   {m.cFEXTu.get(), 3}, {m.cREACu.get(), 4}};
        for (const auto& [t, quoi] : kinds) {
            EXPECT_EQ(t->quoi, quoi);
            EXPECT_TRUE(t->bEditable);
        }
        // cFREPu stays empty, with 3 columns and quoi 0, and is not editable.
        EXPECT_EQ(m.cFREPu->NbLignes, 0);
        EXPECT_EQ(m.cFREPu->NbColonnes, 3);
        EXPECT_EQ(m.cFREPu->quoi, 0);
        EXPECT_FALSE(m.cFREPu->bEditable);

        // cResult starts with one row per node and one column per dof.
        EXPECT_EQ(m.cResult->NbLignes, m.NNTu);
        EXPECT_EQ(m.cResult->NbColonnes, c.ndln);
        EXPECT_EQ(m.cResult->quoi, 0);
        EXPECT_FALSE(m.cResult->bEditable);

        // The calculation tables stay empty until ConstDonnees fills them.
        EXPECT_EQ(m.NNT, 0);
        EXPECT_EQ(m.NELT, 0);
        EXPECT_EQ(m.NFEXT, 0);
        EXPECT_EQ(m.NREAC, 0);
        for (cArray* t : {m.cCORG.get(), m.cCONEC.get(), m.cFEXT.get(), m.cREAC.get()}) {
            EXPECT_EQ(t->NbLignes, 0);
            EXPECT_EQ(t->NbColonnes, 0);
        }
        // cVEE has one row per dof of a bar, 2 x NDLN.
        EXPECT_EQ(m.cVEE->NbLignes, 2 * c.ndln);
        EXPECT_EQ(m.cVEE->NbColonnes, 1);
        for (const auto& mat : {m.cIVK, m.cVKE, m.cBT, m.cB, m.cVKG, m.cVKR, m.cUNO})
            EXPECT_NE(mat, nullptr);
    }
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(TrussModel, TablesAreTitledForTheUnitsAndDigits)
{
    Barre2D b2;
    b2.iElemFin();
    Barre3D b3;
    b3.iElemFin();

    // Each table's first title belongs to the row-number column. The modulus and section columns
    // are wider, at 110 and 100, and the support flags narrower, at 40.
    const Columns bars = {{"Elements", 80, F80},      {"Node 1", 80, F120},        {"Node 2", 80, F120},
                          {"Young [N/mm2]", 110, F120}, {"Section [mm2]", 100, F83}, {"SpecG", 80, F83}};
    const Columns nodes2 = {{"Nodes", 80, F80}, {"x [mm]", 80, F83}, {"y [mm]", 80, F83}};
    const Columns loads2 = {{"Pt Load", 80, F80}, {"Node", 80, F120}, {"Fx [N]", 80, F83}, {"Fy [N]", 80, F83}};
    const Columns supports2 = {{"Reactions", 80, F80}, {"Node", 80, F120}, {"Rx", 40, F120}, {"Ry", 40, F120}};
    // A 3-D table adds only its z column to each 2-D one; the bar table is the same in both.
    Columns nodes3 = nodes2, loads3 = loads2, supports3 = supports2;
    nodes3.push_back({"z [mm]", 80, F83});
    loads3.push_back({"Fz [N]", 80, F83});
    supports3.push_back({"Rz", 40, F120});

    EXPECT_EQ(ColumnsOf(*b2.cCORGu), nodes2);
    EXPECT_EQ(ColumnsOf(*b2.cCONECu), bars);
    EXPECT_EQ(ColumnsOf(*b2.cFEXTu), loads2);
    EXPECT_EQ(ColumnsOf(*b2.cREACu), supports2);
    EXPECT_EQ(ColumnsOf(*b3.cCORGu), nodes3);
    EXPECT_EQ(ColumnsOf(*b3.cCONECu), bars);
    EXPECT_EQ(ColumnsOf(*b3.cFEXTu), loads3);
    EXPECT_EQ(ColumnsOf(*b3.cREACu), supports3);

    // New units and digits change the titles and formats, never a cell.
    SetUnits("Kg", "m");
    Module1::prefNbDigitEntier = 6;
    Module1::prefNbDigitDeci = 2;
    const auto cells = Cells(*b3.cCONECu);
    b3.InitEntete();
    // A second call gives the same result, so the titles are rebuilt, not appended.
    b3.InitEntete();
    EXPECT_EQ(b3.cCONECu->TitreCol[3], "Young [Kg/m2]");
    EXPECT_EQ(b3.cCONECu->FormatCol[3], "10-########0");
    EXPECT_EQ(b3.cCORGu->TitreCol[3], "z [m]");
    EXPECT_EQ(b3.cCORGu->FormatCol[3], "09-####0.00");
    EXPECT_EQ(b3.cFEXTu->TitreCol[4], "Fz [Kg]");
    // Only titles and formats change; the cells are untouched.
    EXPECT_EQ(Cells(*b3.cCONECu), cells);
    EXPECT_EQ(b3.TitrePb, "Bars 3D");
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(TrussModel, TitlingLeavesTablesOfAnotherShapeWithinBounds)
{
    Barre3D m;
    m.iElemFin();
    m.cCORGu->iArray(2, 1);
    m.cCONECu->iArray(1, 2);
    m.cREACu->iArray(0, 0);
    // Titles follow the table's own column count: one title per column plus the row title. So a
    // node table of 2 x 1 gets two titles, and the empty supports table gets only one.
    m.InitEntete();
    EXPECT_EQ(m.cCORGu->TitreCol, (std::vector<std::string>{"Nodes", "x [mm]"}));
    EXPECT_EQ(m.cCONECu->TitreCol, (std::vector<std::string>{"Elements", "Node 1", "Node 2"}));
    EXPECT_EQ(m.cREACu->TitreCol, (std::vector<std::string>{"Reactions"}));
}

namespace {

// The document layout written independently: big-endian numbers, texts with
// one length byte.
class Bytes {
public:
    // Writes v in four bytes, most significant first.
    void I(std::int32_t v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(static_cast<std::uint8_t>(u >> s));
    }
    // Writes the double's bit pattern in eight bytes, most significant first.
    void D(double v)
    {
        const auto u = std::bit_cast<std::uint64_t>(v);
        for (int s = 56; s >= 0; s -= 8)
            b.push_back(static_cast<std::uint8_t>(u >> s));
    }
    // A single length byte, then the characters with no terminator.
    void T(const std::string& s)
    {
        b.push_back(static_cast<std::uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    }
    // One table as written: the rows, the columns not counting the row-title column, and the
    // editable flag. Then format, title and width for each column, then quoi and a 0, then the
    // cells row by row.
    void Table(Int32 quoi, bool editable, const Columns& cols, const Rows& cells)
    {
        I(static_cast<Int32>(cells.size()));
        I(static_cast<Int32>(cols.size()) - 1);
        I(editable ? 1 : 0);
        for (const auto& c : cols) {
            T(c.format);
            T(c.title);
            I(c.width);
        }
        I(quoi);
        I(0);
        for (const auto& row : cells)
            for (double v : row)
                D(v);
    }
    std::vector<std::uint8_t> b;
};

} // namespace

TEST_F(TrussModel, DocumentOfANew2DTrussIsTheExpectedBytes)
{
    Barre2D m;
    m.iElemFin();
    DocStream s;
    ASSERT_TRUE(m.PutTo(s));

    Bytes x;
    // The type code, then version 250.
    x.I(12);
    x.I(250);
    for (int i = 0; i < 6; ++i)
        x.I(1);  // node and element numbers, loads, supports, undeformed shape, checks
    // ampli, 10 for a new model.
    x.D(10.0);
    for (double c : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0})
        x.D(c);
    for (Int32 v : {2, 3, 2, 3, 2, 1, 0, 2})  // NDIM NNTu NNEL NELTu NDLN NFEXTu NFREPu NREACu
        x.I(v);
    // The model's doubles, starting with the modulus 200000, section 12 and SpecG 7.8; poisson 0.2
    // is the seventh.
    for (double v : {200000.0, 12.0, 7.8, 0.0, 0.0, 0.0, 0.2, 0.0, 0.0, 0.0, 0.0})
        x.D(v);
    x.Table(1, true, {{"Nodes", 80, F80}, {"x [mm]", 80, F83}, {"y [mm]", 80, F83}},
            {{0, 0}, {400, 200}, {0, 400}});
    x.Table(2, true,
            {{"Elements", 80, F80},
             {"Node 1", 80, F120},
             {"Node 2", 80, F120},
             {"Young [N/mm2]", 110, F120},
             {"Section [mm2]", 100, F83},
             {"SpecG", 80, F83}},
            {{1, 2, 200000, 12, 7.8}, {2, 3, 200000, 12, 7.8}, {3, 1, 200000, 12, 7.8}});
    x.Table(3, true, {{"Pt Load", 80, F80}, {"Node", 80, F120}, {"Fx [N]", 80, F83}, {"Fy [N]", 80, F83}},
            {{2, 0, -1000}});
    // cFREPu: three data columns plus the row column, all with empty titles, widths and formats,
    // and no rows.
    x.Table(0, false, {{"", 0, ""}, {"", 0, ""}, {"", 0, ""}, {"", 0, ""}}, {});
    x.Table(4, true, {{"Reactions", 80, F80}, {"Node", 80, F120}, {"Rx", 40, F120}, {"Ry", 40, F120}},
            {{1, 1, 0}, {3, 1, 1}});
    // The document ends with the length unit and then the force unit.
    x.T("mm");
    x.T("N");

    // The whole stream must match byte for byte.
    EXPECT_EQ(s.Bytes(), x.b);
}

TEST_F(TrussModel, OpeningADocumentTakesItsTablesAndUnits)
{
    Barre3D saved;
    saved.iElemFin();
    saved.cCORGu->Put(3, 1, 450.5);
    saved.Pesanteur = 1.0;
    // The saved document records centimetres and kilograms, not the units the opening model uses.
    SetUnits("Kg", "cm");
    DocStream s;
    ASSERT_TRUE(saved.PutTo(s));

    SetUnits("N", "mm");
    Barre3D opened;
    opened.iElemFin();
    s.SetPosition(0);
    // GetFrom starts after the type code, so the test reads it first, as the application would.
    EXPECT_EQ(s.ReadInt32(), 13);  // the application reads the type code first
    ASSERT_TRUE(opened.GetFrom(s));
    // Opening replaces the global units with the document's, and the titles are rebuilt from them.
    EXPECT_EQ(Module1::PrefUniteF, "Kg");
    EXPECT_EQ(Module1::PrefUniteLg, "cm");
    EXPECT_EQ(opened.TitrePb, "Bars 3D");
    EXPECT_EQ(opened.cCORGu->TitreCol[1], "x [cm]");
    EXPECT_EQ(opened.cCONECu->TitreCol[3], "Young [Kg/cm2]");
    // The cells come back unchanged, including the edited coordinate 450.5.
    EXPECT_EQ(Cells(*opened.cCORGu), Cells(*saved.cCORGu));
    EXPECT_EQ(Cells(*opened.cCONECu), Cells(*saved.cCONECu));
    EXPECT_EQ(Cells(*opened.cREACu), Cells(*saved.cREACu));
    EXPECT_EQ(opened.Pesanteur, 1.0);
    // A freshly opened model is not marked as calculated.
    EXPECT_FALSE(opened.bCalcul);
    EXPECT_EQ(opened.cFREPu->NbColonnes, 3);
    // cVEE is sized for a 3-D bar, 2 x 3.
    EXPECT_EQ(opened.cVEE->NbLignes, 6);
}
