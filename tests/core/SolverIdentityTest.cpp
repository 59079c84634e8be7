// The calculation's solver against the plain loop, bit for bit, on
// stiffness matrices that it computes: frames, trusses, walls, plates and
// nets of springs, in their own numbering and shuffled, on any number of
// threads; then systems that hold or make a value that is not finite.
#include "core/SolverCases.h"
#include "core/SolverOutcome.h"
#include "support/ScopedThreading.h"

#include "core/linear/Elimination.h"
#include "core/matrice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace solvertest;
using cases::kM;
using cases::kMm;

struct IdentityCase {
    std::string name;
    std::function<matrice()> make;
    // Past the size where threads pay: solved in its own numbering alone,
    // the plain loop over the profile the solver stores (the rule it states
    // for the cells right of a row's storage), not over whole rows.
    bool large = false;
};

void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

std::string NameOf(const testing::TestParamInfo<IdentityCase>& i) { return i.param.name; }

// -0.0 in place of some zeros.
matrice SignZeros(matrice A, std::uint64_t seed)
{
    cases::Rng rng(seed);
    double* d = A.Data();
    for (std::size_t k = 0; k < std::size_t(A.NbLignes) * std::size_t(A.NbColonnes); ++k)
        if (d[k] == 0.0 && rng.Next() % 2)
            d[k] = -0.0;
    return A;
}

// Stiffness matrices, each positive definite, loaded so that x is no
// trivial one; their sizes cover the kernels' edges (a panel is 32 rows, a
// vector 1, 4 or 8 doubles) and their profiles a narrow band, a wide one
// (the rows below a panel reach past the next one: the look-ahead), long
// rows in a short profile, and a bad numbering.
std::vector<IdentityCase> IdentityCases()
{
    std::vector<IdentityCase> v;
    const auto add = [&](std::string name, std::function<matrice()> make) { v.push_back({std::move(name), std::move(make)}); };
    // Full nets of springs of every size at an edge; one with its column 32
    // (a panel's first) zero above the diagonal, one with -0.0 zeros.
    for (int n : {0, 1, 2, 31, 32, 33, 64, 97})
        add("Springs" + std::to_string(n), [n] { return cases::SpringNet({n, n, std::uint64_t(n) + 3}).System(); });
    add("SpringBand97w5", [] { return cases::SpringNet({97, 5, 11}).System(); });
    add("SpringsZeroColumnStartsPanel", [] { return cases::SpringNet({80, 80, 5, true, 32}).System(); });
    add("SpringsSignedZeros", [] { return SignZeros(cases::SpringNet({97, 9, 6}).System(), 7); });
    // Plane frames: small, tall and narrow, wide (a band of 66), skewed,
    // badly numbered, with near-zero couplings (girders 1e-6 as stiff), in
    // mm and in m.
    add("Frame1x1", [] { return cases::PlaneFrame({1, 1}).System(); });
    add("Frame2x2m", [] { return cases::PlaneFrame({2, 2, kM}).System(); });
    add("FrameNarrow2x40", [] { return cases::PlaneFrame({2, 40}).System(); });
    add("FrameWide20x8", [] { return cases::PlaneFrame({20, 8}).System(); });
    add("FrameSkewed8x8", [] { return cases::PlaneFrame({8, 8, kMm, 150.0, 8}).System(); });
    add("FrameShuffledNodes6x6", [] {
        const cases::Structure s = cases::PlaneFrame({6, 6});
        return s.System(cases::Shuffled(s.Nodes(), 66));
    });
    add("FrameSoftGirders6x10", [] { return cases::PlaneFrame({6, 10, kMm, 0.0, 1, 1e-6}).System(); });
    add("FrameSoftGirders6x10m", [] { return cases::PlaneFrame({6, 10, kM, 0.0, 1, 1e-6}).System(); });
    add("FrameSignedZeros4x4", [] { return SignZeros(cases::PlaneFrame({4, 4}).System(), 8); });
    // Long lever arms: a clamped portal 4 km wide, and with members of 10
    // and 100 mm at the girder's ends.
    add("LongPortalClamped", [] { return cases::LongPortal({}).System(); });
    add("LongPortalLevers10mm", [] { return cases::LongPortal({kMm, false, 10.0}).System(); });
    add("LongPortalLevers100mmInM", [] { return cases::LongPortal({kM, false, 100.0}).System(); });
    // Plane trusses: a slender strip (its tip's pivot judged by its motion
    // and accepted), numbered from its free end, with long ties from its
    // first nodes (long rows in a short profile), with -0.0 zeros.
    add("TrussStrip60", [] { return cases::TrussStrip({60}).System(); });
    add("TrussStrip60Reversed", [] {
        const cases::Structure s = cases::TrussStrip({60});
        return s.System(cases::Reversed(s.Nodes()));
    });
    add("TrussStripTies40", [] { return cases::TrussStrip({40, -1, kMm, {12, 25, 39}}).System(); });
    add("TrussStripSignedZeros", [] { return SignZeros(cases::TrussStrip({30}).System(), 9); });
    // A space truss tower, in mm and in m.
    add("Tower20", [] { return cases::SpaceTower({20}).System(); });
    add("Tower9m", [] { return cases::SpaceTower({9, kM}).System(); });
    // Plane-stress walls numbered along their length (a band of 82) and
    // across it.
    add("WallAlongX40x6", [] { return cases::PlaneStressWall({40, 6}).System(); });
    add("WallAcross40x6", [] { return cases::PlaneStressWall({40, 6, kMm, true}).System(); });
    add("Wall3x2m", [] { return cases::PlaneStressWall({3, 2, kM}).System(); });
    // Plates in bending.
    add("Plate8x6", [] { return cases::Plate(8, 6).System(); });
    add("Plate16x5m", [] { return cases::Plate(16, 5, kM).System(); });
    // Larger systems: half-bands of 240 to 250, or a profile filled by a
    // bad numbering, whose rows below a panel that reach past the next one
    // are work enough for the threads by default and go to the workers while
    // this thread looks ahead; and a strip whose ties make long rows over a
    // short band.
    const auto large = [&](std::string name, std::function<matrice()> make) {
        v.push_back({std::move(name), std::move(make), true});
    };
    large("FrameWide80x6", [] { return cases::PlaneFrame({80, 6}).System(); });
    large("WallAlongX120x4", [] { return cases::PlaneStressWall({120, 4}).System(); });
    large("Plate80x4", [] { return cases::Plate(80, 4).System(); });
    large("FrameShuffledNodes12x12", [] {
        const cases::Structure s = cases::PlaneFrame({12, 12, kMm, 50.0, 12});
        return s.System(cases::Shuffled(s.Nodes(), 12));
    });
    large("TrussStripTies300", [] { return cases::TrussStrip({300, -1, kMm, {60, 150, 299}}).System(); });
    return v;
}

class SolverIdentity : public testing::TestWithParam<IdentityCase> {};

// Every case is a structure that stands: the plain loop computes it, every
// pivot positive, in its numbering and, when small, shuffled; stored in
// that order, the solver leaves its bits on any number of threads. Over
// whole rows, the plain loop leaves nothing outside the storage the solver
// sizes (the reach).
TEST_P(SolverIdentity, ComputedWithThePlainLoopsBits)
{
    const IdentityCase& c = GetParam();
    const matrice input = c.make();
    const int n = input.NbLignes;
    for (const std::uint64_t seed : c.large ? std::vector<std::uint64_t>{0} : std::vector<std::uint64_t>{0, 77}) {
        SCOPED_TRACE(seed == 0 ? "in its order" : "shuffled");
        const std::vector<Int32> place = Order(n, seed);
        const elimination::Spans reach = elimination::Reach(Pattern(input, place));
        const Outcome stored = SolvePlainly(Permuted(input, place), c.large ? reach : elimination::Spans{});
        const Outcome plain = InEquationOrder(stored, place);
        ASSERT_TRUE(plain.solved);
        ASSERT_TRUE(AllFinite(plain.x));
        for (int i = 0; i < n; ++i)
            ASSERT_GT(plain.a[std::size_t(i) * (n + 1) + std::size_t(i)], 0.0) << "pivot " << i;
        for (int i = 0; i < n && !c.large; ++i)
            for (int j = i; j < n; ++j)
                if (stored.a[std::size_t(i) * (n + 1) + std::size_t(j)] != 0.0) {
                    const auto [lo, hi] = reach[std::size_t(i)];
                    ASSERT_TRUE(j >= lo && j <= hi) << "(" << i << ", " << j << ") outside " << lo << ".." << hi;
                }
        for (const workers::Threading& t : kThreadings) {
            SCOPED_TRACE(Named(t));
            ScopedThreading threading(t);
            ExpectSame(SolveProfile(input, place, reach), plain);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverIdentity, testing::ValuesIn(IdentityCases()), NameOf);

// ---- Values that are not finite ----

// A stiffness matrix with a value planted that is not finite or that
// overflows. The plain loop, over the profile the solver stores, refuses it
// (X untouched), or computes every pivot and gives an x that is not finite:
// the solver the same, its x bit for bit (a NaN matching any NaN), through
// its back substitution's branch for an x that is not finite, which every
// unknown solved after the first one that is not finite takes.
struct NonFiniteCase {
    std::string name;
    std::function<matrice()> make;
    bool solved;  // by the plain loop, with an x not finite
    int finiteAfter = 0;  // unknowns of that x solved finite after one that is not
};

void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << c.name; }

class SolverNonFinite : public testing::TestWithParam<NonFiniteCase> {};

TEST_P(SolverNonFinite, AsThePlainLoop)
{
    const matrice input = GetParam().make();
    const int n = input.NbLignes;
    const elimination::Spans reach = elimination::Reach(Pattern(input, Order(n, 0)));
    const Outcome plain = SolvePlainly(input, reach);
    ASSERT_EQ(plain.solved, GetParam().solved);
    if (plain.solved) {
        EXPECT_FALSE(AllFinite(plain.x));
    } else {
        EXPECT_EQ(plain.log, kRefused);
        EXPECT_EQ(plain.x, std::vector<double>(std::size_t(n), kSentinel));
    }
    int after = 0;
    for (int i = n - 1, seen = 0; i >= 0 && plain.solved; --i) {
        after += seen && std::isfinite(plain.x[std::size_t(i)]);
        seen = seen || !std::isfinite(plain.x[std::size_t(i)]);
    }
    EXPECT_EQ(after, GetParam().finiteAfter);
    for (const workers::Threading& t : kThreadings) {
        SCOPED_TRACE(Named(t));
        ScopedThreading threading(t);
        ExpectSame(SolveProfile(input, Order(n, 0), reach), plain);
    }
}

// The wall along x (560 equations, a band of 82: the rows below a panel
// go to the threads) with row 70 made to overflow the rows below it: within
// its panel, right of it, or in the load.
matrice Overflowing(int column, double value)
{
    matrice A = cases::PlaneStressWall({40, 6}).System();
    A.At(70, 71) = 4.0 * A.At(70, 70);
    A.At(70, column) = value;
    return A;
}

// A net of springs whose last node hangs on a spring of 1e-3 N/mm, pulled
// by 1.7e308 N: its displacement overflows, and every one above it takes an
// infinity.
matrice OverflowingSolution()
{
    cases::Structure s = cases::SpringNet({60, 2, 16});
    const int loose = s.Node({60.0, 0.0, 0.0});
    cases::Block k(2);
    k(0, 0) = k(1, 1) = 1e-3;
    k(0, 1) = k(1, 0) = -1e-3;
    s.Add({loose - 1, loose}, 1, k);
    s.Load(loose, 0, 1.7e308);
    return s.System();
}

// Two structures that do not touch, in one system: A's equations first.
matrice Apart(const matrice& A, const matrice& B)
{
    const int a = A.NbLignes, b = B.NbLignes, n = a + b;
    matrice S;
    S.imatrice(n, n + 1);
    for (int i = 1; i <= a; ++i) {
        for (int j = 1; j <= a; ++j)
            S.At(i, j) = A.At(i, j);
        S.At(i, n + 1) = A.At(i, a + 1);
    }
    for (int i = 1; i <= b; ++i) {
        for (int j = 1; j <= b; ++j)
            S.At(a + i, a + j) = B.At(i, j);
        S.At(a + i, n + 1) = B.At(i, b + 1);
    }
    return S;
}

const std::vector<NonFiniteCase> kNonFinite = {
    {"NaNInStiffness", [] { matrice A = cases::PlaneFrame({6, 6}).System(); A.At(20, 22) = kNaN; return A; }, false},
    {"InfiniteDiagonal", [] { matrice A = cases::TrussStrip({40}).System(); A.At(50, 50) = kInf; return A; }, false},
    {"InfiniteLoad", [] { matrice A = cases::PlaneFrame({6, 6}).System(); A.At(30, A.NbColonnes) = -kInf; return A; }, false},
    {"SignallingNaNFarBelow", [] {
         matrice A = cases::SpringNet({100, 3, 15}).System();
         A.At(90, 92) = std::numeric_limits<double>::signaling_NaN();
         return A;
     }, false},
    {"OverflowInPanel", [] { return Overflowing(75, 1e308); }, false},
    {"OverflowRightOfPanel", [] { return Overflowing(150, 1e308); }, false},
    {"OverflowInLoad", [] { return Overflowing(561, 1.7e308); }, true},
    {"OverflowingSolution", OverflowingSolution, true},
    // A full net of 64 springs (two panels, stored apart from the rest)
    // beside the overflowing one: its unknowns, finite, are solved after
    // the infinite ones, each a sum of up to 63 terms.
    {"FiniteSolvedAfterOverflow", [] { return Apart(cases::SpringNet({64, 64, 23}).System(), OverflowingSolution()); },
     true, 64},
    {"LoadsOverflowInElimination", [] {
         matrice A = cases::PlaneFrame({4, 10}).System();
         for (int i = 1; i <= A.NbLignes; ++i)
             A.At(i, A.NbColonnes) = i % 2 ? 1.7e308 : -1.7e308;
         return A;
     }, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SolverNonFinite, testing::ValuesIn(kNonFinite),
                         [](const testing::TestParamInfo<NonFiniteCase>& i) { return i.param.name; });

} // namespace
