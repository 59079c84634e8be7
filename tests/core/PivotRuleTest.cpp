// The rule on pivots and solutions (core/linear/PivotRule.h) called
// directly, on cases small enough that the motion, the energy and the size
// are known by hand.
#include "core/linear/PivotRule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using elimination::Index;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kUnwritten = 7.25;  // a motion's cells before the rule

// The rows eliminated before step k = 2, as the rule reads them, from an
// upper triangle written by hand; counts how often a row is summed.
struct Eliminated {
    double U[3][3];
    int sums = 0;
    elimination::EliminatedRows Rows()
    {
        return {[this](Index i, const double* w) {
                    ++sums;
                    double s = 0.0;
                    for (Index j = i + 1; j <= 2; ++j)
                        s = s + U[i][j] * w[j];
                    return s;
                },
                [this](Index i) { return U[i][i]; }};
    }
};

// Step 2's motion: w[2] = 1, w[1] = -(-2 * 1) / 1 = 2, w[0] = -(1 * 2 - 1 * 1)
// / 0.5 = -2; over the diagonal {0.5, 1, 2} its size is 2 + 4 + 0.5 * 4 = 8.
Eliminated Ordinary() { return {{{0.5, 1.0, -1.0}, {0.0, 1.0, -2.0}, {0.0, 0.0, 0.0}}}; }
// w[1] = 1e190 / 1e-10 = 1e200: the motion is finite, its size overflows.
Eliminated Overflowing() { return {{{0.5, 1.0, -1.0}, {0.0, 1e-10, -1e190}, {0.0, 0.0, 0.0}}}; }
// w[1] = -0 / 0: the motion is not a number.
Eliminated NotANumber() { return {{{0.5, 1.0, -1.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}}; }

TEST(PivotRule, MotionSizeSumsFromThePivotUpAndStopsOnceEnough)
{
    Eliminated e = Ordinary();
    const double diagonal[] = {0.5, 1.0, 2.0};
    std::vector<double> w(3, kUnwritten);
    EXPECT_EQ(elimination::MotionSize(2, diagonal, w.data(), e.Rows(), kInf), 8.0);
    EXPECT_EQ(w, (std::vector<double>{-2.0, 2.0, 1.0}));

    // 2, then 2 + 4 = 6, at least 3: row 0 is never read.
    w.assign(3, kUnwritten);
    e.sums = 0;
    EXPECT_EQ(elimination::MotionSize(2, diagonal, w.data(), e.Rows(), 3.0), 6.0);
    EXPECT_EQ(w, (std::vector<double>{kUnwritten, 2.0, 1.0}));
    EXPECT_EQ(e.sums, 1);
}

struct PivotCase {
    std::string name;
    double pivot;
    double diagonal;  // step 2's, |A(2, 2)|
    Eliminated (*rows)();
    bool accepted;
    bool judgedByMotion;  // the rows above were read
};

// With the ordinary rows the motion's size is 8: the line lies at a pivot
// of 8e-14 (8 times the double nearest 1e-14, as the rule computes it).
TEST(PivotRule, PivotJudgedByItsDiagonalThenByItsMotion)
{
    const PivotCase cases[] = {
        {"OverItsDiagonalUnread", 1.0, 2.0, Ordinary, true, false},
        {"NegativeOverItsDiagonal", -1.0, 2.0, Ordinary, true, false},
        {"JustOverTheDiagonalLine", 2.0001e-4, 2.0, Ordinary, true, false},
        {"AtTheDiagonalLineByMotion", 2e-4, 2.0, Ordinary, true, true},
        {"JustOverTheMotionLine", 8.0000001e-14, 2.0, Ordinary, true, true},
        {"NegativeJustOverTheMotionLine", -8.0000001e-14, 2.0, Ordinary, true, true},
        {"AtTheMotionLine", 8e-14, 2.0, Ordinary, false, true},
        {"JustUnderTheMotionLine", 7.9999999e-14, 2.0, Ordinary, false, true},
        {"AtTheFloor", 1e-18, 1e-18, Ordinary, true, false},
        {"UnderTheFloorThoughOverItsDiagonal", 9.9e-19, 1e-18, Ordinary, false, false},
        {"NotANumber", kNaN, 2.0, Ordinary, false, false},
        {"Infinite", kInf, 2.0, Ordinary, false, false},
        {"NegativeInfinite", -kInf, 2.0, Ordinary, false, false},
        {"MotionOverflows", 1e-5, 2.0, Overflowing, false, true},
        {"MotionNotANumber", 1e-5, 2.0, NotANumber, false, true},
    };
    for (const PivotCase& c : cases) {
        Eliminated e = c.rows();
        const double diagonal[] = {0.5, 1.0, c.diagonal};
        std::vector<double> w(3, kUnwritten);
        EXPECT_EQ(elimination::PivotAccepted(c.pivot, 2, diagonal, w.data(), e.Rows()), c.accepted) << c.name;
        EXPECT_EQ(e.sums > 0, c.judgedByMotion) << c.name;
    }
}

struct SolutionCase {
    std::string name;
    std::vector<double> diagonal, force, x;
    bool accepted;
};

// energy = sum force[i] x[i] against 1e-14 of size = sum diagonal[i] x[i]^2;
// a case's name gives energy / size, whether or not the plain sums stay
// within the doubles.
TEST(PivotRule, SolutionJudgedByEnergyOverSizeAtAnyMagnitude)
{
    // d = {2^20, 2^18}, x = {2^-3, -2^-4}: size 2^14 + 2^10 = 17408, energy
    // force[0] / 8; the line at 1e-14 * 17408, which the rule rounds to the
    // double nearest 1.7408e-10.
    const double line = 1.7408e-10;
    const std::vector<double> d = {1048576.0, 262144.0}, x = {0.125, -0.0625};
    const SolutionCase cases[] = {
        {"JustOverTheLine", d, {8 * std::nextafter(line, kInf), 0.0}, x, true},
        {"AtTheLine", d, {8 * line, 0.0}, x, false},
        {"JustUnderTheLine", d, {8 * std::nextafter(line, 0.0), 0.0}, x, false},
        {"NegativeEnergy", d, {-1.0, 0.0}, x, false},
        // Size 1e320 overflows.
        {"SizeOverflowsEnergyNegative", {1e300}, {-1.0}, {1e10}, false},
        {"SizeOverflowsRatio1e-13", {1e300}, {1e297}, {1e10}, true},
        {"SizeOverflowsRatio1e-15", {1e300}, {1e295}, {1e10}, false},
        // Energy -1e310 overflows, size 1e300 does not.
        {"EnergyOverflowsNegative", {1e280}, {-1e300}, {1e10}, false},
        {"EnergyOverflowsPositive", {1e280}, {1e300}, {1e10}, true},
        // Loads and stiffness near 1e300, x ordinary: nothing overflows.
        {"HugeStiffnessRatio0.5", {2e300, 2e300}, {1e300, 1e300}, {1.0, 1.0}, true},
        {"HugeStiffnessRatio1e-18", {1e300}, {1e282}, {1.0}, false},
        // Squares of 1e-200 underflow, products with the loads too.
        {"TinyRatio1", {1.0}, {1e-200}, {1e-200}, true},
        {"TinyRatio1e-13", {1.0, 1.0}, {1e-213, 1e-213}, {1e-200, 1e-200}, true},
        {"TinyRatio1e-15", {1.0, 1.0}, {1e-215, 1e-215}, {1e-200, 1e-200}, false},
        {"TinyEnergyNegative", {1.0}, {-1e-200}, {1e-200}, false},
        {"SubnormalRatio1", {1.0}, {1e-310}, {1e-310}, true},
        {"SubnormalEnergyNegative", {1.0}, {-1e-310}, {1e-310}, false},
        // No load, no motion.
        {"ZerosNoLoad", {1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, true},
        {"ZerosUnderLoad", {1.0, 1.0}, {1.0, -2.0}, {0.0, -0.0}, true},
        {"NoEquation", {}, {}, {}, true},
        {"MotionWithoutLoad", {1.0}, {0.0}, {1.0}, false},
        // Zero size: the energy's sign decides.
        {"ZeroDiagonalEnergyPositive", {0.0}, {1.0}, {1.0}, true},
        {"ZeroDiagonalEnergyNegative", {0.0}, {-1.0}, {1.0}, false},
        // Refused by the calculation, not here.
        {"NotANumber", {1.0, 1.0}, {-1.0, -1.0}, {kNaN, 1.0}, true},
        {"Infinite", {1.0}, {-1.0}, {kInf}, true},
    };
    for (const SolutionCase& c : cases) {
        const auto n = static_cast<Index>(c.x.size());
        EXPECT_EQ(elimination::SolutionAccepted(n, c.diagonal.data(), c.force.data(), c.x.data()), c.accepted)
            << c.name;
    }
}

} // namespace
