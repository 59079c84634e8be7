/*
 * Tests how CTableau binds a table, turns pixel positions into cells, and moves or extends the
 * selection by mouse, keys and move methods. Some tests call the event methods directly. Others
 * show the grid inside a window (ShownGrid) and drive it with QTest, so that the Qt event path,
 * the Shift state and double-click timing take part. Listen turns the ClickCell, DbleClickCell and
 * EditionCell callbacks into "name col,row" strings. Double clicks are timed by the fixture's
 * clock against the shared Module1::glastclick, which the DoubleClick tests reset.
 */
#include "GridFixture.h"

#include <QTest>

namespace {

struct ShownGrid {
    QWidget window;
    // window is declared first, so it exists before the grid is made its child, and Qt's parent
    // ownership deletes the grid along with the window.
    CTableau* grid = new CTableau(&window);
    explicit ShownGrid(cArrayRef t)
    {
        window.resize(300, 200);
        grid->setGeometry(0, 0, 300, 200);
        grid->ITableau(std::move(t));
        window.show();
    }
};

// A press and a release of the left button at one pixel, with optional modifiers.
void Click(CTableau* g, QPoint at, Qt::KeyboardModifiers mods = {}) { QTest::mouseClick(g, Qt::LeftButton, mods, at); }

} // namespace

using Binding = GridFixture;
using HitTest = GridFixture;
using MouseSelection = GridFixture;
using DoubleClick = GridFixture;
using Moves = GridFixture;

TEST_F(Binding, ResetsTheViewAndTakesTheTablesShape)
{
    CTableau g;
    g.ITableau(MakeTable(4, {50, 60, 70, 80}));
    // Puts a range, a scroll, MultipleSelect and Modif in place so the rebind below must reset
    // each of them.
    Select(g, 3, 4, 2, 2);
    g.Xpos = 30;
    g.Ypos = 40;
    g.MultipleSelect = true;
    g.Modif = true;

    cArrayRef narrow = MakeTable(2, {50, 0});
    g.ITableau(narrow);
    EXPECT_EQ(g.Data, narrow);
    EXPECT_EQ(g.NbRangees, 2);
    EXPECT_EQ(g.NbColonnes, 2);
    EXPECT_EQ(g.HautRangees, 20);
    // LargColonnes[i] is the width of column i + 1, with one trailing 0.
    EXPECT_EQ(g.LargColonnes, (std::vector<Int32>{50, 0, 0})); // no stale width past the last column
    EXPECT_EQ(std::vector<Int32>({g.Xpos, g.Ypos, g.xCell, g.yCell, g.PrevXcell, g.PrevYcell}),
              std::vector<Int32>({0, 0, 1, 1, 1, 1}));
    EXPECT_FALSE(g.MultipleSelect);
    EXPECT_FALSE(g.Modif);
}

TEST_F(Binding, WidthsMissingOrNegativeInTheTableHideTheColumn)
{
    cArrayRef t = MakeTable(2, {50, 60, 70});
    t->largCol = {40, -5, 60};
    CTableau g;
    g.ITableau(t);
    // largCol[0] (40) is not a data column. Column 1's -5 becomes 0, column 2 keeps 60, and the
    // missing column 3 becomes 0, followed by the trailing 0.
    EXPECT_EQ(g.LargColonnes, (std::vector<Int32>{0, 60, 0, 0}));
}

TEST_F(HitTest, ColumnsStrictlyInsideRowsClamped)
{
    // Columns 50 and 60 wide, then a hidden one; three rows of 20.
    struct Case {
        const char* name;
        Int32 xpos, ypos, x, y;
        Int32 col, row; // expected, from a current cell at (2, 2)
    };
    // Columns span 0–50 and 50–110, and a hit must be strictly inside one. Pixel 50, pixel 0 and
    // anything right of 110 keep the current column 2. Rows are clamped instead: y 20 starts row
    // 2, y -5 is row 1, and y 150 is row 3. Scrolling adds Xpos and Ypos first, so 50 + 5 is
    // column 2 and 20 + 5 is row 2, while 10 + 40 lands on the boundary.
    const std::vector<Case> cases = {
        {"inside column 1", 0, 0, 25, 5, 1, 1},
        {"on the line between columns keeps the column", 0, 0, 50, 45, 2, 3},
        {"on the left edge keeps the column", 0, 0, 0, 5, 2, 1},
        {"first pixel of column 2", 0, 0, 51, 5, 2, 1},
        {"last pixel of column 2", 0, 0, 109, 25, 2, 2},
        {"right of the last column keeps the column", 0, 0, 200, 5, 2, 1},
        {"last pixel of row 1", 0, 0, 10, 19, 1, 1},
        {"first pixel of row 2", 0, 0, 10, 20, 1, 2},
        {"below the last row", 0, 0, 10, 150, 1, 3},
        {"above the first row", 0, 0, 10, -5, 1, 1},
        {"scrolled", 50, 20, 5, 5, 2, 2},
        {"scrolled onto a boundary", 10, 0, 40, 5, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTableau g;
        g.ITableau(MakeTable(3, {50, 60, 0}));
        g.xCell = 2;
        g.yCell = 2;
        g.Xpos = c.xpos;
        g.Ypos = c.ypos;
        // MouseDown answers true in every case, so the canvas goes on to drag and up.
        EXPECT_TRUE(g.Event_MouseDown(c.x, c.y));
        EXPECT_EQ(g.xCell, c.col);
        EXPECT_EQ(g.yCell, c.row);
        EXPECT_EQ(g.PrevXcell, c.col); // no Shift: the anchor follows
        EXPECT_EQ(g.PrevYcell, c.row);
    }
}

// With no rows, a click still picks column 2 (x 60), but the row stays 1 and the row moves cannot
// go below it.
TEST_F(HitTest, EmptyTableKeepsRowOne)
{
    CTableau g;
    Listen(g);
    g.ITableau(MakeTable(0, {50, 60}));
    g.Event_MouseDown(60, 30);
    EXPECT_EQ(g.yCell, 1);
    EXPECT_EQ(g.xCell, 2);
    g.PrecRangee();
    EXPECT_EQ(g.yCell, 1);
    g.NextRangee();
    EXPECT_EQ(g.yCell, 1);
    EXPECT_EQ(g.PrevYcell, 1);
}

TEST_F(MouseSelection, ClickShiftClickAndDrag)
{
    ShownGrid s(MakeTable(5, {50, 60, 70}));
    CTableau* g = s.grid;
    Listen(*g);

    // (25, 5) is cell 1,1, and the Shift-click at (120, 45) is column 3 (110–180), row 3, so the
    // range grows with the anchor kept.
    Click(g, {25, 5});
    Click(g, {120, 45}, Qt::ShiftModifier);
    EXPECT_EQ(std::vector<Int32>({g->PrevXcell, g->PrevYcell, g->xCell, g->yCell}), std::vector<Int32>({1, 1, 3, 3}));
    EXPECT_TRUE(g->MultipleSelect);

    // A drag from (2,2) to (1,4), released there.
    clock.Advance(100);
    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(60, 25));
    QTest::mouseMove(g, QPoint(10, 70));
    QTest::mouseRelease(g, Qt::LeftButton, {}, QPoint(10, 70));
    // The anchor stays where the button went down and the current cell is where it came up; the
    // whole drag reports a single click, for 1,4.
    EXPECT_EQ(std::vector<Int32>({g->PrevXcell, g->PrevYcell, g->xCell, g->yCell}), std::vector<Int32>({2, 2, 1, 4}));
    EXPECT_TRUE(g->MultipleSelect);

    // A plain click clears the range.
    clock.Advance(100);
    Click(g, {60, 25});
    EXPECT_FALSE(g->MultipleSelect);
    // The Shift-click came with no clock advance after the first click, so it also counts as a
    // double click, on cell 3,3.
    EXPECT_EQ(events, (std::vector<std::string>{"click 1,1", "click 3,3", "double 3,3", "click 1,4", "click 2,2"}));
}

TEST_F(MouseSelection, ResultTableIgnoresDragsButTakesShiftClicks)
{
    ShownGrid s(MakeTable(5, {50, 60, 70}, false));
    CTableau* g = s.grid;
    Listen(*g);

    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(60, 25));
    QTest::mouseMove(g, QPoint(10, 70));
    QTest::mouseRelease(g, Qt::LeftButton, {}, QPoint(10, 70));
    // On a result table, a drag leaves the cell where it was pressed and makes no range.
    EXPECT_EQ(std::vector<Int32>({g->xCell, g->yCell}), std::vector<Int32>({2, 2}));
    EXPECT_FALSE(g->MultipleSelect);

    clock.Advance(100);
    Click(g, {10, 70}, Qt::ShiftModifier);
    EXPECT_TRUE(g->MultipleSelect);
    // The arrow keys are inert until a plain click, though they still answer.
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(std::vector<Int32>({g->xCell, g->yCell}), std::vector<Int32>({1, 4}));
    // The press reports 2,2 and the Shift-click 1,4, and the Down key reports nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"click 2,2", "click 1,4"}));
}

TEST_F(DoubleClick, DecidedByTicksAcrossGrids)
{
    struct Case {
        Int32 gap;
        bool isDouble;
    };
    // A gap of 30 ticks is still a double click and 31 is not.
    for (const Case& c : {Case{30, true}, Case{31, false}, Case{0, true}}) {
        SCOPED_TRACE(c.gap);
        events.clear();
        Module1::glastclick = 0;
        ShownGrid a(MakeTable(3, {50, 60}));
        ShownGrid b(MakeTable(3, {50, 60}));
        Listen(*a.grid, "a.");
        Listen(*b.grid, "b.");
        Click(a.grid, {10, 5});
        clock.Advance(c.gap);
        // A click on another grid and another cell still completes the double click, because the
        // last-click time is shared by all grids.
        Click(b.grid, {60, 45});
        std::vector<std::string> expected = {"a.click 1,1", "b.click 2,3"};
        if (c.isDouble)
            expected.push_back("b.double 2,3");
        EXPECT_EQ(events, expected);
        // After each click, glastclick holds the clock time of the last mouse-up.
        EXPECT_EQ(Module1::glastclick, clock.now);
        clock.Advance(1000);
    }
}

TEST_F(DoubleClick, EveryQuickMouseUpResetsTheClock)
{
    ShownGrid s(MakeTable(3, {50, 60}));
    Listen(*s.grid);
    for (int i = 0; i < 3; ++i) {
        Click(s.grid, {10, 5});
        clock.Advance(20);
    }
    // The third click is 40 ticks after the first but only 20 after the second, and it still
    // counts as double, so each quick click restarts the timing.
    EXPECT_EQ(events, (std::vector<std::string>{"click 1,1", "click 1,1", "double 1,1", "click 1,1", "double 1,1"}));
}

TEST_F(Moves, WrapOverRowsAndHiddenColumns)
{
    enum Op { Right, Left, Down, Up, EditRight, EditLeft, EditDown, EditUp };
    struct Case {
        const char* name;
        std::vector<Int32> widths;
        Op op;
        Int32 col, row;   // from
        std::string event; // the one event raised, with the cell reached
    };
    // Zero-width columns are skipped. Moving right from the last visible column goes to column 1
    // of the next row, or of row 1 from the last row. Moving left from column 1 goes to the last
    // visible column of the row above, or of the last row. Up and down wrap between the first and
    // last rows. The Edit variants report an edit event instead of a click.
    const std::vector<Case> cases = {
        {"right", {50, 60, 0}, Right, 1, 2, "click 2,2"},
        {"right from the last visible column", {50, 60, 0}, Right, 2, 2, "click 1,3"},
        {"right past two hidden columns, last row", {50, 60, 0, 0}, Right, 2, 3, "click 1,1"},
        {"left from column 1", {50, 60, 0}, Left, 1, 2, "click 2,1"},
        {"left from column 1, row 1", {50, 60, 0, 0}, Left, 1, 1, "click 2,3"},
        {"down from the last row", {50, 60}, Down, 2, 3, "click 2,1"},
        {"up from row 1", {50, 60}, Up, 2, 1, "click 2,3"},
        {"edit right wraps", {50, 60, 0}, EditRight, 2, 3, "edit 1,1"},
        {"edit left wraps", {50, 60, 0}, EditLeft, 1, 2, "edit 2,1"},
        {"edit down", {50, 60}, EditDown, 1, 1, "edit 1,2"},
        {"edit up", {50, 60}, EditUp, 1, 1, "edit 1,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        CTableau g;
        Listen(g);
        g.ITableau(MakeTable(3, c.widths));
        Select(g, c.col, c.row, c.col, c.row);
        switch (c.op) {
        case Right: g.NextColonne(); break;
        case Left: g.PrecColonne(); break;
        case Down: g.NextRangee(); break;
        case Up: g.PrecRangee(); break;
        case EditRight: g.EditNextColonne(); break;
        case EditLeft: g.EditPrecColonne(); break;
        case EditDown: g.EditNextRangee(); break;
        case EditUp: g.EditPrecRangee(); break;
        }
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        // After each move the anchor joins the current cell, leaving no range.
        EXPECT_EQ(g.PrevXcell, g.xCell);
        EXPECT_EQ(g.PrevYcell, g.yCell);
    }
}

TEST_F(Moves, ArrowKeysMoveOtherKeysGoOnToTheWindow)
{
    struct Window final : QWidget {
        std::vector<int> keys;
        void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
    } window;
    // The grid is a child of the local window, which deletes it.
    auto* g = new CTableau(&window);
    g->ITableau(MakeTable(3, {50, 60}));
    window.show();
    Listen(*g);
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_A, Qt::Key_Return})
        QTest::keyClick(g, k);
    EXPECT_EQ(events, (std::vector<std::string>{"click 2,1", "click 2,2", "click 1,2", "click 1,1"}));
    // Arrow keys are handled by the grid; A and Return reach the parent window's keyPressEvent.
    EXPECT_EQ(window.keys, (std::vector<int>{Qt::Key_A, Qt::Key_Return}));
}

TEST_F(Moves, RebindingAfterARangeFreesTheKeys)
{
    CTableau g;
    Listen(g);
    g.ITableau(MakeTable(3, {50, 60}));
    Select(g, 1, 1, 2, 3);
    g.MultipleSelect = true;
    // While MultipleSelect is set, neither move raises an event.
    g.NextRangee();
    g.EditNextColonne();
    EXPECT_TRUE(events.empty());
    // Rebinding clears MultipleSelect and puts the current cell back at (1, 1), so the move below
    // reaches 1,2.
    g.ITableau(MakeTable(3, {50, 60}));
    g.NextRangee();
    EXPECT_EQ(events, std::vector<std::string>{"click 1,2"});
}
