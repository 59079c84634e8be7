/*
 * Tests for cArray, a table with 1-based Get and Put whose per-column vectors TitreCol, FormatCol
 * and largCol hold one entry more than there are columns, entry 0 being the table's own. They
 * cover sizing, reads and writes outside the table, inserting and removing rows and columns,
 * Printf with a column's format, SetMatZero, Copie, and the record written by PutTo and read back
 * by GetFrom through DocStream. The record tests pin the exact byte layout and check that GetFrom
 * refuses any malformed or truncated record, leaving the table as it was.
 */
#include "core/DocStream.h"
#include "core/cArray.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Cells = std::vector<std::vector<double>>;

// Reads every cell through Get, row by row, so tables compare as plain nested vectors.
Cells CellsOf(cArray& t)
{
    Cells c(static_cast<std::size_t>(t.NbLignes));
    for (Int32 i = 1; i <= t.NbLignes; ++i)
        for (Int32 j = 1; j <= t.NbColonnes; ++j)
            c[static_cast<std::size_t>(i - 1)].push_back(t.Get(i, j));
    return c;
}

// The record PutTo writes, as bytes, so two tables compare by their whole serialized state.
std::vector<std::uint8_t> RecordOf(cArray& t)
{
    DocStream s;
    t.PutTo(s);
    return s.Bytes();
}

// A 3 x 2 nodes table: cell (i, j) = 10 i + j.
class TableTest : public ::testing::Test {
protected:
    // The entry vectors get three items for two columns: entry 0 names the table and entries 1 and
    // 2 name the columns. Cell (i, j) is 10 i + j, so 11 to 32.
    void SetUp() override
    {
        t.iArray(3, 2);
        t.quoi = 1;
        t.type = 7;
        t.bEditable = true;
        t.TitreCol = {"Nodes", "x [m]", "y [m]"};
        t.FormatCol = {"08-###0.00", "08-###0.00", "05-###0"};
        t.largCol = {30, 80, 60};
        for (Int32 i = 1; i <= 3; ++i)
            for (Int32 j = 1; j <= 2; ++j)
                t.Put(i, j, 10 * i + j);
    }

    RecordingUi ui;
    cArray t;
};

} // namespace

TEST(cArrayNew, IArraySizesAZeroTableWithEmptyEntries)
{
    cArray t;
    t.iArray(2, 3);
    EXPECT_EQ(t.NbLignes, 2);
    EXPECT_EQ(t.NbColonnes, 3);
    EXPECT_EQ(CellsOf(t), (Cells{{0, 0, 0}, {0, 0, 0}}));
    // Three columns give four empty entries, entry 0 included.
    EXPECT_EQ(t.TitreCol, std::vector<std::string>(4));
    EXPECT_EQ(t.FormatCol, std::vector<std::string>(4));
    EXPECT_EQ(t.largCol, std::vector<Int32>(4));
    EXPECT_EQ(t.quoi, 0);
    EXPECT_EQ(t.type, 0);
    EXPECT_FALSE(t.bEditable);

    t.iArray(-1, -5);  // nonsense counts give an empty table, never a huge one
    EXPECT_EQ(t.NbLignes, 0);
    EXPECT_EQ(t.NbColonnes, 0);
    EXPECT_EQ(t.TitreCol.size(), 1u);
}

TEST_F(TableTest, GetAndPutOutsideAreSilentAndHarmless)
{
    // Row 0, row 4, column 3, column 0, negatives and the Int32 extremes all read 0.0. Put at each
    // of them changes no cell and logs no message.
    const Int32 places[][2] = {{0, 1}, {4, 1}, {1, 3}, {1, 0}, {-1, -1}, {INT32_MAX, 1}, {1, INT32_MIN}};
    for (const auto& p : places) {
        EXPECT_EQ(t.Get(p[0], p[1]), 0.0);
        t.Put(p[0], p[1], 99.0);
    }
    EXPECT_EQ(CellsOf(t), (Cells{{11, 12}, {21, 22}, {31, 32}}));
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(TableTest, AddLigneInsertsARowOfZeros)
{
    const struct {
        Int32 pos;
        Cells out;
    } cases[] = {
        {4, {{11, 12}, {21, 22}, {31, 32}, {0, 0}}},
        {1, {{0, 0}, {11, 12}, {21, 22}, {31, 32}}},
        {2, {{11, 12}, {0, 0}, {21, 22}, {31, 32}}},
        {0, {{11, 12}, {21, 22}, {31, 32}, {0, 0}}},
        {5, {{11, 12}, {21, 22}, {31, 32}}},   // outside: ignored
        {-1, {{11, 12}, {21, 22}, {31, 32}}},
    };
    const cArray original = t;
    // Positions 1 to NbLignes + 1 insert a zero row there, and 0 appends like 4. Positions 5 and
    // -1 are ignored. Entries, quoi and bEditable survive the insert.
    for (const auto& c : cases) {
        cArray u = original;
        u.AddLigne(c.pos);
        EXPECT_EQ(CellsOf(u), c.out) << c.pos;
        EXPECT_EQ(u.TitreCol, original.TitreCol);
        EXPECT_EQ(u.quoi, 1);
        EXPECT_TRUE(u.bEditable);
    }
}

TEST_F(TableTest, SupLigneRemovesOneRow)
{
    const struct {
        Int32 pos;
        Cells out;
    } cases[] = {
        {1, {{21, 22}, {31, 32}}},
        {2, {{11, 12}, {31, 32}}},
        {3, {{11, 12}, {21, 22}}},
        {0, {{11, 12}, {21, 22}, {31, 32}}},   // outside: ignored
        {4, {{11, 12}, {21, 22}, {31, 32}}},
    };
    const cArray original = t;
    for (const auto& c : cases) {
        cArray u = original;
        u.SupLigne(c.pos);
        EXPECT_EQ(CellsOf(u), c.out) << c.pos;
    }

    // Removing the only row leaves 0 rows but keeps the 2 columns and every entry. A second
    // removal is a no-op.
    cArray one;
    one.iArray(1, 2);
    one.TitreCol = t.TitreCol;
    one.FormatCol = t.FormatCol;
    one.largCol = t.largCol;
    one.SupLigne(1);
    EXPECT_EQ(one.NbLignes, 0);
    EXPECT_EQ(one.NbColonnes, 2);
    EXPECT_EQ(one.TitreCol, t.TitreCol);
    EXPECT_EQ(one.FormatCol, t.FormatCol);
    EXPECT_EQ(one.largCol, t.largCol);
    one.SupLigne(1);  // nothing left to remove
    EXPECT_EQ(one.NbLignes, 0);
}

TEST_F(TableTest, AddColonneMovesCellsAndEntries)
{
    // Position 3, one past the last column, appends a zero column and an empty entry at the end.
    t.AddColonne(3);
    EXPECT_EQ(CellsOf(t), (Cells{{11, 12, 0}, {21, 22, 0}, {31, 32, 0}}));
    EXPECT_EQ(t.TitreCol, (std::vector<std::string>{"Nodes", "x [m]", "y [m]", ""}));
    EXPECT_EQ(t.FormatCol, (std::vector<std::string>{"08-###0.00", "08-###0.00", "05-###0", ""}));
    EXPECT_EQ(t.largCol, (std::vector<Int32>{30, 80, 60, 0}));
    EXPECT_EQ(t.Printf(1, 3), "");

    // Inserting before column 1 shifts the cells right and inserts the empty entry at index 1, so
    // entry 0 "Nodes" stays first.
    t.AddColonne(1);
    EXPECT_EQ(CellsOf(t), (Cells{{0, 11, 12, 0}, {0, 21, 22, 0}, {0, 31, 32, 0}}));
    EXPECT_EQ(t.TitreCol, (std::vector<std::string>{"Nodes", "", "x [m]", "y [m]", ""}));
    EXPECT_EQ(t.largCol, (std::vector<Int32>{30, 0, 80, 60, 0}));

    // With 4 columns, 6 lies beyond cols + 1, so it is ignored, as are 0 and -2.
    for (Int32 pos : {0, 6, -2})  // outside: ignored
        t.AddColonne(pos);
    EXPECT_EQ(t.NbColonnes, 4);
    EXPECT_EQ(t.TitreCol.size(), 5u);
}

TEST_F(TableTest, SupColonneMovesCellsAndEntries)
{
    cArray u = t;
    // Removing column 2 drops entry 2. Removing column 1 drops entry 1 ("x [m]") and keeps entry
    // 0.
    u.SupColonne(2);
    EXPECT_EQ(CellsOf(u), (Cells{{11}, {21}, {31}}));
    EXPECT_EQ(u.TitreCol, (std::vector<std::string>{"Nodes", "x [m]"}));
    EXPECT_EQ(u.largCol, (std::vector<Int32>{30, 80}));

    t.SupColonne(1);
    EXPECT_EQ(CellsOf(t), (Cells{{12}, {22}, {32}}));
    EXPECT_EQ(t.TitreCol, (std::vector<std::string>{"Nodes", "y [m]"}));
    EXPECT_EQ(t.FormatCol, (std::vector<std::string>{"08-###0.00", "05-###0"}));

    for (Int32 pos : {0, 2, -1})  // outside: ignored
        t.SupColonne(pos);
    EXPECT_EQ(CellsOf(t), (Cells{{12}, {22}, {32}}));
    // Removing the last column leaves 0 columns and still 3 rows, with only entry 0 left.
    t.SupColonne(1);
    EXPECT_EQ(t.NbColonnes, 0);
    EXPECT_EQ(t.NbLignes, 3);
    EXPECT_EQ(t.TitreCol, std::vector<std::string>{"Nodes"});
}

TEST_F(TableTest, PrintfUsesTheColumnFormat)
{
    t.Put(2, 1, -3.14159);
    // "08-###0.00" means width 8 with two decimals, so 11 becomes "   11.00". "05-###0" means
    // width 5 with no decimals, so 12 becomes "   12".
    EXPECT_EQ(t.Printf(1, 1), "   11.00");
    EXPECT_EQ(t.Printf(2, 1), "   -3.14");
    EXPECT_EQ(t.Printf(1, 2), "   12");
    EXPECT_EQ(t.Printf(9, 1), "    0.00");  // row outside: the text of 0.0
    EXPECT_EQ(t.Printf(1, 0), "");          // column outside
    EXPECT_EQ(t.Printf(1, 3), "");

    // A format needs a width, a dash and a pattern, with no stray characters or sign. Anything
    // else prints "".
    for (const char* f : {"", "8", "a8-0", " 8-0", "8 -0", "-8-0"}) {
        t.FormatCol[1] = f;
        EXPECT_EQ(t.Printf(1, 1), "") << "'" << f << "'";
    }
    t.FormatCol[1] = "04-0.0";
    EXPECT_EQ(t.Printf(1, 1), "11.0");
    // A value wider than the field fills it with '#' rather than dropping digits.
    t.FormatCol[1] = "02-0.0";
    EXPECT_EQ(t.Printf(1, 1), "##");  // too wide: never cut to other digits
    t.FormatCol.resize(1);             // per-column entries broken by a caller
    EXPECT_EQ(t.Printf(1, 1), "");
}

TEST_F(TableTest, PrintfShowsTheSystemSeparator)
{
    // The decimal separator comes from the UI. A RecordingUi built with ',' makes 31 print as
    // "31,00".
    RecordingUi comma(',');
    EXPECT_EQ(t.Printf(3, 1), "   31,00");
}

TEST_F(TableTest, SetMatZeroKeepsSizeAndEntries)
{
    t.SetMatZero();
    EXPECT_EQ(CellsOf(t), (Cells{{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(t.TitreCol[1], "x [m]");

    cArray empty;
    empty.iArray(0, 2);
    empty.SetMatZero();
    EXPECT_EQ(empty.NbLignes, 0);
    EXPECT_EQ(empty.NbColonnes, 2);
}

TEST_F(TableTest, CopieMakesAnIndependentTable)
{
    // Copie resizes the target from 5x5 to the source's 3x2 and copies entries and flags.
    // Afterwards the cells are separate, so a write to one does not reach the other.
    cArray c;
    c.iArray(5, 5);
    c.Put(5, 5, 1.0);
    c.Copie(t);
    EXPECT_EQ(c.NbLignes, 3);
    EXPECT_EQ(c.NbColonnes, 2);
    EXPECT_EQ(CellsOf(c), CellsOf(t));
    EXPECT_EQ(c.TitreCol, t.TitreCol);
    EXPECT_EQ(c.FormatCol, t.FormatCol);
    EXPECT_EQ(c.largCol, t.largCol);
    EXPECT_EQ(c.quoi, 1);
    EXPECT_EQ(c.type, 7);
    EXPECT_TRUE(c.bEditable);

    c.Put(1, 1, -1.0);
    t.Put(2, 2, -2.0);
    EXPECT_EQ(t.Get(1, 1), 11.0);
    EXPECT_EQ(c.Get(2, 2), 22.0);

    // Copying a table onto itself leaves every cell and entry as it was.
    t.Copie(t);  // onto itself: unchanged
    EXPECT_EQ(CellsOf(t), (Cells{{11, 12}, {21, -2}, {31, 32}}));
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(TableTest, RecordLayoutIsByteExact)
{
    // The layout is rows, columns and the editable flag as Int32. Then, for each entry 0 to cols,
    // come the format, the title and the width. Then come quoi and type, and last the cells as
    // doubles, row by row.
    DocStream expected;
    expected.WriteInt32(3);
    expected.WriteInt32(2);
    expected.WriteInt32(1);
    for (std::size_t j = 0; j <= 2; ++j) {
        expected.WritePString(t.FormatCol[j]);
        expected.WritePString(t.TitreCol[j]);
        expected.WriteInt32(t.largCol[j]);
    }
    expected.WriteInt32(1);
    expected.WriteInt32(7);
    for (double v : {11, 12, 21, 22, 31, 32})
        expected.WriteDouble(v);
    EXPECT_EQ(RecordOf(t), expected.Bytes());
}

TEST_F(TableTest, RecordRoundTrip)
{
    // Titles are written as raw bytes. -0.0 and the subnormal 1e-310 must survive, because the
    // re-encoded record must match byte for byte.
    t.TitreCol[2] = "\xE9t\xE9 \xFF";  // bytes, whatever their encoding
    t.Put(1, 2, -0.0);
    t.Put(2, 1, 1e-310);
    const auto bytes = RecordOf(t);

    DocStream s(bytes);
    cArray r;
    r.iArray(7, 7);
    r.GetFrom(s);
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(s.Remaining(), 0u);
    EXPECT_EQ(RecordOf(r), bytes);
    EXPECT_EQ(r.TitreCol[2], t.TitreCol[2]);
    EXPECT_EQ(r.quoi, 1);
    EXPECT_EQ(r.type, 7);
    EXPECT_TRUE(r.bEditable);

    // A table without rows keeps its columns and carries no cell.
    t.iArray(0, 2);
    const auto empty = RecordOf(t);
    // The 12 bytes are three Int32 counts. Each of the 3 entries adds two one-byte string lengths,
    // a 4-byte width and its text bytes. Two further Int32 values hold quoi and type. No cell
    // follows.
    EXPECT_EQ(empty.size(), 3 * 4 + (2 + 4) * 3 + t.FormatCol[0].size() + t.TitreCol[0].size() + t.FormatCol[1].size() +
                                t.TitreCol[1].size() + t.FormatCol[2].size() + t.TitreCol[2].size() + 2 * 4);
    DocStream s0(empty);
    r.GetFrom(s0);
    ASSERT_TRUE(s0.Ok());
    EXPECT_EQ(r.NbLignes, 0);
    EXPECT_EQ(r.NbColonnes, 2);
    EXPECT_EQ(r.TitreCol, t.TitreCol);
    EXPECT_EQ(RecordOf(r), empty);
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(TableTest, EditableOnlyWhenTheFlagIsOne)
{
    const struct {
        Int32 flag;
        bool editable;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {256, false}};
    auto bytes = RecordOf(t);
    for (const auto& c : cases) {
        DocStream w(bytes);
        // Offset 8 is the third Int32, the editable flag. Only exactly 1 reads as editable.
        w.SetPosition(8);
        w.WriteInt32(c.flag);
        DocStream s(w.Bytes());
        cArray r;
        r.bEditable = !c.editable;
        r.GetFrom(s);
        ASSERT_TRUE(s.Ok());
        EXPECT_EQ(r.bEditable, c.editable) << c.flag;
    }
}

TEST_F(TableTest, BadRecordIsRefusedAndChangesNothing)
{
    const auto good = RecordOf(t);
    // Overwrites the leading row and column counts of a good record. Count pairs that do not match
    // the bytes that follow must be refused without allocating a table of that size.
    auto withCounts = [&](Int32 rows, Int32 cols) {
        DocStream w(good);
        w.WriteInt32(rows);
        w.WriteInt32(cols);
        return w.Bytes();
    };
    std::vector<std::vector<std::uint8_t>> bad = {
        withCounts(-1, 2),
        withCounts(3, -1),
        withCounts(INT32_MIN, INT32_MIN),
        withCounts(INT32_MAX, INT32_MAX),  // never sized from such counts
        withCounts(INT32_MAX, 1),
        withCounts(1, INT32_MAX),
        withCounts(4, 2),                  // one row more than the cells present
        withCounts(3, 3),
    };
    // Every prefix of the good record, from empty to one byte short, must fail.
    for (std::size_t n = 0; n < good.size(); ++n)  // every truncation
        bad.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));

    cArray r;
    r.Copie(t);
    r.Put(1, 1, 5.5);
    const auto before = RecordOf(r);
    for (std::size_t k = 0; k < bad.size(); ++k) {
        DocStream s(bad[k]);
        r.GetFrom(s);
        EXPECT_FALSE(s.Ok()) << k;
        EXPECT_EQ(RecordOf(r), before) << k;
    }

    // GetFrom on a stream already marked failed reads nothing and changes nothing.
    DocStream failed(good);  // a stream that failed before stays failed
    failed.SetFailed();
    r.GetFrom(failed);
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(RecordOf(r), before);
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(TableTest, PutToOfATooLongTextFailsTheStream)
{
    for (std::size_t j : {0u, 2u}) {
        cArray u = t;
        // Strings carry a one-byte length, so a 256-byte title or format fails the stream, while
        // 255 bytes still fit.
        u.TitreCol[j] = std::string(256, 'a');
        DocStream s;
        u.PutTo(s);
        EXPECT_FALSE(s.Ok()) << j;
    }
    cArray u = t;
    u.FormatCol[1] = std::string(256, '0');
    DocStream s;
    u.PutTo(s);
    EXPECT_FALSE(s.Ok());

    u.FormatCol[1] = std::string(255, '0');  // the longest text that fits
    DocStream fits;
    u.PutTo(fits);
    EXPECT_TRUE(fits.Ok());
}
