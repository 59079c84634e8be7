// The solver's tests: the kernels' width they run in, the dense matrice's
// own elimination, the profile storage, the row operations and sums.
#include "core/SolverCases.h"
#include "core/SolverOutcome.h"
#include "support/ChildProcess.h"
#include "support/RecordingUi.h"
#include "support/ScopedEnvironment.h"

#include "core/ProfileSystem.h"
#include "core/linear/KernelWidth.h"
#include "core/linear/SolverKernels.h"
#include "core/matrice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace solvertest;

using elimination::kernels::Width;

// The widest width this machine runs.
Width Widest()
{
    using namespace elimination::kernels;
    Width widest = Width::Plain;
    for (Width w : {Width::Avx2, Width::Avx512})
        if (Lacks(w).empty())
            widest = w;
    return widest;
}

// With QND_KERNEL_WIDTH set (the solver's tests are run once per width),
// every test runs in the width it names, or is skipped when this machine
// lacks it; unset, the kernels run in the widest the machine has. A value
// that names no width fails the run: the program would go on in the widest,
// and a run meant for another width would pass without testing it.
class KernelWidthEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        using namespace elimination::kernels;
        Width asked;
        if (AskedWidth(asked)) {
            if (const std::string lacking = Lacks(asked); !lacking.empty())
                GTEST_SKIP() << lacking;
            EXPECT_EQ(NameOf(KernelWidth()), std::string(NameOf(asked)));
            return;
        }
        if (const char* value = UnknownWidth())
            ADD_FAILURE() << "QND_KERNEL_WIDTH=" << value << " names no width: these tests ran in the widest";
        EXPECT_EQ(NameOf(KernelWidth()), std::string(NameOf(Widest())));
    }
};

testing::Environment* const kWidthEnvironment = testing::AddGlobalTestEnvironment(new KernelWidthEnvironment);

// The text as a regular expression that matches it alone.
std::string Exactly(const std::string& text)
{
    std::string re = "^";
    for (char c : text) {
        if (std::strchr("\\^$.|?*+()[]{}", c) != nullptr)
            re += '\\';
        re += c;
    }
    return re + "$";
}

// A value of QND_KERNEL_WIDTH that names no width (its case wrong, a typo)
// is said on stderr once, with the variable and its values, and the
// kernels run in the widest width: in a fresh start of this program (the
// width is read once), which solves a system twice.
TEST(KernelWidthDeathTest, UnknownValueSaidOnceAndTheWidestRuns)
{
    using namespace elimination::kernels;
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string widest = NameOf(Widest());
    // GoogleTest waits for the process it starts, and aborts where that wait
    // finds no child, as with SIGCHLD ignored.
    const childprocess::ScopedChildSignal reapedHere(SIG_DFL);
    for (const std::string value : {"AVX2", "Avx512", "sse2"}) {
        const ScopedEnvironment asked({{"QND_KERNEL_WIDTH", value}});
        const std::string said = "QND_KERNEL_WIDTH=" + value +
                                 " names no kernel width (plain, avx2 or avx512): the solver runs in the widest this "
                                 "machine has, " + widest + ".\n";
        EXPECT_EXIT(
            {
                const matrice A = cases::PlaneFrame({2, 2}).System();
                const bool solved = SolveProfile(A, Order(A.NbLignes, 0)).solved &&
                                    SolveProfile(A, Order(A.NbLignes, 0)).solved;
                _exit(solved && NameOf(KernelWidth()) == widest ? 0 : 1);
            },
            testing::ExitedWithCode(0), Exactly(said))
            << value;
    }
    GTEST_FLAG_SET(death_test_style, style);
}

// ---- The solver's own cases, with the exact user-interface sequence ----

struct EdgeCase {
    const char* name;
    int rows, cols;
    std::vector<double> cells;
    int xRows, xCols;
    bool solved;
    std::vector<double> x;  // expected solution; empty: X keeps the sentinel
    std::vector<std::string> log;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class SolverEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(SolverEdge, AnswerSolutionAndUserInterface)
{
    const EdgeCase& c = GetParam();
    matrice A = Make(c.rows, c.cols, c.cells);
    matrice X = Make(c.xRows, c.xCols, std::vector<double>(std::size_t(c.xRows) * c.xCols, kSentinel));
    RecordingUi ui;
    EXPECT_EQ(A.Resolution(X), c.solved);
    EXPECT_EQ(ui.log, c.log);
    if (c.x.empty()) {
        for (double v : Cells(X))
            EXPECT_EQ(v, kSentinel);
    } else {
        EXPECT_EQ(Cells(X), c.x);
    }
    if (c.log == std::vector<std::string>{"beep"}) {  // refused on its dimensions: self untouched
        EXPECT_TRUE(SameBits(Cells(A), c.cells));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolverEdge,
    testing::Values(
        EdgeCase{"NoEquation", 0, 1, {}, 0, 1, true, {}, {kArrow}},
        EdgeCase{"SwapsForLargerPivot", 2, 3, {0, 1, 2, 1, 0, 3}, 2, 1, true, {3, 2}, kSolved},
        EdgeCase{"TieKeepsUpperRow", 2, 3, {1, 2, 3, -1, 1, 0}, 2, 1, true, {1, 1}, kSolved},
        EdgeCase{"PivotAtFloorAccepted", 1, 2, {1e-18, 2e-18}, 1, 1, true, {2}, kSolved},
        EdgeCase{"PivotBelowFloor", 1, 2, {9.9e-19, 1}, 1, 1, false, {}, kRefused},
        EdgeCase{"NegativePivotBelowFloor", 1, 2, {-5e-19, 1}, 1, 1, false, {}, kRefused},
        EdgeCase{"Singular", 2, 3, {1, 1, 2, 1, 1, 2}, 2, 1, false, {}, kRefused},
        EdgeCase{"NaNPivot", 1, 2, {kNaN, 1}, 1, 1, false, {}, kRefused},
        EdgeCase{"InfinitePivot", 2, 3, {kInf, 1, 1, 1, 1, 1}, 2, 1, false, {}, kRefused},
        EdgeCase{"NaNBelowPivot", 2, 3, {2, 1, 1, kNaN, 1, 1}, 2, 1, false, {}, kRefused},
        EdgeCase{"XWithTwoColumns", 2, 3, {1, 0, 1, 0, 1, 1}, 2, 2, false, {}, {"beep"}},
        EdgeCase{"XWithWrongRows", 2, 3, {1, 0, 1, 0, 1, 1}, 3, 1, false, {}, {"beep"}},
        EdgeCase{"SelfWithExtraColumn", 2, 4, {1, 0, 1, 0, 0, 1, 1, 0}, 2, 1, false, {}, {"beep"}}),
    [](const testing::TestParamInfo<EdgeCase>& i) { return std::string(i.param.name); });

// Rows sized for their diagonal alone, then written whole: each write
// right of a row's storage gives it room, one below the diagonal is the
// mirror's, and the solve still reaches every fill.
TEST(SolverProfile, WritesOutsideTheStorageGiveTheRowRoom)
{
    const matrice input = cases::PlaneStressWall({24, 2}).System();
    const int n = input.NbLignes;
    std::vector<Int32> place(static_cast<std::size_t>(n));
    std::iota(place.begin(), place.end(), 0);
    elimination::Spans diagonal;
    for (int p = 0; p < n; ++p)
        diagonal.push_back({p, p});
    const Outcome profile = SolveProfile(input, place, elimination::Reach(diagonal));
    const Outcome plain = SolvePlainly(input);
    EXPECT_TRUE(profile.solved);
    EXPECT_TRUE(SameBits(profile.a, plain.a));
    EXPECT_TRUE(SameBits(profile.x, plain.x));

    ProfileSystem P;
    P.Size(place, elimination::Reach(diagonal));
    RecordingUi ui;
    P.Put(1, 100, -0.0);
    P.Put(2, 120, 0.0);
    P.Put(3, n + 1, 4.5);
    EXPECT_TRUE(std::signbit(P.Get(1, 100)));
    EXPECT_EQ(P.Get(2, 120), 0.0);
    EXPECT_EQ(P.Get(3, n + 1), 4.5);
    P.Put(n + 1, 1, 1.0);
    EXPECT_EQ(ui.log, std::vector<std::string>{"beep"});
}

// A plain matrix stored by rows over given columns (the reactions'): a
// row's written columns are found wherever its span lies, even past the
// number of rows; a write outside the span gives the row room; an
// n x (n + 1) shape keeps its last column in the rows and is no system.
TEST(ProfileShape, RowsHoldTheirColumnsWhereverTheyLie)
{
    RecordingUi ui;
    ProfileSystem P;
    P.Shape(2, 50, {{40, 45}, {0, -1}});
    EXPECT_EQ(P.NbLignes, 2);
    EXPECT_EQ(P.NbColonnes, 50);
    EXPECT_EQ(P.Row(1).first, 1);
    EXPECT_EQ(P.Row(1).last, 0);
    P.Add(1, 44, 1.5);
    P.Add(1, 42, 0.5);
    const ProfileSystem::WrittenRow r = P.Row(1);
    ASSERT_EQ(r.first, 42);
    ASSERT_EQ(r.last, 44);
    EXPECT_EQ(r.cells[41], 0.5);
    EXPECT_EQ(r.cells[42], 0.0);
    EXPECT_EQ(r.cells[43], 1.5);
    P.Put(2, 10, 3.0);
    P.Add(2, 12, 1.0);
    EXPECT_EQ(P.Get(2, 10), 3.0);
    EXPECT_EQ(P.Get(2, 12), 1.0);
    EXPECT_EQ(P.Row(2).first, 10);
    EXPECT_EQ(P.Row(2).last, 12);
    EXPECT_EQ(P.Get(1, 10), 0.0);
    P.Zero();
    EXPECT_EQ(P.Get(1, 44), 0.0);
    EXPECT_GT(P.Row(1).first, P.Row(1).last);
    EXPECT_TRUE(ui.log.empty());

    P.Shape(3, 4, {{0, 3}, {0, 3}, {0, 3}});
    P.Put(1, 4, 2.0);
    EXPECT_EQ(P.Row(1).last, 4);
    EXPECT_EQ(P.Row(1).cells[3], 2.0);
    matrice x;
    x.imatrice(3, 1);
    EXPECT_FALSE(P.Resolution(x));
    EXPECT_EQ(ui.log, std::vector<std::string>{"beep"});
}

// ---- The row operations on their own ----

TEST(SolverRows, EchangerLignesSwapsFromColumnOfFirstRowAndRefusesBadRows)
{
    struct Case {
        int a, b;
        Int32 status;
        int beeps;
        std::vector<double> after;
    };
    const std::vector<double> before = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (const Case& c : {Case{2, 3, 0, 0, {1, 2, 3, 4, 5, 10, 11, 12, 9, 6, 7, 8}},
                          Case{1, 1, 0, 0, before}, Case{0, 1, 1, 1, before}, Case{1, 4, 1, 1, before}}) {
        matrice A = Make(3, 4, before);
        RecordingUi ui;
        EXPECT_EQ(A.EchangerLignes(c.a, c.b), c.status) << c.a << "," << c.b;
        EXPECT_EQ(ui.Beeps(), c.beeps);
        EXPECT_EQ(Cells(A), c.after);
    }
}

TEST(SolverRows, LignePivotTakesFirstStrictlyLargest)
{
    struct Case {
        std::vector<double> column;
        Int32 k, pivot;
    };
    for (const Case& c : {Case{{1, -1, 1}, 1, 1}, Case{{0, 2, -3, 3}, 1, 3}, Case{{5, 0, -2, 2}, 2, 3},
                          Case{{1, 2}, 3, 3}}) {
        const int n = int(c.column.size());
        matrice A = Make(n, n + 1, {});
        for (int i = 1; i <= n; ++i)
            A.At(i, std::min(c.k, n + 1)) = c.column[i - 1];
        RecordingUi ui;
        EXPECT_EQ(A.LignePivot(c.k), c.pivot);
        EXPECT_EQ(ui.Beeps(), 0);
    }
}

// A back-substitution sum leaves the zero terms of a row out: with x finite
// it is the plain chain to the bit, whatever the length (tails of the
// vectors), the signs of the zeros, and a row that holds a NaN or an
// infinity; the terms are chosen so that another order of addition shows.
TEST(SolverRows, SumOfProductsIsThePlainChain)
{
    const std::vector<double> pattern = {1e16, 0.0, 1.0, -0.0, -1e16, 3.0, 0.0, 0.0, 1e-3, -7.0, 0.0, 2.5e15, -0.0};
    for (int len : {0, 1, 7, 8, 9, 16, 23, 64})
        for (double odd : {0.0, kNaN, kInf}) {
            std::vector<double> row(static_cast<std::size_t>(len)), x(static_cast<std::size_t>(len));
            for (int j = 0; j < len; ++j) {
                row[static_cast<std::size_t>(j)] = pattern[static_cast<std::size_t>(j) % pattern.size()];
                x[static_cast<std::size_t>(j)] = (j % 3 == 0 ? -1.0 : 1.0) * (1.0 + 0.1 * j);
            }
            if (len > 0 && odd != 0.0)
                row[static_cast<std::size_t>(len) / 2] = odd;
            double plain = 0.0;
            for (int j = 0; j < len; ++j)
                plain = plain + row[static_cast<std::size_t>(j)] * x[static_cast<std::size_t>(j)];
            std::vector<double> next(9, 1.0), products(static_cast<std::size_t>(len) + 8);
            const double sum =
                elimination::kernels::SumOfProducts(row.data(), x.data(), len, next.data(), 9, products.data());
            EXPECT_TRUE(SameBits({sum}, {plain})) << "length " << len << " with " << odd << ": " << sum << " against " << plain;
        }
}

} // namespace
