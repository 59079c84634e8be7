// The main window's commands on its document: checks, calculation and the
// result tables, the line and edit commands, and the items it enables.
#include "DocumentWindowFixture.h"
#include "elements/truss/Barre2D.h"
#include "qtsupport/TableFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

namespace {

const char* const kResultButtons[] = {"ButDeplts", "ButContraintes", "ButReacts", "ButGraphResult", "ButDetails"};

// A 2-D truss whose chosen operation runs out of memory, as an allocation
// that a large document sizes does.
class StarvedTruss final : public Barre2D {
public:
    std::string starved; // the operation that throws

    bool VerifData() override
    {
        Starve("VerifData");
        return Barre2D::VerifData();
    }
    void ConstRaid() override
    {
        Starve("ConstRaid");
        Barre2D::ConstRaid();
    }
    void Contraintes() override
    {
        Starve("Contraintes");
        Barre2D::Contraintes();
    }

private:
    void Starve(const char* operation) const
    {
        if (starved == operation)
            throw std::bad_alloc();
    }
};

void Select(CTableau* grid, Int32 col1, Int32 row1, Int32 col2, Int32 row2)
{
    grid->PrevXcell = col1;
    grid->PrevYcell = row1;
    grid->xCell = col2;
    grid->yCell = row2;
    grid->MultipleSelect = col1 != col2 || row1 != row2;
}

} // namespace

TEST_F(DocumentWindow, CalculationEnablesTheResultCommandsOfEachKind)
{
    for (const char* item : {"FileNewB2D", "FileNewB3D", "FileNewP2D", "FileNewP3D", "FileNewContPlane",
                             "FileNewDefplane", "FileNewFlexPlaque"}) {
        SCOPED_TRACE(item);
        Fenetre1* w = New(item);
        ASSERT_NE(w, nullptr);
        ui.Clear();
        C<QPushButton>(w, "ButCalcul")->click();
        EXPECT_TRUE(w->itsContents->bCalcul);
        EXPECT_TRUE(ui.Messages().empty());
        for (const char* b : kResultButtons)
            EXPECT_EQ(On(w, b), std::string(b) != "ButDetails" || w->itsContents->TypePb < 30) << b;
        // The grid keeps its table until a result button is pressed.
        EXPECT_EQ(Grid(w)->Data, w->itsContents->cCORGu);
        const struct {
            const char* button;
            Int32 quoi;
        } results[] = {{"ButDeplts", 11}, {"ButContraintes", 12}, {"ButReacts", 13}};
        for (const auto& r : results) {
            C<QPushButton>(w, r.button)->click();
            EXPECT_EQ(Grid(w)->Data, w->itsContents->cResult);
            EXPECT_EQ(Grid(w)->Data->quoi, r.quoi);
            EXPECT_FALSE(C<QLineEdit>(w, "EditCell")->isEnabled());
        }
        EXPECT_FALSE(w->itsContents->bModif);
    }
}

TEST_F(DocumentWindow, TheStressTableOfTheExampleTruss)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    C<QPushButton>(w, "ButCalcul")->click();
    C<QPushButton>(w, "ButContraintes")->click();
    cArray& t = *Grid(w)->Data;
    ASSERT_EQ(t.NbLignes, 3);
    const double s5 = std::sqrt(5.0);
    const double expected[] = {-125.0 / 3 * s5, 125.0 / 3 * s5, 125.0 / 3};
    for (Int32 e = 1; e <= 3; ++e)
        EXPECT_NEAR(t.Get(e, 1), expected[e - 1], 1e-9 * std::abs(expected[e - 1])) << e;
    EXPECT_EQ(t.Printf(1, 1).find("-93.169"), t.Printf(1, 1).size() - 7);
    EXPECT_EQ(C<CTitreRangees>(w, "TitreRan")->NbRangees, 3);
}

TEST_F(DocumentWindow, AFailedCalculationDisablesTheResultCommands)
{
    struct Case {
        const char* what;
        Int32 verif;
        const char* message;
    };
    // No support blocks X: the support check refuses it, or without the
    // checks the solver meets the mechanism.
    const std::vector<Case> cases = {
        {"a failing check", 1, nullptr},
        {"a failing solution", 0, "An error occurred during calculation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fenetre1* w = New("FileNewB2D");
        ASSERT_NE(w, nullptr);
        ElemFin& m = *w->itsContents;
        C<QPushButton>(w, "ButCalcul")->click();
        C<QPushButton>(w, "ButContraintes")->click();
        const auto before = Cells(*m.cResult);

        for (Int32 r = 1; r <= m.NREACu; ++r)
            m.cREACu->Put(r, 2, 0.0);
        m.PrefVerifData = c.verif;
        w->ButEditNoeuds_Action();
        ui.Clear();
        C<QPushButton>(w, "ButCalcul")->click();
        EXPECT_FALSE(m.bCalcul);
        ASSERT_FALSE(ui.Messages().empty());
        if (c.message) {
            EXPECT_EQ(ui.Messages().back(), c.message);
        }
        for (const char* b : kResultButtons)
            EXPECT_FALSE(On(w, b)) << b;
        // Even when invoked, the result commands show nothing.
        w->ButDeplts_Action();
        w->ButContraintes_Action();
        w->ButReacts_Action();
        EXPECT_EQ(Grid(w)->Data, m.cCORGu);
        EXPECT_EQ(Cells(*m.cResult), before);
    }
}

// Memory that runs out in a command of the window ends that command with
// the memory message, once the progress window has gone, and the window,
// its document and the document beside it go on: a calculation cut short
// leaves no results, a result table cut short shows as it is, a graph
// whose checks ran short does not open.
TEST_F(DocumentWindow, MemoryThatRunsOutEndsTheCommandNotTheProgram)
{
    Fenetre1* other = New("FileNewB3D");
    ASSERT_NE(other, nullptr);
    other->itsContents->cCORGu->Put(1, 1, 1234.5);
    other->itsContents->bModif = true;
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    const auto model = std::make_shared<StarvedTruss>();
    model->iElemFin();
    w->itsContents = model;
    w->SetTab(model->cCORGu);

    struct Case {
        const char* button;
        const char* starved;
        bool calculated; // after the command
    };
    const Case cases[] = {
        {"ButCalcul", "ConstRaid", false},   // the assembly
        {"ButCalcul", "Contraintes", false}, // the check of the results
        {"ButContraintes", "Contraintes", true},
        {"ButVerif", "VerifData", true},
        {"ButGraphData", "VerifData", true},
    };
    const std::string told =
        "message:Memory insufficient. Try to allocate more memory with the application or then to decrease the number "
        "of elements.";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + ", short of memory in " + c.starved);
        model->starved.clear();
        C<QPushButton>(w, "ButCalcul")->click();
        ASSERT_TRUE(model->bCalcul);
        const auto windows = QApplication::topLevelWidgets().size();
        ui.Clear();
        model->starved = c.starved;
        C<QPushButton>(w, c.button)->click();

        const std::vector<std::string> log = ui.WithoutCursor();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), told);
        EXPECT_EQ(std::count(log.begin(), log.end(), "beep"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "progress:show"), std::count(log.begin(), log.end(), "progress:hide"));
        EXPECT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(model->bCalcul, c.calculated);
        for (const char* b : kResultButtons)
            EXPECT_EQ(On(w, b), c.calculated) << b;
        EXPECT_EQ(Grid(w)->NbRangees, Grid(w)->Data->NbLignes);
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(other->itsContents->cCORGu->Get(1, 1), 1234.5);
    EXPECT_TRUE(other->itsContents->bModif);
}

TEST_F(DocumentWindow, TheCalculationTakesTheGravityFromTheBox)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    ElemFin& m = *w->itsContents;
    for (const double pesanteur : {0.5, 1.0}) {
        // Set by program: only the calculation carries the box to the model.
        m.Pesanteur = pesanteur;
        C<QCheckBox>(w, "CBpoids")->setChecked(pesanteur == 0.5);
        C<QPushButton>(w, "ButCalcul")->click();
        EXPECT_EQ(m.Pesanteur, pesanteur == 0.5 ? 1.0 : 0.0);
        EXPECT_TRUE(m.bCalcul);
        EXPECT_FALSE(m.bModif);
    }

    // Verif. only speaks: nothing else changes.
    m.bModif = false;
    m.cCONECu->Put(1, 2, 99.0); // a bar to a node that does not exist
    ui.Clear();
    C<QPushButton>(w, "ButVerif")->click();
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(ui.Messages().size(), 1u);
    EXPECT_FALSE(m.bModif);
    EXPECT_TRUE(On(w, "ButDeplts"));
}

TEST_F(DocumentWindow, LineCommandsChangeTableCountAndFieldTogether)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    ElemFin& m = *w->itsContents;
    CTableau* grid = Grid(w);
    auto* strip = C<CTitreRangees>(w, "TitreRan");
    const auto original = Cells(*m.cCORGu);
    ASSERT_EQ(original.size(), 3u);
    auto expectRows = [&](Int32 n) {
        EXPECT_EQ(m.cCORGu->NbLignes, n);
        EXPECT_EQ(m.NNTu, n);
        EXPECT_EQ(Field(w, "NbreNoeuds"), QString::number(n));
        EXPECT_EQ(grid->NbRangees, n);
        EXPECT_EQ(strip->NbRangees, n);
    };

    EXPECT_FALSE(Command(w, "SaisieAddLine"));
    expectRows(4);
    EXPECT_TRUE(m.bModif);
    EXPECT_EQ(Cells(*m.cCORGu)[3], std::vector<double>(original[0].size(), 0.0));

    // Rows 2 to 3 selected from the bottom: two rows of zeros in their place.
    m.bModif = false;
    Select(grid, 1, 3, 1, 2);
    EXPECT_FALSE(Command(w, "SaisieInsLine"));
    expectRows(6);
    EXPECT_TRUE(m.bModif);
    auto rows = Cells(*m.cCORGu);
    EXPECT_EQ(rows[1], rows[3 + 2]);
    EXPECT_EQ(rows[0], original[0]);
    EXPECT_EQ(rows[3], original[1]);
    EXPECT_EQ(rows[4], original[2]);

    Select(grid, 1, 2, 1, 3);
    EXPECT_FALSE(Command(w, "SaisieDelLine"));
    expectRows(4);
    rows = Cells(*m.cCORGu);
    EXPECT_EQ(std::vector(rows.begin(), rows.begin() + 3), original);

    // Every row selected: refused, nothing changes.
    m.bModif = false;
    ui.Clear();
    Select(grid, 1, 1, 1, 4);
    EXPECT_TRUE(Command(w, "SaisieDelLine"));
    EXPECT_EQ(ui.log, (std::vector<std::string>{
                          "beep", "message:It isn't possible to del all lines, you must keep at least one line."}));
    expectRows(4);
    EXPECT_FALSE(m.bModif);

    // All but one: the last row left is the current one.
    Select(grid, 1, 2, 1, 4);
    EXPECT_FALSE(Command(w, "SaisieDelLine"));
    expectRows(1);
    EXPECT_EQ(grid->yCell, 1);
    EXPECT_EQ(Cells(*m.cCORGu)[0], original[0]);
}

TEST_F(DocumentWindow, EachTableKindHasItsCountAndField)
{
    Fenetre1* w = New("FileNewP2D");
    ASSERT_NE(w, nullptr);
    ElemFin& m = *w->itsContents;
    const struct {
        const char* button;
        Int32 ElemFin::*count;
        const char* field;
    } kinds[] = {
        {"ButEditNoeuds", &ElemFin::NNTu, "NbreNoeuds"}, {"ButEditElts", &ElemFin::NELTu, "NbreElts"},
        {"ButEditFponct", &ElemFin::NFEXTu, "NbreFponct"}, {"ButEditReac", &ElemFin::NREACu, "NbreReacts"},
        {"ButEditFrepart", &ElemFin::NFREPu, "NbreFrepart"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.button);
        C<QPushButton>(w, k.button)->click();
        const Int32 n = Grid(w)->Data->NbLignes;
        ASSERT_EQ(m.*k.count, n);
        for (int i = 0; i < 3; ++i)
            Command(w, "SaisieAddLine");
        EXPECT_EQ(m.*k.count, n + 3);
        Select(Grid(w), 1, n + 3, 1, n + 2);
        Command(w, "SaisieInsLine");
        EXPECT_EQ(m.*k.count, n + 5);
        Select(Grid(w), 1, n + 2, 1, n + 5);
        Command(w, "SaisieDelLine");
        EXPECT_EQ(Grid(w)->Data->NbLignes, n + 1);
        EXPECT_EQ(m.*k.count, n + 1);
        EXPECT_EQ(Field(w, k.field), QString::number(n + 1));
    }
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(DocumentWindow, EditCommandsChangeOnlyATableTheUserMayEdit)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    ElemFin& m = *w->itsContents;
    C<QPushButton>(w, "ButCalcul")->click();
    C<QPushButton>(w, "ButContraintes")->click();
    const auto stresses = Cells(*m.cResult);
    Select(Grid(w), 1, 1, 1, 2);

    QGuiApplication::clipboard()->setText(QStringLiteral("5\t\r6\t\r"));
    const struct {
        const char* item;
        bool answer;
    } commands[] = {{"CopieVersbas", false}, {"EditClear", true}, {"EditCut", true}, {"EditPaste", true}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Command(w, c.item), c.answer);
        EXPECT_EQ(Cells(*m.cResult), stresses);
        EXPECT_FALSE(m.bModif);
    }
    // Copy works on any table and changes nothing.
    EXPECT_TRUE(Command(w, "EditCopy"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("-93.169")));

    // On the node table each of them does its work and marks the document.
    w->ButEditNoeuds_Action();
    auto nodes = [&m] { return Cells(*m.cCORGu); };
    const auto original = nodes();
    Select(Grid(w), 2, 3, 1, 2); // pasted from the current cell, row 2 column 1
    QGuiApplication::clipboard()->setText(QStringLiteral("5\t6\t\r"));
    EXPECT_TRUE(Command(w, "EditPaste"));
    EXPECT_EQ(nodes()[1], (std::vector<double>{5, 6}));
    EXPECT_TRUE(m.bModif);

    m.bModif = false;
    EXPECT_FALSE(Command(w, "CopieVersbas"));
    EXPECT_EQ(nodes()[2], (std::vector<double>{5, 6}));
    EXPECT_TRUE(m.bModif);

    m.bModif = false;
    EXPECT_TRUE(Command(w, "EditCopy"));
    EXPECT_FALSE(m.bModif);
    EXPECT_TRUE(Command(w, "EditCut"));
    EXPECT_EQ(nodes()[1], (std::vector<double>{0, 0}));
    EXPECT_EQ(nodes()[2], (std::vector<double>{0, 0}));
    EXPECT_EQ(nodes()[0], original[0]);
    EXPECT_TRUE(m.bModif);
    EXPECT_EQ(m.NNTu, 3); // no cell command changes a count
}

// After a command that changes cells, the editor shows the current cell's new
// value, so that OK writes that value and not the one shown before.
TEST_F(DocumentWindow, TheEditorFollowsTheCellsACommandChanged)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    ElemFin& m = *w->itsContents;
    auto* editor = C<QLineEdit>(w, "EditCell");
    const struct {
        const char* item;
        const char* clipboard;
        const char* shown;
    } cases[] = {{"EditPaste", "7.5\t\r", "7.5"},
                   {"EditPaste", "99999999999999999999\t\r", "100000000000000000000"}, // 1e20, wider than its cell: shown whole
                   {"EditClear", "", "0"},
                   {"EditCut", "", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        w->ButEditNoeuds_Action();
        m.cCORGu->Put(2, 1, 9.0);
        Select(Grid(w), 1, 2, 1, 2);
        w->Tableau_EditionCell(1, 2);
        EXPECT_EQ(editor->text(), QString("9"));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        Command(w, c.item);
        EXPECT_EQ(editor->text(), QString(c.shown));
        C<QPushButton>(w, "ButEditCell")->click();
        EXPECT_EQ(m.cCORGu->Get(2, 1), QString(c.shown).toDouble());
    }
}

TEST_F(DocumentWindow, TheWindowEnablesItsItemsFromItsDocumentAndGrid)
{
    Fenetre1* w = New("FileNewB2D");
    ASSERT_NE(w, nullptr);
    ElemFin& m = *w->itsContents;
    const char* const lineItems[] = {"SaisieAddLine", "SaisieInsLine", "SaisieDelLine", "EditClear",
                                     "EditCopy",      "EditCut",       "EditPaste"};
    for (const char* item : {"FileQuit", "FileSaveAs", "FileClose", "FilePrint", "SaisiePref",
                             "SaisieCodecouleurs", "FileNewB2D", "FileOpen"})
        EXPECT_TRUE(Enabled(w, item)) << item;
    for (const char* item : {"FileSave", "SaisieCaract", "EditUndo", "CopieVersbas"})
        EXPECT_FALSE(Enabled(w, item)) << item;
    for (const char* item : lineItems)
        EXPECT_TRUE(Enabled(w, item)) << item;

    m.bModif = true;
    EXPECT_TRUE(Enabled(w, "FileSave"));
    Select(Grid(w), 2, 1, 2, 2);
    EXPECT_TRUE(Enabled(w, "CopieVersbas"));
    Select(Grid(w), 1, 2, 2, 2);
    EXPECT_FALSE(Enabled(w, "CopieVersbas"));

    // A result table: no line or cell command, but Copy down follows the rows.
    C<QPushButton>(w, "ButCalcul")->click();
    C<QPushButton>(w, "ButReacts")->click();
    for (const char* item : lineItems)
        EXPECT_FALSE(Enabled(w, item)) << item;
    Select(Grid(w), 1, 1, 1, 2);
    EXPECT_TRUE(Enabled(w, "CopieVersbas"));
}
