#pragma once
// Structures whose systems [K | F] the solver's tests and benchmark solve:
// frames, trusses, plane-stress and plate meshes, nets of springs, each
// assembled from its elements' blocks (SolverStiffness.h), in steel, in
// millimetres or in metres (forces in N).
#include "core/SolverStiffness.h"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace cases {

// Lengths in mm (length = 1) or in m (length = 1e-3), forces in N.
struct Units {
    double length = 1.0;  // one mm in the unit
    double L(double mm) const { return mm * length; }
    double E() const { return 210000.0 / (length * length); }
    double Area(double mm2) const { return mm2 * length * length; }
    double Inertia(double mm4) const { return mm4 * length * length * length * length; }
};
inline constexpr Units kMm{1.0}, kM{1e-3};

// A motion of every unknown of a structure (node * ndln + d), of its nodes
// as a rigid body: a translation along axis d, or a turn about the axis z
// through (x0, y0) (the third unknown of a plane frame's node its rotation).
inline std::vector<double> Translation(const Structure& s, int d)
{
    std::vector<double> w(std::size_t(s.Nodes() * s.Ndln()), 0.0);
    for (int node = 0; node < s.Nodes(); ++node)
        w[std::size_t(node * s.Ndln() + d)] = 1.0;
    return w;
}

inline std::vector<double> Turn(const Structure& s, double x0, double y0, bool rotations)
{
    std::vector<double> w(std::size_t(s.Nodes() * s.Ndln()), 0.0);
    for (int node = 0; node < s.Nodes(); ++node) {
        const std::size_t u = std::size_t(node * s.Ndln());
        w[u] = -(s.At(node)[1] - y0);
        w[u + 1] = s.At(node)[0] - x0;
        if (rotations)
            w[u + 2] = 1.0;
    }
    return w;
}

// The nodes in their order reversed, or shuffled by seed.
inline std::vector<int> Reversed(int nodes)
{
    std::vector<int> order(static_cast<std::size_t>(nodes));
    for (int i = 0; i < nodes; ++i)
        order[std::size_t(i)] = nodes - 1 - i;
    return order;
}

inline std::vector<int> Shuffled(int nodes, std::uint64_t seed)
{
    std::vector<int> order(static_cast<std::size_t>(nodes));
    std::iota(order.begin(), order.end(), 0);
    Rng rng(seed);
    for (int i = nodes - 1; i > 0; --i)
        std::swap(order[std::size_t(i)], order[std::size_t(rng.Int(0, i))]);
    return order;
}

// A plane frame of `bays` x `storeys` square cells of side 1000 mm, nodes
// numbered row by row from the bottom (node r * (bays + 1) + c), columns
// HEA 200 and girders IPE 330, the bottom row clamped; weight on every node
// and a push along x at the top. jitter moves the free nodes at random, so
// that the members are no longer along the axes; soft scales the girders of
// every second storey (1e-6: near-zero couplings).
struct FrameShape {
    int bays = 1, storeys = 1;
    Units units = kMm;
    double jitter = 0.0;
    std::uint64_t seed = 1;
    double soft = 1.0;
    bool clamped = true;  // else on rollers: only v held at the feet
};

inline Structure PlaneFrame(const FrameShape& f)
{
    const Units& u = f.units;
    Structure s(3);
    Rng rng(f.seed);
    const int w = f.bays + 1;
    for (int r = 0; r <= f.storeys; ++r)
        for (int c = 0; c < w; ++c) {
            const double dx = r > 0 ? f.jitter * rng.Uniform(-1, 1) : 0.0, dy = r > 0 ? f.jitter * rng.Uniform(-1, 1) : 0.0;
            s.Node({u.L(1000.0 * c + dx), u.L(1000.0 * r + dy), 0.0});
        }
    for (int c = 0; c < w; ++c) {
        if (f.clamped)
            s.HoldAll(c);
        else
            s.Hold(c, 1);
    }
    for (int r = 0; r <= f.storeys; ++r)
        for (int c = 0; c < w; ++c) {
            const int node = r * w + c;
            if (r > 0 && c + 1 < w)
                s.AddBeam(u.E() * (r % 2 == 0 ? f.soft : 1.0), u.Area(6000.0), u.Inertia(1.0e8), node, node + 1);
            if (r < f.storeys)
                s.AddBeam(u.E(), u.Area(5400.0), u.Inertia(3.6e7), node, node + w);
            if (r > 0)
                s.Load(node, 1, -2500.0);
            if (r == f.storeys)
                s.Load(node, 0, 10000.0);
        }
    return s;
}

// The benchmark's grid: m x m nodes, n = 3 m (m - 1).
inline void FrameGrid(matrice& A, int m, double jitter = 0.0, std::uint64_t seed = 1)
{
    A = PlaneFrame({m - 1, m - 1, kMm, jitter, seed}).System();
}

// A plane truss strip of `bays` square bays of side 1000 mm, every bar of
// 1000 mm^2: nodes (i, 0) and (i, 1) for i = 0 .. bays (node 2 i + j),
// chords, posts and a diagonal from (i, 0) to (i + 1, 1) in each bay, the
// two nodes at i = 0 pinned; a load pulls the tip down. With hinge = h,
// bay h keeps only its top chord and a diagonal from (h, 1) down to
// (h + 1, 0): the bays right of it turn about node (h, 1). ties: bars from
// node (1, 1) to the bottom nodes (i, 0) given, long rows of the profile.
struct StripShape {
    int bays = 1;
    int hinge = -1;
    Units units = kMm;
    std::vector<int> ties = {};
    bool pinned = true;  // else held at node (0, 0) alone, in u and v
    bool unsupported = false;  // held nowhere
};

inline Structure TrussStrip(const StripShape& t)
{
    const Units& u = t.units;
    const double EA = u.E() * u.Area(1000.0);
    Structure s(2);
    for (int i = 0; i <= t.bays; ++i)
        for (int j = 0; j < 2; ++j)
            s.Node({u.L(1000.0 * i), u.L(1000.0 * j), 0.0});
    const auto node = [](int i, int j) { return 2 * i + j; };
    if (!t.unsupported)
        s.HoldAll(node(0, 0));
    if (t.pinned && !t.unsupported)
        s.HoldAll(node(0, 1));
    for (int i = 0; i <= t.bays; ++i) {
        s.AddBar(EA, node(i, 0), node(i, 1), 2);
        if (i == t.bays)
            break;
        s.AddBar(EA, node(i, 1), node(i + 1, 1), 2);
        if (i == t.hinge) {
            s.AddBar(EA, node(i, 1), node(i + 1, 0), 2);
            continue;
        }
        s.AddBar(EA, node(i, 0), node(i + 1, 0), 2);
        s.AddBar(EA, node(i, 0), node(i + 1, 1), 2);
    }
    for (int i : t.ties)
        s.AddBar(EA, node(1, 1), node(i, 0), 2);
    s.Load(node(t.bays, 1), 1, -1000.0);
    return s;
}

// A space truss tower of `levels` storeys of 1000 mm on a square of side
// 1500 mm: four nodes a level (node 4 l + c, corners counter-clockwise),
// posts, the rings, a diagonal across each face and one across each ring,
// bars of 800 mm^2; the base clamped (or, on rollers, held in z alone, or
// free). Wind along x and weight on every node above the base.
struct TowerShape {
    int levels = 1;
    Units units = kMm;
    enum Base { Clamped, Rollers, Free } base = Clamped;
    bool loaded = true;
    bool windless = false;  // weight alone: no work on a slide or a turn about z
};

inline Structure SpaceTower(const TowerShape& t)
{
    const Units& u = t.units;
    const double EA = u.E() * u.Area(800.0);
    const double corner[4][2] = {{0, 0}, {1500, 0}, {1500, 1500}, {0, 1500}};
    Structure s(3);
    for (int l = 0; l <= t.levels; ++l)
        for (const auto& c : corner)
            s.Node({u.L(c[0]), u.L(c[1]), u.L(1000.0 * l)});
    for (int c = 0; c < 4; ++c) {
        if (t.base == TowerShape::Clamped)
            s.HoldAll(c);
        else if (t.base == TowerShape::Rollers)
            s.Hold(c, 2);
    }
    for (int l = 0; l <= t.levels; ++l)
        for (int c = 0; c < 4; ++c) {
            const int a = 4 * l + c, next = 4 * l + (c + 1) % 4;
            s.AddBar(EA, a, next, 3);
            if (c == 0)
                s.AddBar(EA, a, 4 * l + 2, 3);
            if (l < t.levels) {
                s.AddBar(EA, a, a + 4, 3);
                s.AddBar(EA, a, next + 4, 3);
            }
            if (l > 0 && t.loaded) {
                s.Load(a, 2, -800.0);
                if (!t.windless)
                    s.Load(a, 0, 300.0 * l);
            }
        }
    return s;
}

// A plane-stress wall of nx x ny cells of 250 mm, each cut into two
// triangles (10 mm thick, nu = 0.3), nodes numbered along x first, or
// along y with byColumns; the edge x = 0 clamped (or only its lowest node
// pinned), the edge x = end pulled down.
struct WallShape {
    int nx = 1, ny = 1;
    Units units = kMm;
    bool byColumns = false;
    bool pinnedAtOneNode = false;
    bool loaded = true;
};

inline Structure PlaneStressWall(const WallShape& w)
{
    const Units& u = w.units;
    Structure s(2);
    const auto node = [&](int i, int j) { return w.byColumns ? i * (w.ny + 1) + j : j * (w.nx + 1) + i; };
    if (w.byColumns) {
        for (int i = 0; i <= w.nx; ++i)
            for (int j = 0; j <= w.ny; ++j)
                s.Node({u.L(250.0 * i), u.L(250.0 * j), 0.0});
    } else {
        for (int j = 0; j <= w.ny; ++j)
            for (int i = 0; i <= w.nx; ++i)
                s.Node({u.L(250.0 * i), u.L(250.0 * j), 0.0});
    }
    for (int j = 0; j <= w.ny; ++j)
        if (!w.pinnedAtOneNode || j == 0)
            s.HoldAll(node(0, j));
    for (int i = 0; i < w.nx; ++i)
        for (int j = 0; j < w.ny; ++j) {
            const int a = node(i, j), b = node(i + 1, j), c = node(i + 1, j + 1), d = node(i, j + 1);
            s.Add({a, b, c}, 2, Triangle(u.E(), 0.3, u.L(10.0), {s.At(a), s.At(b), s.At(c)}));
            s.Add({a, c, d}, 2, Triangle(u.E(), 0.3, u.L(10.0), {s.At(a), s.At(c), s.At(d)}));
        }
    if (w.loaded)
        for (int j = 0; j <= w.ny; ++j)
            s.Load(node(w.nx, j), 1, -1000.0);
    return s;
}

// A plate in bending of nx x ny rectangles of 400 x 300 mm, 12 mm thick
// (PlateRectangle), nodes along x first: the edge x = 0 clamped, the edges
// y = 0 and y = end simply supported (w held); a load on every free w.
inline Structure Plate(int nx, int ny, Units u = kMm)
{
    Structure s(3);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            s.Node({u.L(400.0 * i), u.L(300.0 * j), 0.0});
    const auto node = [&](int i, int j) { return j * (nx + 1) + i; };
    for (int j = 0; j <= ny; ++j)
        s.HoldAll(node(0, j));
    for (int i = 1; i <= nx; ++i) {
        s.Hold(node(i, 0), 0);
        s.Hold(node(i, ny), 0);
    }
    const Block k = PlateRectangle(u.E(), 0.3, u.L(12.0), u.L(400.0), u.L(300.0));
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            s.Add({node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}, 3, k);
    for (int i = 1; i <= nx; ++i)
        for (int j = 1; j < ny; ++j)
            s.Load(node(i, j), 0, -50.0 * i);
    return s;
}

// n nodes on a line, one unknown each, joined by springs of 500 to 2000
// N/mm to every node up to `reach` further (reach >= n - 1: every pair, a
// full matrix); node 0 held by a spring to the ground (none: a chain
// without support). Node `loose` takes no spring from the nodes before it
// (its column above the diagonal is zero) and has a ground spring of its
// own. Loads at random.
struct SpringShape {
    int n = 0, reach = 1;
    std::uint64_t seed = 1;
    bool grounded = true;
    int loose = -1;
};

inline Structure SpringNet(const SpringShape& k)
{
    Structure s(1);
    Rng rng(k.seed);
    for (int i = 0; i < k.n; ++i)
        s.Node({double(i), 0.0, 0.0});
    const auto spring = [&](double stiffness) {
        Block b(2);
        b(0, 0) = b(1, 1) = stiffness;
        b(0, 1) = b(1, 0) = -stiffness;
        return b;
    };
    const auto ground = [&](int node) {
        Block b(1);
        b(0, 0) = 1000.0 * rng.Uniform(0.5, 2.0);
        s.Add({node}, 1, b);
    };
    if (k.grounded && k.n > 0)
        ground(0);
    if (k.loose >= 0 && k.loose < k.n)
        ground(k.loose);
    for (int i = 0; i < k.n; ++i)
        for (int j = i + 1; j <= std::min(k.n - 1, i + k.reach); ++j)
            if (j != k.loose)
                s.Add({i, j}, 1, spring(1000.0 * rng.Uniform(0.5, 2.0)));
    for (int i = 0; i < k.n; ++i)
        s.Load(i, 0, rng.Uniform(-1000.0, 1000.0));
    return s;
}

// A portal whose posts (2 km, one member each: an HEA 340 and a round bar
// of 30 mm) carry a girder `width` mm long of `members` HEA 260 members:
// clamped at both feet, or on rollers in y there (it slides along x); 1 kN
// along x at the left foot. lever > 0: the girder's end members that long
// instead (in mm), beside kilometre ones.
struct PortalShape {
    Units units = kMm;
    bool onRollers = false;
    double lever = 0.0;
    double width = 4.0e6;
    int members = 18;
};

inline Structure LongPortal(const PortalShape& p)
{
    const Units& u = p.units;
    Structure s(3);
    const int a = s.Node({0.0, 0.0, 0.0}), left = s.Node({0.0, u.L(2.0e6), 0.0});
    s.AddBeam(u.E(), u.Area(13350.0), u.Inertia(2.769e8), a, left);
    int last = left;
    for (int k = 1; k <= p.members; ++k) {
        double x = p.width * k / p.members;
        if (p.lever > 0.0 && k == 1)
            x = p.lever;
        if (p.lever > 0.0 && k == p.members - 1)
            x = p.width - p.lever;
        const int next = s.Node({u.L(x), u.L(2.0e6), 0.0});
        s.AddBeam(u.E(), u.Area(8682.0), u.Inertia(1.045e8), last, next);
        last = next;
    }
    const int b = s.Node({u.L(p.width), 0.0, 0.0});
    s.AddBeam(u.E(), u.Area(707.0), u.Inertia(39760.0), last, b);
    for (int foot : {a, b}) {
        if (p.onRollers)
            s.Hold(foot, 1);
        else
            s.HoldAll(foot);
    }
    s.Load(a, 0, 1000.0);
    return s;
}

// A cantilever of `members` plane beam elements (IPE 330 section) along x,
// `length` mm long, clamped at x = 0; at its tip a force P across (in y)
// and N along it.
inline Structure Cantilever(int members, double length, double P, double N, Units u = kMm)
{
    Structure s(3);
    for (int k = 0; k <= members; ++k)
        s.Node({u.L(length * k / members), 0.0, 0.0});
    s.HoldAll(0);
    for (int k = 0; k < members; ++k)
        s.AddBeam(u.E(), u.Area(6000.0), u.Inertia(1.0e8), k, k + 1);
    s.Load(members, 0, N);
    s.Load(members, 1, P);
    return s;
}

} // namespace cases
