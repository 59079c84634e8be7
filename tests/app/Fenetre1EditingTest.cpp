// The cell editor: what it shows after clicks and moves, what OK writes and
// refuses, the commit-and-move keys from the editor and from the grid, and
// the gravity box.
#include "Fenetre1TestSupport.h"

#include "elements/truss/Barre2D.h"

#include <cmath>
#include <limits>

namespace {

// Three columns of 60, 80 and 80 pixels, and a hidden fourth one.
struct Fenetre1Editing : Fenetre1Fixture {
    cArrayRef table;
    std::shared_ptr<Barre2D> model;

    void SetUp() override
    {
        Fenetre1Fixture::SetUp();
        model = std::make_shared<Barre2D>();
        model->iElemFin();
        w->itsContents = model;
        table = MakeTable(8, {60, 80, 80, 0});
        w->SetTab(table);
        Activate();
    }

    // The point in the grid of a cell's middle.
    QPoint CellPoint(Int32 col, Int32 row) const
    {
        const int lefts[] = {0, 60, 140, 220};
        const int widths[] = {60, 80, 80, 0};
        return {lefts[col - 1] + widths[col - 1] / 2 - Grid()->Xpos, (row - 1) * 20 + 10 - Grid()->Ypos};
    }

    void Click(Int32 col, Int32 row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        clock.Advance(100); // never a double click
        QTest::mouseClick(Grid(), Qt::LeftButton, mods, CellPoint(col, row));
    }

    void Type(const QString& text)
    {
        Editor()->selectAll();
        QTest::keyClicks(Editor(), text);
    }

    std::pair<Int32, Int32> Current() const { return {Grid()->xCell, Grid()->yCell}; }
    QWidget* Focus() const { return QApplication::focusWidget(); }
};

} // namespace

TEST_F(Fenetre1Editing, ClickShowsTheCellWithoutStartingAnEdit)
{
    Click(2, 3);
    EXPECT_EQ(Current(), std::make_pair(2, 3));
    EXPECT_EQ(Editor()->text(), QString("32"));
    EXPECT_EQ(Editor()->selectedText(), QString("32"));
    EXPECT_TRUE(Editor()->isEnabled());
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_EQ(Focus(), Grid());

    // An arrow key shows the next cell the same way.
    QTest::keyClick(Grid(), Qt::Key_Down);
    EXPECT_EQ(Editor()->text(), QString("42"));
    EXPECT_FALSE(Ok()->isEnabled());

    // Clicking into the editor starts the edit.
    QTest::mouseClick(Editor(), Qt::LeftButton);
    EXPECT_EQ(Focus(), Editor());
    EXPECT_TRUE(Ok()->isEnabled());
}

TEST_F(Fenetre1Editing, AMultipleSelectionEmptiesAndDisablesTheEditorAndStopsTheKeys)
{
    Click(1, 2);
    Click(3, 4, Qt::ShiftModifier);
    ASSERT_TRUE(Grid()->MultipleSelect);
    EXPECT_EQ(Editor()->text(), QString());
    EXPECT_FALSE(Editor()->isEnabled());
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_EQ(Focus(), Grid());

    const auto before = Cells(*table);
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab})
        QTest::keyClick(Grid(), static_cast<Qt::Key>(key));
    EXPECT_EQ(Current(), std::make_pair(3, 4));
    EXPECT_EQ(Cells(*table), before);
    EXPECT_FALSE(model->bModif);

    // A plain click ends it.
    Click(2, 2);
    EXPECT_FALSE(Grid()->MultipleSelect);
    EXPECT_EQ(Editor()->text(), QString("22"));
}

TEST_F(Fenetre1Editing, AResultTableNeverShowsAValue)
{
    model->CalculSysteme();
    ASSERT_TRUE(model->bCalcul);
    model->Deplacements();
    w->SetTab(model->cResult);
    const auto before = Cells(*model->cResult);

    Click(2, 2);
    EXPECT_EQ(Editor()->text(), QString());
    EXPECT_FALSE(Editor()->isEnabled());
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_EQ(Focus(), Grid());

    // The keys move and write nothing.
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_EQ(Current(), std::make_pair(2, 3));
    EXPECT_EQ(Editor()->text(), QString());
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_EQ(Focus(), Grid());
    EXPECT_EQ(Cells(*model->cResult), before);
    EXPECT_FALSE(model->bModif);
}

TEST_F(Fenetre1Editing, OkChecksTheTypedNumber)
{
    struct Case {
        const char* typed;
        char separator;
        bool accepted;
        double value;
    };
    const Case cases[] = {
        {"1,5", '.', true, 1.5},  {"1.5", '.', true, 1.5},   {"1.5", ',', true, 1.5},  {" 12 ", '.', true, 12.0},
        {"-3", '.', true, -3.0},  {"+3", '.', true, 3.0},    {"1.5.2", '.', false, 0}, {"3-", '.', false, 0},
        {"1e5", '.', false, 0},   {"abc", '.', false, 0},    {"", '.', true, 0.0},
        {"1797693134862315708145274237317043567981" "000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000",
         '.', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.separator_ = c.separator;
        ui.Clear();
        table->Put(2, 3, 99.0);
        model->bModif = false;
        Grid()->xCell = Grid()->PrevXcell = 3;
        Grid()->yCell = Grid()->PrevYcell = 2;
        Editor()->setText(QString::fromUtf8(c.typed));
        QTest::mouseClick(Ok(), Qt::LeftButton);
        EXPECT_EQ(table->Get(2, 3), c.accepted ? c.value : 99.0);
        EXPECT_EQ(model->bModif, c.accepted);
        EXPECT_EQ(ui.log, c.accepted ? std::vector<std::string>{} : std::vector<std::string>{"beep"});
        EXPECT_EQ(Editor()->text(), QString::fromUtf8(c.typed)); // kept as typed
    }
    ui.separator_ = '.';

    // The same value again still marks the document modified.
    model->bModif = false;
    Editor()->setText("7");
    QTest::mouseClick(Ok(), Qt::LeftButton);
    model->bModif = false;
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_TRUE(model->bModif);
}

TEST_F(Fenetre1Editing, CommitAndMoveKeysFromTheEditor)
{
    // The editor starts on row 1, column 1 with the focus.
    ASSERT_EQ(Focus(), Editor());
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* typed;
        Int32 col, row; // the cell written
        Int32 nextCol, nextRow;
    };
    const Step steps[] = {
        {Qt::Key_Return, Qt::NoModifier, "1.25", 1, 1, 1, 2},
        {Qt::Key_Enter, Qt::KeypadModifier, "2", 1, 2, 1, 3},
        {Qt::Key_Tab, Qt::NoModifier, "3", 1, 3, 2, 3},
        {Qt::Key_Tab, Qt::NoModifier, "4", 2, 3, 3, 3},
        // The hidden column is passed over: on to column 1 of the next row.
        {Qt::Key_Tab, Qt::NoModifier, "5", 3, 3, 1, 4},
        // Back from column 1: the last visible column of the row above.
        {Qt::Key_Backtab, Qt::ShiftModifier, "6", 1, 4, 3, 3},
        {Qt::Key_Backtab, Qt::ShiftModifier, "7", 3, 3, 2, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        Type(QString::fromUtf8(s.typed));
        QTest::keyClick(Editor(), s.key, s.mods);
        EXPECT_EQ(table->Get(s.row, s.col), std::stod(s.typed));
        EXPECT_EQ(Current(), std::make_pair(s.nextCol, s.nextRow));
        // The next cell is open for typing.
        EXPECT_EQ(Editor()->text(), QString::fromStdString(Fenetre1::CellText(table->Get(s.nextRow, s.nextCol))));
        EXPECT_EQ(Editor()->selectedText(), Editor()->text());
        EXPECT_TRUE(Editor()->isEnabled());
        EXPECT_TRUE(Ok()->isEnabled());
        EXPECT_EQ(Focus(), Editor());
    }
    EXPECT_TRUE(model->bModif);

    // Return on the last row wraps to row 1 of the same column.
    Grid()->xCell = Grid()->PrevXcell = 2;
    Grid()->yCell = Grid()->PrevYcell = 8;
    Type("8");
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(table->Get(8, 2), 8.0);
    EXPECT_EQ(Current(), std::make_pair(2, 1));

    // A refused value beeps, and the key still moves on.
    ui.Clear();
    Type("x");
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(table->Get(1, 2), 12.0);
    EXPECT_EQ(Current(), std::make_pair(2, 2));
    EXPECT_EQ(Editor()->text(), QString("22"));
}

TEST_F(Fenetre1Editing, CommitAndMoveKeysFromTheGrid)
{
    // After a click OK is off: the keys only move, and open the next cell.
    Click(2, 2);
    ASSERT_EQ(Focus(), Grid());
    const auto before = Cells(*table);
    QTest::keyClick(Grid(), Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(3, 2));
    EXPECT_EQ(Cells(*table), before);
    EXPECT_FALSE(model->bModif);
    EXPECT_EQ(Editor()->text(), QString("23"));
    EXPECT_TRUE(Ok()->isEnabled());
    EXPECT_EQ(Focus(), Editor());

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        Int32 nextCol, nextRow;
    };
    const Step steps[] = {{Qt::Key_Return, Qt::NoModifier, 3, 3},
                          {Qt::Key_Enter, Qt::KeypadModifier, 3, 4},
                          {Qt::Key_Backtab, Qt::ShiftModifier, 2, 4},
                          {Qt::Key_Tab, Qt::NoModifier, 3, 4}};
    for (const Step& s : steps) {
        // Typed in the editor, then the grid takes the focus with OK still on:
        // the key commits into the current cell, then moves.
        const auto [col, row] = Current();
        Type("0.5");
        Grid()->SetFocus();
        ASSERT_EQ(Focus(), Grid());
        QTest::keyClick(Grid(), s.key, s.mods);
        EXPECT_EQ(table->Get(row, col), 0.5) << col << "," << row;
        EXPECT_EQ(Current(), std::make_pair(s.nextCol, s.nextRow));
        EXPECT_EQ(Focus(), Editor());
    }
}

TEST_F(Fenetre1Editing, AfterAResizeOkWritesTheCellTheEditorShows)
{
    Click(3, 5);
    ResizeContent(Fenetre1::kDesignWidth + 40, Fenetre1::kDesignHeight + 40);
    EXPECT_EQ(Current(), std::make_pair(3, 5));
    EXPECT_EQ(Editor()->text(), QString("53"));
    EXPECT_TRUE(Ok()->isEnabled());
    EXPECT_EQ(Focus(), Editor());
    Type("-4");
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(table->Get(5, 3), -4.0);
    EXPECT_EQ(table->Get(1, 1), 11.0);
}

TEST(Fenetre1CellText, ReadsBackThroughTheCommitToTheSameValue)
{
    RecordingUi ui(',');
    const double values[] = {0.0, -0.0, 1.5, -3.0, 0.1, 1.0 / 3.0, 1e20, -2.5e-9, 123456789.125,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
    for (double v : values) {
        std::string s = Fenetre1::CellText(v);
        SCOPED_TRACE(s);
        ASSERT_TRUE(Module1::CheckFloat(s));
        const auto back = Module1::TextToDouble(s);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, v);
    }
    EXPECT_EQ(Fenetre1::CellText(1.5), "1,5");
    EXPECT_EQ(Fenetre1::CellText(-0.0), "0");
    EXPECT_EQ(Fenetre1::CellText(1e20), "100000000000000000000");
}

TEST_F(Fenetre1Editing, TheGravityBoxSetsTheModelAtOnce)
{
    model->Pesanteur = 0.0;
    model->bModif = false;
    auto* box = C<QCheckBox>("CBpoids");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(model->Pesanteur, 1.0);
    EXPECT_TRUE(model->bModif);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_EQ(model->Pesanteur, 0.0);
}
