#include "core/SolverCases.h"
#include "support/RecordingUi.h"
#include "support/ScopedThreading.h"

#include "core/linear/KernelWidth.h"
#include "core/Solver.h"
#include "core/ProfileSystem.h"
#include "core/linear/SolverKernels.h"
#include "core/linear/Workers.h"
#include "core/matrice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <numeric>
#include <limits>
#include <string>
#include <utility>
#include <tuple>
#include <vector>

namespace {

using elimination::kernels::Width;

// With QND_KERNEL_WIDTH set (the solver's tests are run once per width),
// every test runs in the width it names, or is skipped when this machine
// lacks it; unset, the kernels run in the widest the machine has.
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
        Width widest = Width::Plain;
        for (Width w : {Width::Avx2, Width::Avx512})
            if (Lacks(w).empty())
                widest = w;
        EXPECT_EQ(NameOf(KernelWidth()), std::string(NameOf(widest)));
    }
};

testing::Environment* const kWidthEnvironment = testing::AddGlobalTestEnvironment(new KernelWidthEnvironment);

const std::string kWait = "cursor:wait";
const std::string kArrow = "cursor:arrow";
const std::string kMsg = "message:Few pivots are too small to solve the system.";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSentinel = 7.25;  // X before the solve

matrice Make(int rows, int cols, const std::vector<double>& cells)
{
    matrice m;
    m.imatrice(rows, cols);
    for (std::size_t k = 0; k < cells.size(); ++k)
        m.Data()[k] = cells[k];
    return m;
}

std::vector<double> Cells(matrice& m)
{
    return {m.Data(), m.Data() + std::size_t(m.NbLignes) * std::size_t(m.NbColonnes)};
}

// Bit for bit, but a NaN matches any NaN: the sign and payload of a NaN are
// left open by the language, and gcc and clang make different ones from
// the same expression.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (std::isnan(a[k]) && std::isnan(b[k]))
            continue;
        if (std::memcmp(&a[k], &b[k], sizeof(double)) != 0)
            return false;
    }
    return true;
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

const std::vector<std::string> kSolved = {kWait, kArrow};
const std::vector<std::string> kRefused = {kWait, kArrow, "beep", kMsg};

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

// ---- The fast solver against the plain loop, bit for bit ----

struct Outcome {
    bool solved;
    std::vector<double> a, x;  // a: the system as read back, every cell below the diagonal its mirror's
    std::vector<std::string> log;  // repeated cursor settings collapsed
};

std::vector<std::string> Collapsed(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const auto& line : log)
        if (out.empty() || out.back() != line)
            out.push_back(line);
    return out;
}

// The upper triangle of A solved by the plain loop.
Outcome SolvePlainly(const matrice& input)
{
    matrice A = input;
    const int n = A.NbLignes;
    matrice X = Make(n, 1, std::vector<double>(n, kSentinel));
    RecordingUi ui;
    const bool solved = elimination::PlainResolution(A, X);
    Outcome o{solved, {}, Cells(X), Collapsed(ui.log)};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n + 1; ++j)
            o.a.push_back(j <= n && j < i ? A.At(j, i) : A.At(i, j));
    return o;
}

// Per row of A stored in the order place, its first and last column holding
// anything but +0.0.
elimination::Spans Pattern(const matrice& A, const std::vector<Int32>& place)
{
    const int n = A.NbLignes;
    elimination::Spans pattern(static_cast<std::size_t>(n), {n, -1});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (A.At(i + 1, j + 1) != 0.0 || std::signbit(A.At(i + 1, j + 1))) {
                auto& [first, last] = pattern[static_cast<std::size_t>(place[i])];
                first = std::min<elimination::Index>(first, place[j]);
                last = std::max<elimination::Index>(last, place[j]);
            }
    return pattern;
}

// A stored in a profile in the order place (its upper part there), its rows
// sized over reach (by default what the elimination of its non-zeros
// reaches), and solved.
Outcome SolveProfile(const matrice& A, const std::vector<Int32>& place, elimination::Spans reach = {})
{
    const int n = A.NbLignes;
    ProfileSystem P;
    P.Size(place, reach.empty() ? elimination::Reach(Pattern(A, place)) : reach);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n + 1; ++j)
            if (const double v = A.At(i, j); v != 0.0 || std::signbit(v))
                P.Put(i, j, v);
    matrice X = Make(n, 1, std::vector<double>(n, kSentinel));
    RecordingUi ui;
    const bool solved = P.Resolution(X);
    Outcome o{solved, {}, Cells(X), Collapsed(ui.log)};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n + 1; ++j)
            o.a.push_back(P.Get(i, j));
    return o;
}

// The places of n equations: in their order (seed 0) or shuffled.
std::vector<Int32> Order(int n, std::uint64_t seed)
{
    std::vector<Int32> place(static_cast<std::size_t>(n));
    std::iota(place.begin(), place.end(), 0);
    cases::Rng rng(seed);
    for (int i = n - 1; i > 0 && seed != 0; --i)
        std::swap(place[static_cast<std::size_t>(i)], place[static_cast<std::size_t>(rng.Int(0, i))]);
    return place;
}

// The solver, the system stored in its own order.
Outcome Solve(const matrice& input) { return SolveProfile(input, Order(input.NbLignes, 0)); }

// The plain elimination's outcome of a system, computed once per key (a
// case in an order) and kept for every test of the run that asks for it.
const Outcome& PlainOutcome(const std::string& key, const std::function<matrice()>& system)
{
    static std::map<std::string, Outcome> known;
    auto it = known.find(key);
    if (it == known.end())
        it = known.emplace(key, SolvePlainly(system())).first;
    return it->second;
}

bool AnyNonFinite(const std::vector<double>& v)
{
    for (double d : v)
        if (!std::isfinite(d))
            return true;
    return false;
}

struct IdentityCase {
    std::string name;
    std::function<void(matrice&)> make;
    bool nonFinite = false;  // the plain loop meets values that are not finite
};

void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

// One thread; every batch, however small, spread over 2, 3 and 8 threads;
// 8 threads from the size where they pay.
const std::vector<workers::Threading> kThreadings = {{1, 0}, {2, 0}, {3, 0}, {8, 0}, {8, workers::Threading{}.minWork}};

// Solved, with a solution that is finite.
bool Usable(const Outcome& o) { return o.solved && !AnyNonFinite(o.x); }

// A refused system is left as it is at the refusal: nothing reads it.
void ExpectSame(const Outcome& fast, const Outcome& reference)
{
    EXPECT_EQ(fast.solved, reference.solved);
    if (reference.solved)
        EXPECT_TRUE(SameBits(fast.a, reference.a)) << "reduced matrix differs";
    EXPECT_TRUE(SameBits(fast.x, reference.x)) << "solution differs";
    EXPECT_EQ(fast.log, reference.log);
}

class SolverIdentity : public testing::TestWithParam<IdentityCase> {};

// -0.0 in place of some zeros.
void SignZeros(matrice& A, std::uint64_t seed)
{
    cases::Rng rng(seed);
    double* d = A.Data();
    for (std::size_t k = 0; k < std::size_t(A.NbLignes) * A.NbColonnes; ++k)
        if (d[k] == 0.0 && rng.Next() % 2)
            d[k] = -0.0;
}

// A := the case, written cell by cell through Put into a fresh matrix,
// +0.0 cells left unwritten.
void Rewritten(matrice& A, const std::function<void(matrice&)>& make)
{
    matrice full;
    make(full);
    cases::Assembled(A, full);
}

std::vector<IdentityCase> IdentityCases()
{
    std::vector<IdentityCase> v;
    // Each case twice: written through At (the whole matrix read), and
    // written through Put into a fresh matrix, as the assembly does, so that
    // the solver reads only the written columns of each row.
    auto add = [&](std::string name, std::function<void(matrice&)> make, bool nonFinite = false) {
        v.push_back({name + "Written", [make](matrice& A) { Rewritten(A, make); }, nonFinite});
        v.push_back({std::move(name), std::move(make), nonFinite});
    };
    for (int n : {0, 1, 2, 5, 31, 32, 33, 64, 97, 300})
        add("Dense" + std::to_string(n), [n](matrice& A) { cases::Dense(A, n, 100 + n); });
    for (auto [n, w] : {std::pair{40, 3}, {150, 10}, {300, 5}, {300, 40}})
        add("Banded" + std::to_string(n) + "w" + std::to_string(w), [n = n, w = w](matrice& A) { cases::Banded(A, n, w, n * w); });
    for (int m : {2, 3, 5, 8, 10}) {
        add("Frame" + std::to_string(m), [m](matrice& A) { cases::FrameGrid(A, m); });
        add("FrameSkewed" + std::to_string(m), [m](matrice& A) { cases::FrameGrid(A, m, 150.0, m); });
    }
    for (int n : {3, 17, 40, 100, 300})
        add("Tied" + std::to_string(n), [n](matrice& A) { cases::Tied(A, n, 7 * n); });
    for (int n : {3, 10, 50, 300}) {
        add("NearSingular" + std::to_string(n), [n](matrice& A) { cases::NearSingular(A, n, n); });
        add("NearSingularNoisy" + std::to_string(n), [n](matrice& A) { cases::NearSingular(A, n, n, 1e-14); });
    }
    // A slender strip: its tip's pivot is 5e-6 of its diagonal, judged by
    // its motion and accepted; hinged, the part beyond turns, refused at
    // step 120 by its motion (over rows stored before the panel and the
    // panel's own); with -0.0, the same, each read as +0.0.
    add("TrussStrip60", [](matrice& A) { cases::TrussStrip(A, 60); });
    add("TrussStripHinged", [](matrice& A) { cases::TrussStrip(A, 60, 30, true); });
    add("TrussStripSignedZeros", [](matrice& A) {
        cases::TrussStrip(A, 60);
        SignZeros(A, 8);
    });
    add("ZeroColumnStartsPanel", [](matrice& A) {
        cases::Dense(A, 80, 3);
        for (int i = 1; i <= 80; ++i)
            A.At(i, 33) = A.At(33, i) = 0.0;
    });
    // -0.0 present: read as +0.0 by both.
    add("TiedSignedZeros", [](matrice& A) {
        cases::Tied(A, 120, 5);
        SignZeros(A, 6);
    });
    add("BandedSignedZeros", [](matrice& A) {
        cases::Banded(A, 200, 6, 9);
        SignZeros(A, 10);
    });
    add("BandedNaN", [](matrice& A) {
        cases::Banded(A, 100, 4, 11);
        A.At(70, 72) = kNaN;
    }, true);
    // Finite at the start: row 70's step overflows row 71 within the
    // panel, right of it, or in the load (a wide band: the rows below go to
    // the threads).
    for (const auto& [name, column] : {std::pair{"OverflowInPanel", 75}, {"OverflowRightOfPanel", 150},
                                       {"OverflowInLoad", 201}})
        add(name, [column = column](matrice& A) {
            cases::Banded(A, 200, 40, 17);
            A.At(70, 70) = 1.0;
            A.At(70, 71) = 4.0;
            A.At(70, column) = 1e308;
        }, true);
    // A signalling NaN far below: the plain loop quiets it at the first step.
    add("BandedSignallingNaN", [](matrice& A) {
        cases::Banded(A, 100, 3, 15);
        A.At(90, 99) = std::numeric_limits<double>::signaling_NaN();
    }, true);
    // The last unknown overflows; the zeros above it meet an infinity.
    add("InfiniteSolution", [](matrice& A) {
        cases::Banded(A, 60, 2, 16);
        for (int k = 1; k <= 59; ++k)
            A.At(60, k) = A.At(k, 60) = 0.0;
        A.At(60, 60) = 1e-17;
        A.At(60, 61) = 1.7e308;
    }, true);
    add("LoadOverflow", [](matrice& A) {
        cases::Banded(A, 90, 2, 13);
        for (int i = 1; i <= 90; ++i)
            A.At(i, 91) = i % 2 ? 1.7e308 : -1.7e308;
    }, true);
    return v;
}

// ---- Mechanisms: the last pivot is a rounding residue ----

// 1e4 x the stiffness of a structure with a zero-energy mode; load in the last column.
struct Mechanism {
    const char* name;
    std::function<void(matrice&)> make;
};

void TwoSpringChain(matrice& A)
{
    const double k1 = 2.1e5 * 1.1, k2 = 2.1e5 * 2.3;
    A = Make(3, 4, {k1, -k1, 0, 1, -k1, k1 + k2, -k2, 0, 0, -k2, k2, -1});
    A.MultipliK(1e4);
}

// Bars 1-2, 2-3, 3-4 with nodes 1 and 4 pinned: unknowns u2, v2, u3, v3.
void FourBarLinkage(matrice& A)
{
    const double px[4] = {0, 300, 1700, 2100}, py[4] = {0, 1100, 1300, 200}, ea = 2.1e5 * 100;
    A = Make(4, 5, std::vector<double>(20, 0.0));
    auto bar = [&](int a, int b) {
        const double dx = px[b] - px[a], dy = py[b] - py[a], L = std::sqrt(dx * dx + dy * dy);
        const double c = dx / L, s = dy / L, k = ea / L;
        const double ke[2][2] = {{c * c, c * s}, {c * s, s * s}};
        const int dof[2] = {a == 1 || a == 2 ? 2 * a - 1 : 0, b == 1 || b == 2 ? 2 * b - 1 : 0};
        for (int p = 0; p < 2; ++p)
            for (int q = 0; q < 2; ++q)
                for (int i = 0; i < 2; ++i)
                    for (int j = 0; j < 2; ++j)
                        if (dof[p] > 0 && dof[q] > 0)
                            A.At(dof[p] + i, dof[q] + j) += (p == q ? k : -k) * ke[i][j];
    };
    bar(0, 1);
    bar(1, 2);
    bar(2, 3);
    A.At(1, 5) = 1000.0;
    A.MultipliK(1e4);
}

void PrintTo(const Mechanism& c, std::ostream* os) { *os << c.name; }

class SolverMechanism : public testing::TestWithParam<Mechanism> {};

TEST_P(SolverMechanism, RefusedWithSmallPivotMessage)
{
    matrice A;
    GetParam().make(A);
    const int n = A.NbLignes;
    {
        // The fault is real: the dense matrice's elimination, with the
        // absolute floor alone, "solves".
        matrice copy = A, X;
        X.imatrice(n, 1);
        RecordingUi ui;
        EXPECT_TRUE(copy.Resolution(X));
    }
    // Refused in any order of its equations.
    for (const std::uint64_t seed : {0, 1, 2, 3}) {
        SCOPED_TRACE("order " + std::to_string(seed));
        const Outcome o = SolveProfile(A, Order(n, seed));
        EXPECT_FALSE(o.solved);
        EXPECT_EQ(o.log, kRefused);
        for (double v : o.x)
            EXPECT_EQ(v, kSentinel);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverMechanism,
                         testing::Values(Mechanism{"TwoSpringChainWithoutSupport", TwoSpringChain},
                                         Mechanism{"FourBarLinkageBasesPinned", FourBarLinkage},
                                         Mechanism{"TrussStripHingedAtOneNode",
                                                   [](matrice& A) { cases::TrussStrip(A, 60, 30, true); }}),
                         [](const testing::TestParamInfo<Mechanism>& i) { return std::string(i.param.name); });

// The system A with equation e + 1 stored at place[e]: B(place[i], place[j]) = A(i, j).
matrice Permuted(const matrice& A, const std::vector<Int32>& place)
{
    const int n = A.NbLignes;
    matrice B;
    B.imatrice(n, n + 1);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            B.At(place[i] + 1, place[j] + 1) = A.At(i + 1, j + 1);
        B.At(place[i] + 1, n + 1) = A.At(i + 1, n + 1);
    }
    return B;
}

// What the plain loop left in B, read back in the order of A's equations.
Outcome InEquationOrder(const Outcome& b, const std::vector<Int32>& place)
{
    const std::size_t n = place.size();
    Outcome o{b.solved, std::vector<double>(n * (n + 1)), std::vector<double>(n), b.log};
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t p = static_cast<std::size_t>(place[i]);
        for (std::size_t j = 0; j < n; ++j)
            o.a[i * (n + 1) + j] = b.a[p * (n + 1) + static_cast<std::size_t>(place[j])];
        o.a[i * (n + 1) + n] = b.a[p * (n + 1) + n];
        o.x[i] = b.x[p];
    }
    return o;
}

// Stored in its own order or another, the system gives the plain loop's
// bits in that order, on any number of threads; one that holds or makes a
// value that is not finite gives no usable solution, nor does the plain
// loop.
TEST_P(SolverIdentity, ProfileStorageSameBitsAsPlainLoopInItsOrder)
{
    matrice input;
    GetParam().make(input);
    const int n = input.NbLignes;
    const std::vector<Int32> identity = Order(n, 0), shuffled = Order(n, 77);
    const Outcome& inOrder = PlainOutcome(GetParam().name, [&] { return input; });
    const Outcome inShuffledOrder = InEquationOrder(
        PlainOutcome(GetParam().name + "/shuffled", [&] { return Permuted(input, shuffled); }), shuffled);
    for (const bool inItsOrder : {true, false}) {
        SCOPED_TRACE(inItsOrder ? "in order" : "shuffled");
        const std::vector<Int32>& place = inItsOrder ? identity : shuffled;
        const Outcome& plain = inItsOrder ? inOrder : inShuffledOrder;
        // (Shuffled, the upper triangle is another one.)
        if (GetParam().nonFinite && inItsOrder)
            EXPECT_FALSE(Usable(plain));
        for (const workers::Threading& t : kThreadings) {
            SCOPED_TRACE(std::to_string(t.threads) + " threads from " + std::to_string(t.minWork));
            ScopedThreading threading(t);
            const Outcome fast = SolveProfile(input, place);
            if (!Usable(plain))
                EXPECT_FALSE(Usable(fast));
            else
                ExpectSame(fast, plain);
        }
    }
    // What the storage is sized by: the plain loop leaves nothing outside it
    // (every value finite, so that an elimination keeps zeros zero).
    if (!GetParam().nonFinite) {
        const elimination::Spans reach = elimination::Reach(Pattern(input, identity));
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j)
                if (inOrder.a[std::size_t(i) * (n + 1) + std::size_t(j)] != 0.0) {
                    const auto [lo, hi] = reach[std::size_t(i)];
                    ASSERT_TRUE(j >= lo && j <= hi) << "(" << i << ", " << j << ") outside " << lo << ".." << hi;
                }
    }
}

// Rows sized for their diagonal alone, then written whole: each write
// right of a row's storage gives it room, one below the diagonal is the
// mirror's, and the solve still reaches every fill.
TEST(SolverProfile, WritesOutsideTheStorageGiveTheRowRoom)
{
    matrice input;
    cases::Banded(input, 150, 10, 1500);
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

INSTANTIATE_TEST_SUITE_P(Cases, SolverIdentity, testing::ValuesIn(IdentityCases()),
                         [](const testing::TestParamInfo<IdentityCase>& i) { return i.param.name; });

// ---- Larger systems, past the size where threads pay: against one thread ----

class SolverThreads : public testing::TestWithParam<IdentityCase> {};

TEST_P(SolverThreads, SameBitsAsOneThread)
{
    matrice input;
    GetParam().make(input);
    Outcome one;
    {
        ScopedThreading threading({1, 0});
        one = Solve(input);
    }
    for (const workers::Threading& t : kThreadings) {
        SCOPED_TRACE(std::to_string(t.threads) + " threads from " + std::to_string(t.minWork));
        ScopedThreading threading(t);
        ExpectSame(Solve(input), one);
    }
}

std::vector<IdentityCase> LargerCases()
{
    std::vector<IdentityCase> v;
    auto add = [&](std::string name, std::function<void(matrice&)> make) {
        v.push_back({name + "Written", [make](matrice& A) { Rewritten(A, make); }});
        v.push_back({std::move(name), std::move(make)});
    };
    add("Frame20", [](matrice& A) { cases::FrameGrid(A, 20); });
    add("FrameSkewed16", [](matrice& A) { cases::FrameGrid(A, 16, 150.0, 16); });
    add("Banded1000w24", [](matrice& A) { cases::Banded(A, 1000, 24, 31); });
    add("Dense400", [](matrice& A) { cases::Dense(A, 400, 400); });
    add("Tied400", [](matrice& A) { cases::Tied(A, 400, 401); });
    add("NearSingular400", [](matrice& A) { cases::NearSingular(A, 400, 402); });
    add("BandedSignedZeros600", [](matrice& A) {
        cases::Banded(A, 600, 20, 403);
        SignZeros(A, 404);
    });
    return v;
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverThreads, testing::ValuesIn(LargerCases()),
                         [](const testing::TestParamInfo<IdentityCase>& i) { return i.param.name; });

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
    const double kInf = std::numeric_limits<double>::infinity();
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
