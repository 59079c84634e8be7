/*
 * Tests the grid's editing operations on tables whose cells start as 10 × row + column. The
 * operations covered are row insertion and deletion and how the selection follows them, copy-down
 * and clear over a selection, copying the selection to the clipboard as text, and pasting
 * clipboard text from the current cell. Each case binds a fresh CTableau with ITableau and sets
 * the anchor (PrevXcell, PrevYcell) and the current cell (xCell, yCell) through Select. It then
 * calls one operation and compares the bound table's cells and the Modif flag.
 */
#include "GridFixture.h"

#include "platform/Clipboard.h"

using Rows = GridFixture;
using CopyDownAndClear = GridFixture;
using ClipboardCopy = GridFixture;
using ClipboardPaste = GridFixture;

using Table = std::vector<std::vector<double>>;

TEST_F(Rows, AddLigneInsertsZerosAndFollowsTheTable)
{
    CTableau g;
    g.ITableau(MakeTable(2, {50, 60}));
    // The new row takes the given index and the rows from there on move down. AddLigne(3) on {11
    // 12, 21 22} appends a zero row, then AddLigne(1) puts one in front, giving the four rows
    // expected.
    g.AddLigne(3);
    g.AddLigne(1);
    EXPECT_EQ(Cells(*g.Data), (Table{{0, 0}, {11, 12}, {21, 22}, {0, 0}}));
    EXPECT_EQ(g.NbRangees, 4);
    EXPECT_TRUE(g.Modif);
    g.AddLigne(9); // refused by the table: no phantom row
    // The grid's row count stays equal to the table's, so a refused insert leaves both at 4.
    EXPECT_EQ(g.NbRangees, 4);
    EXPECT_EQ(g.Data->NbLignes, 4);
}

TEST_F(Rows, SupLignePullsTheSelectionBack)
{
    // a and b are the rows to delete, in either order; anchorRow and currentRow are the selection
    // before the delete, and expAnchor and expCurrent are the selection after it.
    struct Case {
        Int32 a, b;
        Int32 anchorRow, currentRow;
        Table left;
        Int32 expAnchor, expCurrent;
    };
    // A selection index past the new last row is pulled back to that row, and other indices stay
    // as they are. Deleting row 2 of 5 leaves 4 rows, so the current row 4 is kept even though its
    // data moved. Deleting rows 3 to 5 leaves 2 rows, so both ends at 5 become 2.
    const std::vector<Case> cases = {
        {3, 5, 5, 5, {{11}, {21}}, 2, 2},
        {5, 3, 3, 5, {{11}, {21}}, 2, 2},
        {2, 2, 1, 4, {{11}, {31}, {41}, {51}}, 1, 4},
        {1, 5, 1, 5, {}, 1, 1}, // nothing left: row 1, never 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "-" + std::to_string(c.b));
        CTableau g;
        g.ITableau(MakeTable(5, {50}));
        Select(g, 1, c.anchorRow, 1, c.currentRow);
        g.SupLigne(c.a, c.b);
        EXPECT_EQ(Cells(*g.Data), c.left);
        EXPECT_EQ(g.NbRangees, g.Data->NbLignes);
        EXPECT_EQ(g.PrevYcell, c.expAnchor);
        EXPECT_EQ(g.yCell, c.expCurrent);
        EXPECT_TRUE(g.Modif);
    }
}

TEST_F(CopyDownAndClear, WorkOnTheSelectionOfAnEditableTable)
{
    // editable false builds a result table; ax and ay are the anchor, cx and cy the current cell;
    // clear picks Effacer over CopieBas.
    struct Case {
        const char* name;
        bool editable;
        Int32 ax, ay, cx, cy;
        bool clear;
        Table expected;
    };
    const Table start = {{11, 12, 13}, {21, 22, 23}, {31, 32, 33}, {41, 42, 43}};
    // The selection is treated as a rectangle whichever corner is the anchor. Copy-down repeats
    // its top row into the rows below within its columns, clear zeroes it, and a one-row copy-down
    // or any result table leaves the cells as they were.
    const std::vector<Case> cases = {
        {"copy down rows 2-4, columns 1-2", true, 1, 2, 2, 4, false, {{11, 12, 13}, {21, 22, 23}, {21, 22, 33}, {21, 22, 43}}},
        {"copy down made upwards takes the top row", true, 2, 4, 1, 2, false, {{11, 12, 13}, {21, 22, 23}, {21, 22, 33}, {21, 22, 43}}},
        {"copy down in one row", true, 1, 2, 3, 2, false, start},
        {"copy down on results", false, 1, 1, 3, 4, false, start},
        {"clear", true, 2, 1, 3, 2, true, {{11, 0, 0}, {21, 0, 0}, {31, 32, 33}, {41, 42, 43}}},
        {"clear made leftwards", true, 3, 2, 2, 1, true, {{11, 0, 0}, {21, 0, 0}, {31, 32, 33}, {41, 42, 43}}},
        {"clear on results", false, 1, 1, 3, 4, true, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTableau g;
        g.ITableau(MakeTable(4, {50, 60, 70}, c.editable));
        Select(g, c.ax, c.ay, c.cx, c.cy);
        if (c.clear)
            g.Effacer();
        else
            g.CopieBas();
        EXPECT_EQ(Cells(*g.Data), c.expected);
        // Neither operation sets Modif, even when cells change.
        EXPECT_FALSE(g.Modif);
    }
}

TEST_F(ClipboardCopy, TabAfterEveryCellCarriageReturnAfterEveryRow)
{
    struct Case {
        Int32 ax, ay, cx, cy;
        char separator;
        std::string text;
    };
    // Every cell is followed by a tab, the last one of a row included, and every row by a carriage
    // return. The text follows the rectangle and not the corner order, and the decimal separator
    // comes from the UI, so 0.5 is written "0,5" with ','.
    const std::vector<Case> cases = {
        {1, 1, 3, 2, '.', "0.5\t12\t13\t\r21\t22\t-2.25\t\r"},
        {3, 2, 1, 1, '.', "0.5\t12\t13\t\r21\t22\t-2.25\t\r"},
        {2, 2, 2, 2, '.', "22\t\r"},
        {1, 1, 3, 1, ',', "0,5\t12\t13\t\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingUi local(c.separator);
        CTableau g;
        // Copying works on a result table too.
        g.ITableau(MakeTable(2, {50, 60, 70}, false));
        // Put takes the row first: -2.25 shows up in row 2, column 3 of the copied text.
        g.Data->Put(1, 1, 0.5);
        g.Data->Put(2, 3, -2.25);
        Select(g, c.ax, c.ay, c.cx, c.cy);
        // Presetting "old" shows that Put2ClipBoard replaces the clipboard text rather than
        // leaving it.
        SetClipboardText("old");
        g.Put2ClipBoard();
        EXPECT_EQ(ClipboardText(), c.text);
    }
}

TEST_F(ClipboardPaste, FromTheCurrentCellWithinTheTable)
{
    struct Case {
        const char* name;
        std::string text;
        // Pasting starts at this cell, which Select makes both anchor and current.
        Int32 col, row; // current cell
        Table expected;
    };
    // Three rows of two visible columns and a hidden third.
    const Table start = {{11, 12, 13}, {21, 22, 23}, {31, 32, 33}};
    // Traced behaviour: an empty field or an empty line stops that line or the whole paste. Lines
    // past the last row and fields reaching the zero-width third column are dropped. LF, CR LF and
    // an unterminated last line are accepted. A field that is not a finite number leaves its cell
    // alone while later fields still go to their own columns.
    const std::vector<Case> cases = {
        {"copied form", "1\t2\t\r3\t4\t\r", 1, 1, {{1, 2, 13}, {3, 4, 23}, {31, 32, 33}}},
        {"an empty field ends its line", "1\t\t3\r", 1, 2, {{11, 12, 13}, {1, 22, 23}, {31, 32, 33}}},
        {"an empty line ends the paste", "1\r\r2\r", 1, 1, {{1, 12, 13}, {21, 22, 23}, {31, 32, 33}}},
        {"more lines than rows", "1\r2\r3\r4\r", 2, 2, {{11, 12, 13}, {21, 1, 23}, {31, 2, 33}}},
        {"no write into the hidden column", "1\t2\t3\t4\r", 1, 1, {{1, 2, 13}, {21, 22, 23}, {31, 32, 33}}},
        {"lines ended by LF", "1\t2\n3\t4\n", 1, 2, {{11, 12, 13}, {1, 2, 23}, {3, 4, 33}}},
        {"lines ended by CR LF", "1\t2\r\n3\t4\r\n", 1, 2, {{11, 12, 13}, {1, 2, 23}, {3, 4, 33}}},
        {"last line without an end", "7", 2, 3, {{11, 12, 13}, {21, 22, 23}, {31, 7, 33}}},
        {"fields that are not finite numbers", "x\t2\r1e999\tnan\r", 1, 1, {{11, 2, 13}, {21, 22, 23}, {31, 32, 33}}},
        {"exponent and sign", "-1.5e3\t+2\r", 1, 1, {{-1500, 2, 13}, {21, 22, 23}, {31, 32, 33}}},
        {"empty text", "", 1, 1, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTableau g;
        // A width of 0 hides the third column.
        g.ITableau(MakeTable(3, {50, 60, 0}));
        Select(g, c.col, c.row, c.col, c.row);
        SetClipboardText(c.text);
        g.Get2ClipBoard();
        EXPECT_EQ(Cells(*g.Data), c.expected);
        EXPECT_EQ(g.NbRangees, 3); // pasting never adds rows
        // Modif is expected after every paste here, the empty text included.
        EXPECT_TRUE(g.Modif);
    }
}

TEST_F(ClipboardPaste, NeverChangesAResultOrEmptyTable)
{
    CTableau g;
    g.ITableau(MakeTable(2, {50, 60}, false));
    SetClipboardText("1\t2\t\r");
    g.Get2ClipBoard();
    EXPECT_EQ(Cells(*g.Data), (Table{{11, 12}, {21, 22}}));
    EXPECT_FALSE(g.Modif);

    // The clipboard still holds "1\t2\t\r"; a table with no rows takes none of it.
    g.ITableau(MakeTable(0, {50, 60}));
    g.Get2ClipBoard();
    EXPECT_EQ(g.Data->NbLignes, 0);
}

// For either decimal separator, copy then paste must give back the exact doubles. This holds for
// 0.1 + 0.2, which is not exactly 0.3, and for -1e-300, so the copied text has to carry enough
// digits.
TEST_F(ClipboardPaste, CopiedCellsPasteBackCellForCell)
{
    for (char sep : {'.', ','}) {
        RecordingUi local(sep);
        CTableau from, to;
        from.ITableau(MakeTable(2, {50, 60}));
        from.Data->Put(1, 1, 0.1 + 0.2);
        from.Data->Put(2, 2, -1e-300);
        Select(from, 1, 1, 2, 2);
        from.Put2ClipBoard();
        // Select is never called on `to`, so the paste starts at the cell (1, 1) that binding
        // sets.
        to.ITableau(MakeTable(2, {50, 60}));
        to.Get2ClipBoard();
        EXPECT_EQ(Cells(*to.Data), Cells(*from.Data)) << sep;
    }
}
