// The pivot rule and the rule on the solution (core/linear/PivotRule.h)
// where they decide: mechanisms with a known free motion refused, by the
// plain loop at the step where the motion first shows, and by the solver;
// small structures on either side of the line; valid structures of a
// scaled smallest eigenvalue down to 1e-13 computed in every numbering.
#include "core/SolverCases.h"
#include "core/SolverOutcome.h"
#include "support/ScopedThreading.h"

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
    using cases::FrameShape, cases::StripShape, cases::TowerShape, cases::WallShape, cases::SpringShape;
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
    const std::vector<double> untouched(std::size_t(n), kSentinel);
    for (const std::vector<Int32>& place : Orders(n)) {
        SCOPED_TRACE("places from " + std::to_string(place[0]) + ", " + std::to_string(place[1]));
        const elimination::Index free = FirstFreeStep(w, place);
        EXPECT_LT(free, n);
        EXPECT_EQ(StepRefused(A, place), free);
        const Outcome plain = SolvePlainly(Permuted(A, place));
        EXPECT_FALSE(plain.solved);
        EXPECT_EQ(plain.log, kRefused);
        EXPECT_EQ(plain.x, untouched);
        for (const workers::Threading& t : {kThreadings.front(), kThreadings.back()}) {
            SCOPED_TRACE(Named(t));
            ScopedThreading threading(t);
            const Outcome fast = SolveProfile(A, place);
            EXPECT_FALSE(fast.solved);
            EXPECT_EQ(fast.log, kRefused);
            EXPECT_EQ(fast.x, untouched);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverMechanism, testing::ValuesIn(Mechanisms()),
                         [](const testing::TestParamInfo<Mechanism>& i) { return i.param.name; });

} // namespace
