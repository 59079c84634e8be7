/*
 * Tests for matrice. A table of operations checks each one's return status, the interface calls it
 * makes (the log of a RecordingUi alive during the call) and the cells it leaves behind. Further
 * tests cover out-of-range Get and Put, sizing with imatrice and its refusals, zeroed storage and
 * the span of written columns per row, moves, Print, and the DocStream record. CellsOf, Of and
 * Filled convert between 1-based matrices and nested row vectors so that results can be compared
 * whole.
 */
#include "AllocationProbe.h"

#include "core/DocStream.h"
#include "core/matrice.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::vector<double>>;

// Reads every cell through At, 1-based, row by row. An unsized matrix gives an empty Cells, which
// is what the Unsized cases expect.
Cells CellsOf(matrice& m)
{
    Cells c(static_cast<std::size_t>(m.NbLignes));
    for (Int32 i = 1; i <= m.NbLignes; ++i)
        for (Int32 j = 1; j <= m.NbColonnes; ++j)
            c[static_cast<std::size_t>(i - 1)].push_back(m.At(i, j));
    return c;
}

// The column count is taken from the first row, so every row must be at least that long. An empty
// Cells gives imatrice(0, 0).
matrice Of(const Cells& cells)
{
    matrice m;
    const auto rows = static_cast<Int32>(cells.size());
    m.imatrice(rows, rows ? static_cast<Int32>(cells[0].size()) : 0);
    for (Int32 i = 1; i <= m.NbLignes; ++i)
        for (Int32 j = 1; j <= m.NbColonnes; ++j)
            m.At(i, j) = cells[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    return m;
}

// rows x cols with A(i, j) = 10 i + j.
matrice Filled(Int32 rows, Int32 cols)
{
    // Each value encodes its own place, e.g. A(2, 3) = 23, so a transposed or mirrored result
    // shows where every cell came from.
    matrice m;
    m.imatrice(rows, cols);
    for (Int32 i = 1; i <= rows; ++i)
        for (Int32 j = 1; j <= cols; ++j)
            m.At(i, j) = 10 * i + j;
    return m;
}

// These are Filled(2, 3) and Filled(3, 3) as cells: the expected result wherever an operation
// refuses and leaves self as it was.
const Cells k2x3 = {{11, 12, 13}, {21, 22, 23}};
const Cells k3x3 = {{11, 12, 13}, {21, 22, 23}, {31, 32, 33}};

struct OpCase {
    // op runs on self. status is its expected return value, log the expected interface calls in
    // order.
    const char* name;
    matrice self;
    std::function<Int32(matrice&)> op;
    Int32 status;
    std::vector<std::string> log;
    Cells after;  // self after the operation
};

// gtest prints only the case name in failure messages instead of dumping the struct's bytes.
void PrintTo(const OpCase& c, std::ostream* os) { *os << c.name; }

class MatriceOps : public testing::TestWithParam<OpCase> {};

TEST_P(MatriceOps, StatusUserInterfaceAndResult)
{
    // A copy, because op changes self and GetParam gives a const parameter.
    OpCase c = GetParam();
    // Created before op runs so that every beep or message the operation makes lands in its log.
    RecordingUi ui;
    EXPECT_EQ(c.op(c.self), c.status);
    EXPECT_EQ(ui.log, c.log);
    EXPECT_EQ(CellsOf(c.self), c.after);
}

const std::vector<std::string> kQuiet = {};
const std::vector<std::string> kBeep = {"beep"};

// The table shows that refusals differ. Unsized Zero, Unite and Print return 1 quietly, while
// MultipliK and Copie on unsized matrices return 0. Non-square Transpose and Symetrise beep. Shape
// mismatches in Copie, CopieTranspose, Multiplication and Addition return 1 without a beep. In
// every refusal self is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatriceOps,
    testing::Values(
        OpCase{"ZeroUnsized", matrice(), [](matrice& m) { return m.Zero(); }, 1, kQuiet, {}},
        OpCase{"UniteUnsized", matrice(), [](matrice& m) { return m.Unite(); }, 1, kQuiet, {}},
        OpCase{"PrintUnsized", matrice(), [](matrice& m) { return m.Print(); }, 1, kQuiet, {}},
        OpCase{"MultipliKUnsized", matrice(), [](matrice& m) { return m.MultipliK(2); }, 0, kQuiet, {}},
        OpCase{"CopieUnsizedFromUnsized", matrice(), [](matrice& m) { matrice s; return m.Copie(s); }, 0, kQuiet, {}},
        OpCase{"ZeroFills", Filled(2, 3), [](matrice& m) { return m.Zero(); }, 0, kQuiet, {{0, 0, 0}, {0, 0, 0}}},
        OpCase{"UniteNonSquare", Filled(2, 3), [](matrice& m) { return m.Unite(); }, 0, kQuiet, {{1, 0, 0}, {0, 1, 0}}},
        OpCase{"MultipliK", Filled(2, 3), [](matrice& m) { return m.MultipliK(-2); }, 0, kQuiet,
               {{-22, -24, -26}, {-42, -44, -46}}},
        OpCase{"TransposeNonSquare", Filled(2, 3), [](matrice& m) { return m.Transpose(); }, 1, kBeep, k2x3},
        OpCase{"TransposeSquare", Filled(3, 3), [](matrice& m) { return m.Transpose(); }, 0, kQuiet,
               {{11, 21, 31}, {12, 22, 32}, {13, 23, 33}}},
        OpCase{"SymetriseOneByOne", Filled(1, 1), [](matrice& m) { return m.Symetrise(); }, 0, kQuiet, {{11}}},
        OpCase{"SymetriseNonSquare", Filled(2, 3), [](matrice& m) { return m.Symetrise(); }, 1, kBeep, k2x3},
        OpCase{"SymetriseMirrorsLower", Filled(3, 3), [](matrice& m) { return m.Symetrise(); }, 0, kQuiet,
               {{11, 21, 31}, {21, 22, 32}, {31, 32, 33}}},
        OpCase{"CopieOtherShape", Filled(2, 3), [](matrice& m) { matrice s = Filled(3, 2); return m.Copie(s); }, 1,
               kQuiet, k2x3},
        OpCase{"Copie", matrice(Of({{0, 0, 0}, {0, 0, 0}})),
               [](matrice& m) { matrice s = Filled(2, 3); return m.Copie(s); }, 0, kQuiet, k2x3},
        OpCase{"CopieTransposeFits", Filled(3, 2),
               [](matrice& m) { matrice s = Filled(2, 3); return m.CopieTranspose(s); }, 0, kQuiet,
               {{11, 21}, {12, 22}, {13, 23}}},
        OpCase{"CopieTransposeOtherShape", Filled(3, 3),
               [](matrice& m) { matrice s = Filled(2, 3); return m.CopieTranspose(s); }, 1, kQuiet, k3x3},
        OpCase{"CopieTransposeOfSelf", Filled(3, 3), [](matrice& m) { return m.CopieTranspose(m); }, 0, kQuiet,
               {{11, 21, 31}, {12, 22, 32}, {13, 23, 33}}},
        OpCase{"MultiplicationOtherShape", Filled(3, 3),
               [](matrice& m) {
                   matrice a = Filled(2, 3), b = Filled(3, 2);
                   return m.Multiplication(a, b);
               },
               1, kQuiet, k3x3},
        OpCase{"Multiplication", Filled(2, 2),
               [](matrice& m) {
                   // Row 1 of a times b: 1·1 + 2·0 + 3·2 = 7 and 1·0 + 2·1 + 3·(−1) = −1; row 2
                   // gives 4 + 12 = 16 and 5 − 6 = −1.
                   matrice a = Of({{1, 2, 3}, {4, 5, 6}}), b = Of({{1, 0}, {0, 1}, {2, -1}});
                   return m.Multiplication(a, b);
               },
               0, kQuiet, {{7, -1}, {16, -1}}},
        // Self as an operand is read as it was before the product.
        OpCase{"MultiplicationIntoLeftOperand", Of({{1, 2}, {3, 4}}),
               [](matrice& m) {
                   matrice b = Of({{0, 1}, {1, 0}});
                   // Right-multiplying by the swap matrix exchanges m's columns. That gives {{2,
                   // 1}, {4, 3}} only if m is read entirely before any cell is overwritten.
                   return m.Multiplication(m, b);
               },
               0, kQuiet, {{2, 1}, {4, 3}}},
        OpCase{"MultiplicationIntoBothOperands", Of({{1, 2}, {3, 4}}), [](matrice& m) { return m.Multiplication(m, m); },
               0, kQuiet, {{7, 10}, {15, 22}}},
        OpCase{"AdditionOtherShape", Filled(2, 3),
               [](matrice& m) {
                   matrice a = Filled(2, 3), b = Filled(3, 2);
                   return m.Addition(a, b);
               },
               1, kQuiet, k2x3},
        OpCase{"Addition", Filled(2, 3),
               [](matrice& m) {
                   matrice b = Filled(2, 3);
                   return m.Addition(m, b);
               },
               0, kQuiet, {{22, 24, 26}, {42, 44, 46}}},
        OpCase{"Soustraction", Filled(2, 3),
               [](matrice& m) {
                   matrice a = Of({{1, 1, 1}, {1, 1, 1}});
                   // a − m cell by cell: 1 − 11 = −10, and so on.
                   return m.Soustraction(a, m);
               },
               0, kQuiet, {{-10, -11, -12}, {-20, -21, -22}}}),
    [](const testing::TestParamInfo<OpCase>& i) { return std::string(i.param.name); });

TEST(Matrice, GetAndPutOutsideBeepOnceAndChangeNothing)
{
    struct Case {
        Int32 i, j;
    };
    // Each case leaves the 2×3 matrix in one index: row 0, column 4, row 3, column 0, or both
    // negative.
    for (const Case& c : {Case{0, 1}, Case{1, 4}, Case{3, 1}, Case{1, 0}, Case{-1, -1}}) {
        matrice m = Filled(2, 3);
        RecordingUi ui;
        // An out-of-range Get returns 0 and beeps, and the Put beeps again, hence exactly two
        // beeps.
        EXPECT_EQ(m.Get(c.i, c.j), 0.0) << c.i << "," << c.j;
        m.Put(c.i, c.j, 99.0);
        EXPECT_EQ(ui.log, (std::vector<std::string>{"beep", "beep"}));
        EXPECT_EQ(CellsOf(m), k2x3);
    }
    matrice unsized;
    RecordingUi ui;
    EXPECT_EQ(unsized.Get(1, 1), 0.0);
    unsized.Put(1, 1, 1.0);
    EXPECT_EQ(ui.Beeps(), 2);
}

TEST(Matrice, ImatriceMakesZerosAndRefusesImpossibleSizesUnchanged)
{
    matrice m = Filled(2, 3);
    m.imatrice(3, 2);
    EXPECT_EQ(CellsOf(m), (Cells{{0, 0}, {0, 0}, {0, 0}}));
    m = Filled(2, 3);
    const Int32 big = std::numeric_limits<Int32>::max();
    // Int32 max squared overflows the cell count, so imatrice must reject the size before it
    // discards the old storage; the cells are checked unchanged.
    EXPECT_THROW(m.imatrice(big, big), std::length_error);
    EXPECT_EQ(CellsOf(m), k2x3);

    // More than the memory of any machine this runs on (1.3 TB): refused before an
    // allocator is asked, so the refusal is the same under every allocator.
    AllocationProbe probe;
    EXPECT_THROW(m.imatrice(400'000, 400'000), std::bad_alloc);
    // No allocation request reached 1 MiB, which shows the 1.28e12-byte request was refused before
    // any allocator was asked.
    EXPECT_LT(probe.Largest(), std::size_t(1) << 20);
    EXPECT_EQ(CellsOf(m), k2x3);
}

bool AllZero(const matrice& m)
{
    // The cell count is formed in size_t so that rows times columns cannot overflow Int32.
    const std::size_t n = static_cast<std::size_t>(m.NbLignes) * static_cast<std::size_t>(m.NbColonnes);
    for (std::size_t k = 0; k < n; ++k)
        if (m.Data()[k] != 0.0)
            return false;
    return true;
}

// Heap storage and storage mapped from the operating system alike.
TEST(Matrice, SizedZeroWithoutWritingAndFollowsWrittenColumns)
{
    using Span = std::pair<Int32, Int32>;
    // The two sizes exercise the two kinds of storage named in the comment above the test.
    for (const Int32 n : {3, 600}) {
        SCOPED_TRACE(n);
        matrice m;
        m.imatrice(n, n + 1);
        EXPECT_TRUE(AllZero(m));
        m.Put(2, 2, 1.5);
        m.Add(2, n, -2.0);
        m.Put(3, n + 1, 4.0);
        EXPECT_EQ(std::as_const(m).At(2, n), -2.0);
        // first greater than second is an empty span: nothing was written to row 1.
        EXPECT_GT(m.WrittenColumns(1).first, m.WrittenColumns(1).second);
        // The span runs from the lowest to the highest column written, 2 to n, including the
        // unwritten columns between.
        EXPECT_EQ(m.WrittenColumns(2), (Span{2, n}));
        EXPECT_EQ(m.WrittenColumns(3), (Span{n + 1, n + 1}));

        // The same size again: the same storage, cleared.
        const double* storage = std::as_const(m).Data();
        m.imatrice(n, n + 1);
        EXPECT_EQ(std::as_const(m).Data(), storage);
        EXPECT_TRUE(AllZero(m));
        EXPECT_GT(m.WrittenColumns(2).first, m.WrittenColumns(2).second);

        m.Put(1, 1, 9.0);
        // A new shape with the same cell count, (n+1)·n, so imatrice is expected to clear it
        // again.
        m.imatrice(n + 1, n);
        EXPECT_EQ(m.NbLignes, n + 1);
        EXPECT_TRUE(AllZero(m));
        // Direct writable access may write anywhere: whole rows from then on.
        m.At(1, 1) = 7.0;
        // The writable At returns a reference whose writes can't be tracked, so row 2 counts as
        // written across all n columns although only row 1 was touched.
        EXPECT_EQ(m.WrittenColumns(2), (Span{1, n}));
    }
}

// A document's tables are committed by moving them: the storage changes
// hands, never copied, and what it left is an empty table.
TEST(Matrice, MovingHandsTheStorageOver)
{
    // A small and a large row count, so that both kinds of storage are moved.
    for (const Int32 rows : {3, 100'000}) {
        SCOPED_TRACE(rows);
        matrice from;
        from.imatrice(rows, 4);
        from.Put(rows, 4, 2.5);
        const double* storage = std::as_const(from).Data();
        matrice to;
        to = std::move(from);
        EXPECT_EQ(std::as_const(to).Data(), storage);
        EXPECT_EQ(to.Get(rows, 4), 2.5);
        // The written-column span travels with the storage along with the cells.
        EXPECT_EQ(to.WrittenColumns(rows), (std::pair<Int32, Int32>{4, 4}));
        EXPECT_EQ(from.NbLignes, 0);
        EXPECT_EQ(from.NbColonnes, 0);
        // Move construction must hand the storage over just as move assignment did.
        const matrice made(std::move(to));
        EXPECT_EQ(std::as_const(made).Data(), storage);
        EXPECT_EQ(to.NbLignes, 0);
    }
}

TEST(Matrice, PrintShowsEveryRowInOneMessage)
{
    matrice m = Of({{1.5, -2}, {0, 12.3456}});
    RecordingUi ui;
    EXPECT_EQ(m.Print(), 0);
    // Each cell is printed with its sign and three decimals (12.3456 becomes +12.346), each row
    // ends in \r, and all rows go into a single message.
    EXPECT_EQ(ui.log, (std::vector<std::string>{"message:  +1.500  -2.000\r  +0.000  +12.346\r"}));
}

TEST(Matrice, RecordIsRowsColumnsThenCellsRowByRow)
{
    matrice m = Filled(2, 3);
    DocStream out;
    m.PutTo(out);
    DocStream expected;
    // The expected record: two Int32 counts, then the doubles row by row.
    expected.WriteInt32(2);
    expected.WriteInt32(3);
    for (double v : {11, 12, 13, 21, 22, 23})
        expected.WriteDouble(v);
    EXPECT_EQ(out.Bytes(), expected.Bytes());

    DocStream in(out.Bytes());
    matrice back;
    back.GetFrom(in);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(back.NbLignes, 2);
    EXPECT_EQ(back.NbColonnes, 3);
    EXPECT_EQ(CellsOf(back), k2x3);
}

TEST(Matrice, BadRecordFailsTheStreamAndChangesNothing)
{
    struct Case {
        Int32 rows, cols;
        int doubles;  // written after the counts
    };
    // The cases are a negative row count, a negative column count, 5 of 6 doubles, and 1e10 cells
    // announced with one double present.
    for (const Case& c : {Case{-1, 3, 0}, Case{2, -3, 0}, Case{2, 3, 5}, Case{100000, 100000, 1}}) {
        DocStream s;
        s.WriteInt32(c.rows);
        s.WriteInt32(c.cols);
        for (int k = 0; k < c.doubles; ++k)
            s.WriteDouble(1.0);
        DocStream in(s.Bytes());
        matrice m = Filled(2, 3);
        m.GetFrom(in);
        // The stream is marked failed, and m keeps its old shape and cells.
        EXPECT_FALSE(in.Ok()) << c.rows << "x" << c.cols;
        EXPECT_EQ(m.NbLignes, 2);
        EXPECT_EQ(CellsOf(m), k2x3);
    }
}

} // namespace
