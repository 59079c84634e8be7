#include "GridFixture.h"

#include "grid/CTitreCol.h"
#include "grid/CTitreRangees.h"
#include "platform/Clipboard.h"
#include "platform/NumberText.h"
#include "platform/RecordingGraphics.h"

// Text is measured 7 pixels a character and 14 pixels a line, so a cell's
// baseline is its top + 10 + 7, and a 5-character cell text is 35 wide.

using GridPaint = GridFixture;
using StripPaint = GridFixture;

namespace {

std::vector<std::string> Border(int w, int h)
{
    const std::string r = std::to_string(w - 1), b = std::to_string(h - 1);
    return {"DrawLine 0,0," + r + ",0", "DrawLine " + r + ",0," + r + "," + b, "DrawLine " + r + "," + b + ",0," + b,
            "DrawLine 0," + b + ",0,0"};
}

std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> PaintOf(Canvas& c)
{
    RecordingGraphics g(c.Width(), c.Height());
    c.Event_Paint(g);
    return g.Draws();
}

} // namespace

TEST_F(GridPaint, SmallEditableTable)
{
    CTableau grid;
    grid.resize(200, 60);
    grid.ITableau(MakeTable(2, {50, 60, 0}));
    const auto expected = Cat(Border(200, 60), {
        "ForeColor 180,180,180", "FillRect 0,0,50,20", "ForeColor 0,0,0", "PenWidth 1", "PenHeight 1",
        "DrawLine 50,0,50,59", "DrawLine 110,0,110,59",
        "DrawLine 0,20,199,20", "DrawLine 0,40,199,40",
        // Right-aligned 2 pixels inside the cell, without the format's padding.
        "DrawString \"11\" 34,17", "DrawString \"12\" 94,17",
        "DrawString \"21\" 34,37", "DrawString \"22\" 94,37",
    });
    EXPECT_EQ(PaintOf(grid), expected);
}

TEST_F(GridPaint, ResultTableShowsNoSelection)
{
    CTableau grid;
    grid.resize(200, 60);
    grid.ITableau(MakeTable(2, {50, 60}, false));
    Select(grid, 1, 1, 2, 2);
    for (const auto& call : PaintOf(grid)) {
        EXPECT_EQ(call.find("Fill"), std::string::npos) << call;
        EXPECT_EQ(call.find("Fore"), std::string::npos) << call;
    }
}

TEST_F(GridPaint, HighlightCoversTheSelectionWhicheverWayItWasMade)
{
    struct Case {
        Int32 ax, ay, cx, cy, xpos, ypos;
        const char* fill;
    };
    const std::vector<Case> cases = {
        {1, 2, 2, 3, 0, 0, "FillRect 0,20,110,40"},
        {2, 3, 1, 2, 0, 0, "FillRect 0,20,110,40"}, // upwards and leftwards
        {2, 1, 3, 1, 0, 0, "FillRect 50,0,60,20"},  // the hidden column adds nothing
        {2, 2, 2, 2, 30, 10, "FillRect 20,10,60,20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        CTableau grid;
        grid.resize(200, 60);
        grid.ITableau(MakeTable(3, {50, 60, 0}));
        Select(grid, c.ax, c.ay, c.cx, c.cy);
        grid.Xpos = c.xpos;
        grid.Ypos = c.ypos;
        const auto calls = PaintOf(grid);
        ASSERT_GT(calls.size(), 5u);
        EXPECT_EQ(calls[5], c.fill);
    }
}

TEST_F(GridPaint, ScrolledGridFormatsOnlyTheCellsItShows)
{
    CTableau grid;
    grid.resize(100, 30);
    grid.ITableau(MakeTable(4, {50, 60, 50}, false));
    grid.Xpos = 50; // column 1 ends exactly on the left edge
    grid.Ypos = 20; // row 1 ends exactly on the top edge
    RecordingGraphics g(100, 30);
    grid.Event_Paint(g);
    const auto expected = Cat(Border(100, 30), {
        "DrawLine 60,0,60,29",                    // no line on the left edge, none at or past W
        "DrawLine 0,20,99,20",                    // rows 2 and 3 end at 0 and 20; row 3 at 40 is past H
        "DrawString \"22\" 44,17", "DrawString \"23\" 94,17",
        "DrawString \"32\" 44,37", "DrawString \"33\" 94,37",
    });
    EXPECT_EQ(g.Draws(), expected);
    int measured = 0;
    for (const auto& call : g.log)
        measured += call.rfind("StringWidth", 0) == 0;
    EXPECT_EQ(measured, 4);
}

// A column is at least as wide as the widest text its format gives, in the
// grid's own font, so that a value within its format shows whole whatever
// width the table stores; '#' fills a cell only for a value with more
// digits than its format holds. The table keeps its width and its value.
TEST_F(GridPaint, ColumnsHoldEveryValueTheirFormatHolds)
{
    struct Case {
        const char* what;
        const char* format;
        Int32 stored;
        double value;
        std::string shown; // empty: a run of '#'
        bool keepsStored = false;
    };
    const Case cases[] = {
        {"a support flag in 40 pixels", "12-##########0", 40, 1.0, "1"},
        {"11 digits", "12-##########0", 40, 99999999999.0, "99999999999"},
        {"8 integer digits and 3 decimals", "12-######0.000", 80, 13436676.0, "13436676.000"},
        {"a sign and 7 integer digits", "12-######0.000", 80, -9999999.999, "-9999999.999"},
        {"5 decimals", "14-######0.00000", 80, 10.0, "10.00000"},
        {"a stored width wider than needed", "12-######0.000", 300, 1.5, "1.500", true},
        {"9 integer digits", "12-######0.000", 80, 123456789.0, ""},
        {"far beyond a narrow format", "05-###0", 20, 12345678.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTableau grid;
        grid.resize(400, 30);
        auto t = MakeTable(1, {c.stored});
        t->FormatCol[1] = c.format;
        t->Put(1, 1, c.value);
        grid.ITableau(t);
        const Int32 w = grid.LargColonnes[0];
        EXPECT_GE(w, c.stored);
        if (c.keepsStored) {
            EXPECT_EQ(w, c.stored);
        }
        EXPECT_EQ(t->largCol[1], c.stored);

        RecordingGraphics g(400, 30);
        g.measure = [&grid](const std::string& s) { return grid.StringWidth(s); };
        grid.Event_Paint(g);
        std::vector<std::string> strings;
        for (const auto& call : g.Draws())
            if (call.rfind("DrawString", 0) == 0)
                strings.push_back(call.substr(12, call.find('"', 12) - 12));
        ASSERT_EQ(strings.size(), 1u);
        const std::string& s = strings[0];
        if (c.shown.empty()) {
            EXPECT_FALSE(s.empty());
            EXPECT_EQ(s.find_first_not_of('#'), std::string::npos) << s;
        } else {
            EXPECT_EQ(s, c.shown);
        }
        // Inside the cell, 2 pixels from either line.
        EXPECT_LE(ToInt32(grid.StringWidth(s)), w - 4);

        // The table, and so the clipboard, keep the whole value.
        Select(grid, 1, 1, 1, 1);
        grid.Put2ClipBoard();
        EXPECT_EQ(NumberFromText(ClipboardText().substr(0, ClipboardText().find('\t'))).value_or(-1.0), c.value);
    }
}

// Hit testing, moves and the highlight use the widths the grid paints with.
TEST_F(GridPaint, ClicksAndHighlightFollowTheWidenedColumns)
{
    CTableau grid;
    grid.resize(400, 60);
    auto t = MakeTable(2, {20, 20, 0, 20});
    for (std::size_t j = 1; j <= 4; ++j)
        t->FormatCol[j] = "12-##########0";
    grid.ITableau(t);
    const Int32 w = grid.LargColonnes[0];
    ASSERT_GT(w, 20);
    EXPECT_EQ(grid.LargColonnes, (std::vector<Int32>{w, w, 0, w, 0}));

    grid.Event_MouseDown(w + 5, 25); // well past the stored 20 pixels of column 1
    grid.Event_MouseUp(w + 5, 25);
    EXPECT_EQ(grid.xCell, 2);
    EXPECT_EQ(grid.yCell, 2);
    grid.NextColonne(); // over the hidden column
    EXPECT_EQ(grid.xCell, 4);
    const auto calls = PaintOf(grid);
    ASSERT_GT(calls.size(), 5u);
    EXPECT_EQ(calls[5], "FillRect " + std::to_string(2 * w) + ",20," + std::to_string(w) + ",20");
}

TEST_F(GridPaint, TableWithoutRowsShowsOnlyItsBorder)
{
    CTableau grid;
    grid.resize(80, 40);
    EXPECT_EQ(PaintOf(grid), Border(80, 40)); // unbound
    grid.ITableau(MakeTable(0, {50, 60}));
    EXPECT_EQ(PaintOf(grid), Border(80, 40));
}

TEST_F(StripPaint, ColumnTitlesCentredOverTheirColumns)
{
    CTitreCol strip;
    strip.resize(200, 20);
    cArrayRef t = MakeTable(0, {50, 60, 0});
    t->TitreCol = {"Table", "X mm", "Y", "hidden"};
    strip.ITitreCol(t->NbColonnes, t->largCol, t->TitreCol);
    // Baseline 10 + 7 - 4; "X mm" 28 wide centred on 25; "Y" 7 wide on 80.
    const auto expected = Cat(Border(200, 20), {
        "DrawLine 50,0,50,19", "DrawLine 110,0,110,19",
        "DrawString \"X mm\" 11,13", "DrawString \"Y\" 77,13",
    });
    EXPECT_EQ(PaintOf(strip), expected);

    strip.Xpos = 49; // column 1 shows its last pixel only: no title
    EXPECT_EQ(PaintOf(strip).back(), "DrawString \"Y\" 28,13");
    EXPECT_EQ(PaintOf(strip).size(), Border(200, 20).size() + 3);
    strip.Xpos = 48;
    EXPECT_EQ(PaintOf(strip).size(), Border(200, 20).size() + 4);
}

TEST_F(StripPaint, RowLabelsShareTheCellsBaseline)
{
    CTitreRangees strip;
    strip.resize(60, 50);
    strip.ITitreRangees(3, 20);
    const auto expected = Cat(Border(60, 50), {
        "DrawLine 0,20,59,20", "DrawLine 0,40,59,40",
        "DrawString \"1\" 27,17", "DrawString \"2\" 27,37", "DrawString \"3\" 27,57",
    });
    EXPECT_EQ(PaintOf(strip), expected);

    // Scrolled by an odd amount, with an odd text height.
    CTableau grid;
    grid.resize(100, 50);
    grid.ITableau(MakeTable(3, {50}, false));
    grid.Ypos = strip.Ypos = 7;
    RecordingGraphics gs(60, 50, 7.0, 15), gg(100, 50, 7.0, 15);
    strip.Event_Paint(gs);
    grid.Event_Paint(gg);
    const auto baselines = [](const std::vector<std::string>& calls) {
        std::vector<std::string> ys;
        for (const auto& c : calls)
            if (c.rfind("DrawString", 0) == 0)
                ys.push_back(c.substr(c.rfind(',') + 1));
        return ys;
    };
    EXPECT_EQ(baselines(gs.Draws()), baselines(gg.Draws()));
    EXPECT_EQ(baselines(gs.Draws()), (std::vector<std::string>{"11", "31", "51"}));
}

TEST_F(StripPaint, RowCountFollowsAddAndDelete)
{
    CTitreRangees strip;
    strip.resize(60, 100);
    strip.ITitreRangees(2, 20);
    strip.AddRangee();
    strip.AddRangee();
    strip.SupRangee(3);
    EXPECT_EQ(strip.NbRangees, 1);
    EXPECT_EQ(strip.TitreRangeePlus("0"), "1");
    EXPECT_EQ(strip.TitreRangeePlus("9"), "10");
    EXPECT_EQ(strip.TitreRangeePlus("99"), "100");
}
