// The pivot rule and the rule on the solution (core/linear/PivotRule.h)
// where they decide: mechanisms with a known free motion refused, by the
// plain loop at the step where the motion first shows, and by the solver;
// small structures on either side of the line; valid structures of a
// scaled smallest eigenvalue down to 1e-13 computed in every numbering.
#include "core/SolverCases.h"
#include "core/SolverOutcome.h"
#include "support/ScopedThreading.h"

#include "core/ProfileSystem.h"
#include "core/linear/Elimination.h"
#include "core/linear/PlainElimination.h"
#include "core/matrice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace solvertest;
using cases::kM;
using cases::kMm;
using cases::Structure;
using Motions = std::vector<std::vector<double>>;  // per unknown of the structure

// The step at which the plain loop of A stored in the order place stops.
elimination::Index StepRefused(const matrice& A, const std::vector<Int32>& place)
{
    matrice B = Permuted(A, place);
    elimination::SystemRows rows = elimination::DenseRows(B);
    return elimination::EliminatePlainly(rows);
}

// The first step of an elimination in the order place at which a free
// motion (a combination of w) can be taken by the unknowns eliminated so
// far, the later ones held: the first k for which the motions, cut to the
// unknowns at places after k, are no longer independent.
elimination::Index FirstFreeStep(const Motions& w, const std::vector<Int32>& place)
{
    const int n = static_cast<int>(place.size());
    for (int k = 0; k < n; ++k) {
        // The motions' rank over the unknowns at places after k (Gram-Schmidt).
        std::vector<std::vector<double>> basis;
        for (const auto& m : w) {
            std::vector<double> v;
            for (int e = 0; e < n; ++e)
                if (place[std::size_t(e)] > k)
                    v.push_back(m[std::size_t(e)]);
            double norm0 = 0.0;
            for (double c : m)
                norm0 += c * c;
            for (const auto& b : basis) {
                double dot = 0.0;
                for (std::size_t i = 0; i < v.size(); ++i)
                    dot += v[i] * b[i];
                for (std::size_t i = 0; i < v.size(); ++i)
                    v[i] -= dot * b[i];
            }
            double norm = 0.0;
            for (double c : v)
                norm += c * c;
            if (norm <= 1e-20 * norm0)
                return k;
            for (double& c : v)
                c /= std::sqrt(norm);
            basis.push_back(std::move(v));
        }
    }
    return n;
}

// The places tried: the structure's own numbering, reversed, and shuffled.
std::vector<std::vector<Int32>> Orders(int n)
{
    std::vector<std::vector<Int32>> orders = {Order(n, 0), Order(n, 0)};
    std::reverse(orders[1].begin(), orders[1].end());
    for (std::uint64_t seed : {1, 2, 3})
        orders.push_back(Order(n, seed));
    return orders;
}

// Refused by the plain loop and by the solver on any number of threads,
// with the beep and the message; X untouched.
void ExpectRefusedByBoth(const matrice& A, const std::vector<Int32>& place)
{
    const std::vector<double> untouched(place.size(), kSentinel);
    const Outcome plain = SolvePlainly(Permuted(A, place));
    EXPECT_FALSE(plain.solved);
    EXPECT_EQ(plain.log, kRefused);
    EXPECT_EQ(plain.x, untouched);
    for (const workers::Threading& t : kThreadings) {
        SCOPED_TRACE(Named(t));
        ScopedThreading threading(t);
        const Outcome fast = SolveProfile(A, place);
        EXPECT_FALSE(fast.solved);
        EXPECT_EQ(fast.log, kRefused);
        EXPECT_EQ(fast.x, untouched);
    }
}

// ---- Mechanisms ----

// A structure with free motions (a slide, a turn about a pin, a hinge, a
// linkage), loaded so that the load works on a motion or does no work on
// any (no load, or one across every motion): the latter only the pivot rule
// can refuse, since a solution of zeros passes the rule on the solution.
struct Mechanism {
    std::string name;
    std::function<Structure()> make;
    std::function<Motions(const Structure&)> motions;
};

void PrintTo(const Mechanism& c, std::ostream* os) { *os << c.name; }

// Turns of a space structure about the axes x, y and z through the origin.
std::vector<double> Turn3(const Structure& s, int axis)
{
    std::vector<double> w(std::size_t(s.Nodes() * 3), 0.0);
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    for (int node = 0; node < s.Nodes(); ++node) {
        w[std::size_t(3 * node + a)] = -s.At(node)[b];
        w[std::size_t(3 * node + b)] = s.At(node)[a];
    }
    return w;
}

// Unloaded, or loaded only by fx at the nodes on y = 0 (along the line
// through the pin: no work on a turn about it).
Structure Unloaded(Structure s)
{
    s.ClearLoads();
    return s;
}

Structure PushedAlongPinLine(Structure s)
{
    s.ClearLoads();
    for (int node = 0; node < s.Nodes(); ++node)
        if (s.At(node)[1] == 0.0)
            s.Load(node, 0, 700.0 * (node + 1));
    return s;
}

// Bars 0-1, 1-2, 2-3 with nodes 0 and 3 pinned: the linkage moves node 1
// across bar 0-1 and node 2 across bar 2-3, bar 1-2 keeping its length.
Structure FourBar(cases::Units u, bool loaded)
{
    Structure s(2);
    const double px[4] = {0, 300, 1700, 2100}, py[4] = {0, 1100, 1300, 200};
    for (int k = 0; k < 4; ++k)
        s.Node({u.L(px[k]), u.L(py[k]), 0.0});
    s.HoldAll(0);
    s.HoldAll(3);
    for (int k = 0; k < 3; ++k)
        s.AddBar(u.E() * u.Area(100.0), k, k + 1, 2);
    if (loaded)
        s.Load(1, 0, 1000.0);
    return s;
}

Motions FourBarMotion(const Structure& s)
{
    const auto at = [&](int k, int d) { return s.At(k)[d]; };
    // Node 1 turns about node 0 at the rate 1, node 2 about node 3 at r.
    const double v1[2] = {-(at(1, 1) - at(0, 1)), at(1, 0) - at(0, 0)};
    const double p2[2] = {-(at(2, 1) - at(3, 1)), at(2, 0) - at(3, 0)};
    const double e[2] = {at(2, 0) - at(1, 0), at(2, 1) - at(1, 1)};
    const double r = (v1[0] * e[0] + v1[1] * e[1]) / (p2[0] * e[0] + p2[1] * e[1]);
    return {{0, 0, v1[0], v1[1], r * p2[0], r * p2[1], 0, 0}};
}

std::vector<Mechanism> Mechanisms()
{
    using cases::TowerShape;
    std::vector<Mechanism> v;
    const auto slide = [](const Structure& s) { return Motions{cases::Translation(s, 0)}; };
    const auto turnAboutOrigin = [](const Structure& s) { return Motions{cases::Turn(s, 0.0, 0.0, false)}; };
    const auto planar = [](const Structure& s) {
        return Motions{cases::Translation(s, 0), cases::Translation(s, 1), cases::Turn(s, 0.0, 0.0, false)};
    };
    const auto slidesAndTurnsInPlan = [](const Structure& s) {
        return Motions{cases::Translation(s, 0), cases::Translation(s, 1), Turn3(s, 2)};
    };
    const auto rigid3 = [](const Structure& s) {
        return Motions{cases::Translation(s, 0), cases::Translation(s, 1), cases::Translation(s, 2),
                       Turn3(s, 0), Turn3(s, 1), Turn3(s, 2)};
    };
    for (const auto& [unit, units] : {std::pair{"Mm", kMm}, {"M", kM}}) {
        const std::string in = unit;
        // A frame on rollers slides along x: pushed along it, under its
        // weight alone (no work on the slide), unloaded.
        v.push_back({"FrameOnRollersPushed" + in, [u = units] {
                         return cases::PlaneFrame({3, 2, u, 0.0, 1, 1.0, false});
                     }, slide});
        v.push_back({"FrameOnRollersWeight" + in, [u = units] {
                         Structure s = cases::PlaneFrame({3, 2, u, 0.0, 1, 1.0, false});
                         s.ClearLoads();
                         for (int node = 4; node < s.Nodes(); ++node)
                             s.Load(node, 1, -2500.0);
                         return s;
                     }, slide});
        v.push_back({"FrameOnRollersUnloaded" + in,
                     [u = units] { return Unloaded(cases::PlaneFrame({2, 3, u, 40.0, 5, 1.0, false})); }, slide});
        // A truss strip and a wall held at one node turn about it.
        v.push_back({"StripOnOnePinLoaded" + in, [u = units] { return cases::TrussStrip({6, -1, u, {}, false}); },
                     turnAboutOrigin});
        v.push_back({"StripOnOnePinPushedAlongPinLine" + in,
                     [u = units] { return PushedAlongPinLine(cases::TrussStrip({6, -1, u, {}, false})); },
                     turnAboutOrigin});
        v.push_back({"WallOnOnePinUnloaded" + in,
                     [u = units] { return Unloaded(cases::PlaneStressWall({4, 3, u, false, true})); },
                     turnAboutOrigin});
        v.push_back({"WallOnOnePinPushedAlongPinLine" + in,
                     [u = units] { return PushedAlongPinLine(cases::PlaneStressWall({4, 3, u, true, true})); },
                     turnAboutOrigin});
        // A strip hinged at a top node: the bays beyond turn about it.
        v.push_back({"StripHinged" + in, [u = units] { return cases::TrussStrip({24, 12, u}); },
                     [](const Structure& s) {
                         std::vector<double> w = cases::Turn(s, s.At(25)[0], s.At(25)[1], false);
                         std::fill(w.begin(), w.begin() + 2 * 26, 0.0);  // nodes of bays 0 .. 12
                         return Motions{w};
                     }});
        v.push_back({"StripHingedUnloaded" + in, [u = units] { return Unloaded(cases::TrussStrip({24, 12, u})); },
                     [](const Structure& s) {
                         std::vector<double> w = cases::Turn(s, s.At(25)[0], s.At(25)[1], false);
                         std::fill(w.begin(), w.begin() + 2 * 26, 0.0);
                         return Motions{w};
                     }});
        v.push_back({"FourBarLinkage" + in, [u = units] { return FourBar(u, true); }, FourBarMotion});
        v.push_back({"FourBarLinkageUnloaded" + in, [u = units] { return FourBar(u, false); }, FourBarMotion});
        // Space towers on rollers slide and turn in plan, under their weight
        // alone or wind; unsupported, a chain of bars moves as a rigid body.
        v.push_back({"TowerOnRollersWeight" + in,
                     [u = units] { return cases::SpaceTower({5, u, TowerShape::Rollers, true, true}); },
                     slidesAndTurnsInPlan});
        v.push_back({"TowerOnRollersWind" + in, [u = units] { return cases::SpaceTower({5, u, TowerShape::Rollers}); },
                     slidesAndTurnsInPlan});
        v.push_back({"TowerUnsupportedUnloaded" + in,
                     [u = units] { return cases::SpaceTower({3, u, TowerShape::Free, false}); }, rigid3});
        v.push_back({"PlaneStripUnsupportedUnloaded" + in,
                     [u = units] { return Unloaded(cases::TrussStrip({5, -1, u, {}, false, true})); }, planar});
    }
    // A chain of springs without support slides, loaded or not.
    v.push_back({"SpringChainUnsupported", [] { return cases::SpringNet({12, 1, 21, false}); }, slide});
    v.push_back({"SpringChainUnsupportedUnloaded", [] { return Unloaded(cases::SpringNet({40, 2, 22, false})); },
                 slide});
    return v;
}

class SolverMechanism : public testing::TestWithParam<Mechanism> {};

// Refused by the plain loop at the first step at which the free motion can
// be taken, in every numbering tried, and by the solver on any number of
// threads, with the beep and the message; X untouched.
TEST_P(SolverMechanism, RefusedWhereTheMotionShows)
{
    const Structure s = GetParam().make();
    const matrice A = s.System();
    const int n = A.NbLignes;
    Motions w;
    for (const auto& m : GetParam().motions(s))
        w.push_back(s.Free(m));
    for (const std::vector<Int32>& place : Orders(n)) {
        SCOPED_TRACE("places from " + std::to_string(place[0]) + ", " + std::to_string(place[1]));
        const elimination::Index free = FirstFreeStep(w, place);
        EXPECT_LT(free, n);
        EXPECT_EQ(StepRefused(A, place), free);
        ExpectRefusedByBoth(A, place);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverMechanism, testing::ValuesIn(Mechanisms()),
                         [](const testing::TestParamInfo<Mechanism>& i) { return i.param.name; });

// Portals 1 to 8 km wide on rollers slide along x, the load working on the
// slide. In one numbering their long lever arms lift the round-off of
// every pivot over the line, and only the solution shows the mechanism
// (its energy over its size measured between -3.9e-17 and 1.9e-17); in the
// others a pivot does, or the solution.
struct SlidingPortal {
    std::string name;
    cases::PortalShape shape;
    std::uint64_t nodesShuffled;  // 0: the nodes in their own order
};

void PrintTo(const SlidingPortal& c, std::ostream* os) { *os << c.name; }

const std::vector<SlidingPortal> kSlidingPortals = {
    {"Width1kmMm", {kMm, true, 0.0, 1.0e6}, 0},     {"Width1kmM", {kM, true, 0.0, 1.0e6}, 0},
    {"Width2kmMm", {kMm, true, 0.0, 2.0e6}, 0},     {"Width2kmM", {kM, true, 0.0, 2.0e6}, 0},
    {"Width4kmMm", {kMm, true}, 0},                 {"Width4kmM", {kM, true}, 0},
    {"Width8kmMm", {kMm, true, 0.0, 8.0e6}, 0},     {"Width8kmM", {kM, true, 0.0, 8.0e6}, 0},
    {"Width1kmSixMembersM", {kM, true, 0.0, 1.0e6, 6}, 0},
    {"Width1kmSixMembersShuffledMm", {kMm, true, 0.0, 1.0e6, 6}, 5},
    {"Width2kmSixMembersShuffledM", {kM, true, 0.0, 2.0e6, 6}, 5},
};

class SolverSolutionRule : public testing::TestWithParam<SlidingPortal> {};

TEST_P(SolverSolutionRule, RefusedByItsSolutionWhereEveryPivotPasses)
{
    const Structure s = cases::LongPortal(GetParam().shape);
    const std::uint64_t seed = GetParam().nodesShuffled;
    const matrice A = s.System(seed == 0 ? std::vector<int>{} : cases::Shuffled(s.Nodes(), seed));
    const int n = A.NbLignes;
    EXPECT_EQ(StepRefused(A, Order(n, 0)), n);
    for (const std::vector<Int32>& place : Orders(n)) {
        SCOPED_TRACE("places from " + std::to_string(place[0]) + ", " + std::to_string(place[1]));
        ExpectRefusedByBoth(A, place);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverSolutionRule, testing::ValuesIn(kSlidingPortals),
                         [](const testing::TestParamInfo<SlidingPortal>& i) { return i.param.name; });

// ---- Either side of the line ----

// Two nodes joined by a spring k, each held to the ground by a spring g:
// K = [k + g, -k; -k, k + g], loads f. The second pivot, about 2 g, is the
// force of the motion w = (k / (k + g), 1), of size about 2 (k + g): their
// ratio, like the scaled smallest eigenvalue g / (k + g), is about g / k.
// At 3e-14 the pair is computed, at 3e-15 refused by its pivot, whether
// unloaded or loaded across the soft motion (its solution then passes the
// rule on the solution), in mm (k = 2.1e5) as in m (k = 2.1e11). A single
// spring is refused under the floor of 1e-18 alone.
struct LineCase {
    std::string name;
    std::vector<double> cells;  // [K | F]
    bool solved;
    std::vector<double> x;  // about, when solved
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

std::vector<double> GroundedPair(double k, double ratio, double f0, double f1)
{
    const double g = ratio * k;
    return {k + g, -k, f0, -k, k + g, f1};
}

const std::vector<LineCase> kLine = {
    {"PairAt3e-14Loaded", GroundedPair(1.0, 3e-14, 1.0, 1.0), true, {1 / 3e-14, 1 / 3e-14}},
    {"PairAt3e-14LoadedInMm", GroundedPair(2.1e5, 3e-14, 2.1e5, 2.1e5), true, {1 / 3e-14, 1 / 3e-14}},
    {"PairAt3e-14LoadedInM", GroundedPair(2.1e11, 3e-14, 2.1e11, 2.1e11), true, {1 / 3e-14, 1 / 3e-14}},
    {"PairAt3e-15Unloaded", GroundedPair(1.0, 3e-15, 0.0, 0.0), false, {}},
    {"PairAt3e-15LoadedAcross", GroundedPair(1.0, 3e-15, 1.0, -1.0), false, {}},
    {"PairAt3e-15LoadedAcrossInMm", GroundedPair(2.1e5, 3e-15, 2.1e5, -2.1e5), false, {}},
    {"PairAt3e-15LoadedAcrossInM", GroundedPair(2.1e11, 3e-15, 2.1e11, -2.1e11), false, {}},
    {"SpringAtTheFloor", {1e-18, 2e-18}, true, {2.0}},
    {"SpringUnderTheFloor", {9.9e-19, 1.0}, false, {}},
};

class SolverRuleLine : public testing::TestWithParam<LineCase> {};

TEST_P(SolverRuleLine, ComputedOrRefusedByBoth)
{
    const LineCase& c = GetParam();
    const int n = c.cells.size() == 2 ? 1 : 2;
    const matrice A = Make(n, n + 1, c.cells);
    const Outcome plain = SolvePlainly(A);
    EXPECT_EQ(plain.solved, c.solved);
    EXPECT_EQ(plain.log, c.solved ? kSolved : kRefused);
    if (c.solved) {
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(plain.x[std::size_t(i)], c.x[std::size_t(i)], 0.02 * std::fabs(c.x[std::size_t(i)]));
    } else {
        EXPECT_EQ(plain.x, std::vector<double>(std::size_t(n), kSentinel));
    }
    ExpectSame(SolveProfile(A, Order(n, 0)), plain);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverRuleLine, testing::ValuesIn(kLine),
                         [](const testing::TestParamInfo<LineCase>& i) {
                             std::string name = i.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// ---- Valid structures near the line, computed ----

// Slender structures whose scaled smallest eigenvalue, computed from
// outside (tests/tools/solver_conditioning.py: LAPACK's dsbevx on the
// banded matrix and the Rayleigh quotient of inverse iteration agree to
// three digits), lies between 1e-13 and 1e-10: a cantilever 10 m long of
// 300 beam elements, 6.4e-11, and of 1,000, 5.2e-13; a truss strip of 400
// bays, 8.9e-11, of 1,000, 2.3e-12, of 2,000, 1.4e-13 (it falls as bays^-4).
// Each is computed in every numbering tried, its tip displaced as the
// closed form of a cantilever (P L^3 / 3 EI) or the same script's solution
// (refined in extended precision) gives, within eps over that eigenvalue,
// the bound the condition puts on the round-off (the errors measured lie 7
// times under it or more).
struct Slender {
    std::string name;
    std::function<Structure()> make;
    double eigenvalue;
    int tipNode, tipUnknown;
    double tip;  // mm
    bool shuffledToo;
};

void PrintTo(const Slender& c, std::ostream* os) { *os << c.name; }

// For the cantilevers: P L^3 / (3 E I) with P = -10 kN, L = 10 m, IPE 330.
const double kCantileverTip = -10000.0 * 1e12 / (3 * 210000.0 * 1.0e8);

const std::vector<Slender> kSlender = {
    {"Cantilever300", [] { return cases::Cantilever(300, 1.0e4, -10000.0, 1000.0); }, 6.359e-11, 300, 1,
     kCantileverTip, true},
    {"Cantilever1000", [] { return cases::Cantilever(1000, 1.0e4, -10000.0, 1000.0); }, 5.152e-13, 1000, 1,
     kCantileverTip, false},
    {"TrussStrip400", [] { return cases::TrussStrip({400}); }, 8.886e-11, 801, 1, -203182.752152, true},
    {"TrussStrip1000", [] { return cases::TrussStrip({1000}); }, 2.280e-12, 2001, 1, -3174761.27435, false},
    {"TrussStrip2000", [] { return cases::TrussStrip({2000}); }, 1.420e-13, 4001, 1, -25414576.9806, false},
};

// The nodes from both ends in turn: a band twice as wide.
std::vector<int> FromBothEnds(int nodes)
{
    std::vector<int> order;
    for (int a = 0, b = nodes - 1; a <= b; ++a, --b) {
        order.push_back(a);
        if (a != b)
            order.push_back(b);
    }
    return order;
}

class SolverConditioning : public testing::TestWithParam<Slender> {};

TEST_P(SolverConditioning, ComputedInEveryNumbering)
{
    const Slender& c = GetParam();
    const Structure s = c.make();
    std::vector<std::pair<std::string, std::vector<int>>> orders = {
        {"its own", {}}, {"reversed", cases::Reversed(s.Nodes())}, {"from both ends", FromBothEnds(s.Nodes())}};
    if (c.shuffledToo)
        orders.push_back({"shuffled", cases::Shuffled(s.Nodes(), 5)});
    const double tolerance = 2.2e-16 / c.eigenvalue;
    for (const auto& [name, order] : orders) {
        SCOPED_TRACE("nodes in " + name + " order");
        // Assembled into the profile storage as a calculation assembles it.
        const int n = s.Count(order);
        ProfileSystem P;
        P.Size(Order(n, 0), elimination::Reach(s.Pattern(order)));
        s.Assemble(P, order);
        matrice X = Make(n, 1, std::vector<double>(std::size_t(n), kSentinel));
        RecordingUi ui;
        ASSERT_TRUE(P.Resolution(X));
        EXPECT_EQ(Collapsed(ui.log), kSolved);
        const int tip = s.Equations(order)[std::size_t(c.tipNode * s.Ndln() + c.tipUnknown)];
        EXPECT_NEAR(X.At(tip + 1, 1), c.tip, tolerance * std::fabs(c.tip));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverConditioning, testing::ValuesIn(kSlender),
                         [](const testing::TestParamInfo<Slender>& i) { return i.param.name; });

} // namespace
