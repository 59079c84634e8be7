#pragma once
// Steel frames and trusses as a user types them, for the element tests and
// the pivot measurements (bench/PivotRatios.cpp): cantilevers, a girder held
// sideways by a slender column, small frames with one clamp, and mechanisms
// (held by rollers in one direction, a truss node between collinear bars, a
// flat net loaded across its plane). Each is drawn in millimetres (N, mm)
// and may be given in metres (N, m) and renumbered; tests/tools/frame_oracle.py
// assembles the same structures on its own.
//
// Steel: E = 210000 N/mm², G = 81000 N/mm², specific gravity 7.85.
#include "GridModels.h"
#include "core/Codes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace framemodels {

using gridmodels::Model;
using gridmodels::Rows;

// Sections, rounded from the tables so that hand values come out clean.
// Plane beams: A, I, extreme fibre. Space beams: A, Iv (about v', weak),
// Iw (about w', strong), fibres fu, fv, fw.
struct Section2D {
    double A, I, fibre;
};
struct Section3D {
    double A, Iv, Iw, fu, fv, fw;
};
constexpr double kE = 210000.0, kG = 81000.0, kSteel = 7.85;
constexpr Section2D kIpe330{6000.0, 1.0e8, 165.0};      // IPE 330: 6261 mm², 1.177e8 mm⁴
constexpr Section2D kHea200{5400.0, 3.6e7, 95.0};       // HEA 200: 5383 mm², 3.692e7 mm⁴
constexpr Section2D kRod30{707.0, 39760.0, 15.0};       // round bar of 30 mm
constexpr Section3D kHea200s{5400.0, 1.3e7, 3.6e7, 10.0, 95.0, 100.0};
constexpr Section3D kIpe200s{2850.0, 1.4e6, 1.9e7, 8.5, 100.0, 50.0};

// The node whose displacement a test reads: its place among the nodes as
// drawn (from 0) and its degree of freedom (from 1).
struct Watched {
    int node = 0;
    Int32 dof = 2;
};

struct Frame {
    Model model;
    Watched watched;
};

// ---- Drawing ----

// Beams and bars join nodes given by their place in the drawing (from 0).
struct Drawing {
    Model m;
    explicit Drawing(Int32 type, bool weight) : m{type, {}, {}, {}, {}, {}} { m.gravity = weight ? 1.0 : 0.0; }
    bool Space() const { return m.type == TypeCode::Frame3D || m.type == TypeCode::Truss3D; }
    int Node(std::vector<double> x)
    {
        m.nodes.push_back(std::move(x));
        return static_cast<int>(m.nodes.size()) - 1;
    }
    void Beam(int a, int b, const Section2D& s)
    {
        m.elements.push_back({a + 1.0, b + 1.0, kE, s.A, s.I, s.fibre, kSteel});
    }
    void Beam(int a, int b, const Section3D& s)
    {
        m.elements.push_back({a + 1.0, b + 1.0, kE, kG, s.A, s.Iv, s.Iw, s.fu, s.fv, s.fw, kSteel});
    }
    void Bar(int a, int b, double A) { m.elements.push_back({a + 1.0, b + 1.0, kE, A, kSteel}); }
    // n equal members from node a to a new node at x; answers that node.
    template <class S>
    int Members(int a, const std::vector<double>& x, int n, const S& s)
    {
        const std::vector<double> x0 = m.nodes[static_cast<std::size_t>(a)];
        int prev = a;
        for (int k = 1; k <= n; ++k) {
            std::vector<double> p(x.size());
            for (std::size_t c = 0; c < x.size(); ++c)
                p[c] = x0[c] + (x[c] - x0[c]) * k / n;
            const int next = Node(p);
            Beam(prev, next, s);
            prev = next;
        }
        return prev;
    }
    void Support(int a, std::vector<double> flags)
    {
        flags.insert(flags.begin(), a + 1.0);
        m.supports.push_back(std::move(flags));
    }
    void Load(int a, std::vector<double> f)
    {
        f.insert(f.begin(), a + 1.0);
        m.loads.push_back(std::move(f));
    }
};

// ---- Valid structures ----

// A plane cantilever 10 m long along x of `members` IPE 330 members, clamped
// at x = 0, 630 N down at the tip: PL³/3EI = 630 × 1e12 / (3 × 210000 × 1e8)
// = 10 mm, and with self-weight w = 7.85 × 6000 × 9810 / 1e9 = 0.462 N/mm,
// wL⁴/8EI = 27.5 mm more (the weight of each member is carried by nine
// inner nodes: the oracle's figure is that of those point loads).
inline Frame Cantilever(int members, bool weight)
{
    Drawing d(TypeCode::Frame2D, weight);
    const int root = d.Node({0.0, 0.0});
    const int tip = d.Members(root, {10000.0, 0.0}, members, kIpe330);
    d.Support(root, {1, 1, 1});
    d.Load(tip, {0.0, -630.0, 0.0});
    return {d.m, {tip, 2}};
}

// A girder 10 m long of ten IPE 330 members at 4 m height on rollers at its
// ends (free along x), held along x by one round bar of 30 mm clamped at the
// ground under its left end; self-weight and 1 kN along x at the right end.
// The girder keeps the bar's top from turning: sway ≈ Hh³/12EI = 1000 ×
// 6.4e10 / (12 × 210000 × 39760) = 639 mm.
inline Frame SwayGirder()
{
    Drawing d(TypeCode::Frame2D, true);
    const int base = d.Node({0.0, 0.0});
    const int left = d.Members(base, {0.0, 4000.0}, 1, kRod30);
    const int right = d.Members(left, {10000.0, 4000.0}, 10, kIpe330);
    d.Support(base, {1, 1, 1});
    d.Support(left, {0, 1, 0});
    d.Support(right, {0, 1, 0});
    d.Load(right, {1000.0, 0.0, 0.0});
    return {d.m, {right, 1}};
}

// A gallows: an HEA 200 post of 4 m in four members clamped at the ground,
// an arm of 3 m in three members, self-weight and 2 kN down at the arm's end.
inline Frame Gallows()
{
    Drawing d(TypeCode::Frame2D, true);
    const int base = d.Node({0.0, 0.0});
    const int top = d.Members(base, {0.0, 4000.0}, 4, kHea200);
    const int end = d.Members(top, {3000.0, 4000.0}, 3, kHea200);
    d.Support(base, {1, 1, 1});
    d.Load(end, {0.0, -2000.0, 0.0});
    return {d.m, {end, 2}};
}

// A plane portal of two HEA 200 posts of 4 m (five members each) and an IPE
// 330 girder of 6 m (ten members), clamped at one foot only: the other post
// hangs from the girder. Self-weight and 1 kN along x at the girder's left end.
inline Frame OneFootPortal()
{
    Drawing d(TypeCode::Frame2D, true);
    const int foot = d.Node({0.0, 0.0});
    const int left = d.Members(foot, {0.0, 4000.0}, 5, kHea200);
    const int right = d.Members(left, {6000.0, 4000.0}, 10, kIpe330);
    const int free = d.Members(right, {6000.0, 0.0}, 5, kHea200);
    d.Support(foot, {1, 1, 1});
    d.Load(left, {1000.0, 0.0, 0.0});
    return {d.m, {free, 1}};
}

// A space frame of twelve members clamped at one foot: an HEA 200 post of
// 3 m (three members), from its top IPE 200 arms of 4 m along x and along z
// (four members each) and a brace between the arms' ends; self-weight and
// 1 kN down at the end of the x arm.
inline Frame SpaceBracket()
{
    Drawing d(TypeCode::Frame3D, true);
    const int foot = d.Node({0.0, 0.0, 0.0});
    const int top = d.Members(foot, {0.0, 3000.0, 0.0}, 3, kHea200s);
    const int ax = d.Members(top, {4000.0, 3000.0, 0.0}, 4, kIpe200s);
    const int az = d.Members(top, {0.0, 3000.0, 4000.0}, 4, kIpe200s);
    d.Beam(ax, az, kIpe200s);
    d.Support(foot, {1, 1, 1, 1, 1, 1});
    d.Load(ax, {0.0, -1000.0, 0.0, 0.0, 0.0, 0.0});
    return {d.m, {ax, 2}};
}

// ---- Mechanisms ----

// The plane portal of two posts (five members each) and a girder (ten) held
// only by rollers in y at both feet: it slides along x.
inline Frame PortalOnRollers()
{
    Drawing d(TypeCode::Frame2D, true);
    const int a = d.Node({0.0, 0.0});
    const int left = d.Members(a, {0.0, 4000.0}, 5, kHea200);
    const int right = d.Members(left, {6000.0, 4000.0}, 10, kIpe330);
    const int b = d.Members(right, {6000.0, 0.0}, 5, kHea200);
    d.Support(a, {0, 1, 0});
    d.Support(b, {0, 1, 0});
    d.Load(left, {1000.0, 0.0, 0.0});
    return {d.m, {left, 1}};
}

// A portal of twenty members 500 times a building's size, on rollers in y at
// both feet: posts 2 km high of one member each (an HEA 340 and a round bar
// of 30 mm), a girder 4 km long of eighteen HEA 260 members, no self-weight,
// 1 kN along x at the left foot. It slides along x.
inline Frame LongPortalOnRollers()
{
    Drawing d(TypeCode::Frame2D, false);
    const int a = d.Node({0.0, 0.0});
    const int left = d.Members(a, {0.0, 2.0e6}, 1, Section2D{13350.0, 2.769e8, 165.0});
    const int right = d.Members(left, {4.0e6, 2.0e6}, 18, Section2D{8682.0, 1.045e8, 125.0});
    const int b = d.Members(right, {4.0e6, 0.0}, 1, kRod30);
    d.Support(a, {0, 1, 0});
    d.Support(b, {0, 1, 0});
    d.Load(a, {1000.0, 0.0, 0.0});
    return {d.m, {a, 1}};
}

// The same portal loaded 1 kN down at the top of its left post instead: the
// load does no work on the slide along x, so the solution shows nothing of
// it; where the slide ends at the round bar's foot, whose bending stiffness
// is 1.5e-12 of the girder's, the round-off left there is a pivot over
// 1e-4 of that foot's diagonal, which the rule does not judge.
inline Frame LongPortalLoadedDown()
{
    Frame f = LongPortalOnRollers();
    const int left = 1;
    f.model.loads = {{left + 1.0, 0.0, -1000.0, 0.0}};
    f.watched = {left, 2};
    return f;
}

// The space bracket on rollers in y under its foot and both arms' ends: it
// slides in its plan and turns about y.
inline Frame SpaceBracketOnRollers()
{
    Frame f = SpaceBracket();
    f.model.supports.clear();
    const int foot = 0, ax = 7, az = 11;
    for (int n : {foot, ax, az})
        f.model.supports.push_back({n + 1.0, 0, 1, 0, 0, 0, 0});
    return f;
}

// Two collinear bars of 2 m, pinned at their far ends, the middle node
// loaded across them: nothing holds it across (to first order).
inline Frame CollinearBars()
{
    Drawing d(TypeCode::Truss2D, false);
    const int a = d.Node({0.0, 0.0}), mid = d.Node({2000.0, 0.0}), b = d.Node({4000.0, 0.0});
    d.Bar(a, mid, 1000.0);
    d.Bar(mid, b, 1000.0);
    d.Support(a, {1, 1});
    d.Support(b, {1, 1});
    d.Load(mid, {0.0, -1000.0});
    return {d.m, {mid, 2}};
}

// A flat net of 4 x 4 square cells of 1 m with both diagonals, in the
// horizontal plane y = 0, pinned all round, under self-weight across it.
inline Frame FlatNet()
{
    Drawing d(TypeCode::Truss3D, true);
    const int n = 4;
    const auto at = [](int i, int k) { return i + (n + 1) * k; };
    for (int k = 0; k <= n; ++k)
        for (int i = 0; i <= n; ++i)
            d.Node({1000.0 * i, 0.0, 1000.0 * k});
    for (int k = 0; k <= n; ++k)
        for (int i = 0; i <= n; ++i) {
            if (i < n)
                d.Bar(at(i, k), at(i + 1, k), 500.0);
            if (k < n)
                d.Bar(at(i, k), at(i, k + 1), 500.0);
            if (i < n && k < n) {
                d.Bar(at(i, k), at(i + 1, k + 1), 300.0);
                d.Bar(at(i + 1, k), at(i, k + 1), 300.0);
            }
            if (i == 0 || k == 0 || i == n || k == n)
                d.Support(at(i, k), {1, 1, 1});
        }
    return {d.m, {at(2, 2), 2}};
}

// ---- Numbering and units ----

// The node at place v of the drawing gets user number number[v] + 1, and
// the elements rows of another shuffle (seed 0 keeps the drawing's order). A
// frame numbers its calculation nodes in the order of its element rows.
inline Model Renumbered(Model m, unsigned seed)
{
    const gridmodels::Numbered n{gridmodels::Shuffled(static_cast<int>(m.nodes.size()), seed)};
    const auto to = [&](double k) { return n(static_cast<int>(k) - 1); };
    const Rows drawn = m.nodes;
    n.Place(m.nodes, drawn);
    const gridmodels::Numbered rows{gridmodels::Shuffled(static_cast<int>(m.elements.size()), seed + 1000)};
    if (seed != 0) {
        const Rows elements = m.elements;
        rows.Place(m.elements, elements);
        for (auto& q : m.distributed)
            q[0] = rows(static_cast<int>(q[0]) - 1);
    }
    for (auto& e : m.elements)
        e[0] = to(e[0]), e[1] = to(e[1]);
    for (auto* table : {&m.loads, &m.supports})
        for (auto& row : *table)
            row[0] = to(row[0]);
    return m;
}

// The user number of the drawing's node v in that numbering.
inline Int32 NumberOf(const Model& m, int v, unsigned seed)
{
    return gridmodels::Shuffled(static_cast<int>(m.nodes.size()), seed)[static_cast<std::size_t>(v)] + 1;
}

enum class Unit { mm, cm, dm, m };

inline std::string LengthName(Unit u)
{
    switch (u) {
    case Unit::mm: return "mm";
    case Unit::cm: return "cm";
    case Unit::dm: return "dm";
    default: return "m";
    }
}

// Millimetres per unit.
inline double MillimetresIn(Unit u)
{
    switch (u) {
    case Unit::mm: return 1.0;
    case Unit::cm: return 10.0;
    case Unit::dm: return 100.0;
    default: return 1000.0;
    }
}

// The model drawn in N and mm given in N and unit u of s mm: lengths / s,
// E and G × s², areas / s², inertias / s⁴, moments / s, distributed loads
// × s. Displacements then come out / s, rotations alike.
inline Model InUnit(Model m, Unit u)
{
    const double s = MillimetresIn(u);
    if (s == 1.0)
        return m;
    const bool space = m.type == TypeCode::Frame3D || m.type == TypeCode::Truss3D;
    const int ndim = space ? 3 : 2;
    for (auto& x : m.nodes)
        for (int c = 0; c < ndim; ++c)
            x[static_cast<std::size_t>(c)] /= s;
    // Per element column from the third: the power of the length in its unit.
    std::vector<int> powers;
    switch (m.type) {
    case TypeCode::Frame2D: powers = {-2, 2, 4, 1, 0}; break;
    case TypeCode::Frame3D: powers = {-2, -2, 2, 4, 4, 1, 1, 1, 0}; break;
    default: powers = {-2, 2, 0}; break;
    }
    for (auto& e : m.elements)
        for (std::size_t c = 0; c < powers.size(); ++c)
            e[c + 2] /= std::pow(s, powers[c]);
    const std::size_t moments = m.type == TypeCode::Frame2D ? 3 : m.type == TypeCode::Frame3D ? 4 : 99;
    for (auto& l : m.loads)
        for (std::size_t c = moments; c < l.size(); ++c)
            l[c] /= s;
    for (auto& q : m.distributed)
        for (std::size_t c = 1; c < q.size(); ++c)
            q[c] *= s;
    return m;
}

// ---- Random frames ----

// Rolled sections: plane (A, I, fibre) and space (A, Iv, Iw, fu, fv, fw).
struct Rolled {
    const char* name;
    double A, Iy, Iz, h, b;
    Section2D Plane() const { return {A, Iy, h / 2}; }
    Section3D Space() const { return {A, Iz, Iy, b / 2, h / 2, b / 2}; }
};
inline const std::vector<Rolled>& RolledSections()
{
    static const std::vector<Rolled> table = {
        {"IPE 200", 2848, 1.943e7, 1.42e6, 200, 100}, {"IPE 300", 5381, 8.356e7, 6.04e6, 300, 150},
        {"IPE 400", 8446, 2.313e8, 1.318e7, 400, 180}, {"IPE 500", 11550, 4.820e8, 2.142e7, 500, 200},
        {"HEA 160", 3877, 1.673e7, 6.16e6, 152, 160},  {"HEA 200", 5383, 3.692e7, 1.336e7, 190, 200},
        {"HEA 260", 8682, 1.045e8, 3.668e7, 250, 260}, {"HEA 340", 13350, 2.769e8, 7.436e7, 330, 300},
    };
    return table;
}

// A random storey frame in mm: plane (bays 1 to 4, storeys 1 to 5, each
// member cut in 1 to 4) or, one in three, space (bays 1 to 2 each way,
// storeys 1 to 3, members cut in 1 or 2); spans of 3 to 8 m, storeys of
// 2.5 to 4.5 m (self-weight cuts each member in ten more), one rolled
// section for the columns (one in four frames has a round bar of 30 mm for
// one of them) and one for the girders, feet clamped or (plane)
// pinned, self-weight and a sideways load at every storey. As a mechanism,
// with or without self-weight, the feet stand on rollers in y (it slides) or
// in x (it sinks), or one foot alone is pinned (it turns about it).
inline Frame RandomFrame(unsigned seed, bool mechanism)
{
    std::mt19937 random(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const auto between = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const bool space = pick(0, 2) == 0;
    const int bx = pick(1, space ? 2 : 4), bz = space ? pick(1, 2) : 0, storeys = pick(1, space ? 3 : 5);
    const int cut = pick(1, space ? 2 : 4);
    const double span = std::round(between(3000, 8000) / 100) * 100;
    const double depth = std::round(between(3000, 8000) / 100) * 100;
    const double height = std::round(between(2500, 4500) / 100) * 100;
    const auto& table = RolledSections();
    const Rolled& column = table[static_cast<std::size_t>(pick(4, 7))];
    const Rolled& girder = table[static_cast<std::size_t>(pick(0, 3))];
    const bool pinned = !space && pick(0, 2) == 0;
    // One frame in four has a round bar of 30 mm for one of its columns.
    const int bar = pick(0, 3) == 0 ? pick(0, (bx + 1) * (bz + 1) * storeys - 1) : -1;
    int columns = 0;
    Drawing d(space ? TypeCode::Frame3D : TypeCode::Frame2D, !mechanism || pick(0, 1) == 1);
    const int ndln = space ? 6 : 3;
    // Node (i, k, level) of the grid, its place in the drawing.
    std::vector<int> at;
    const auto index = [&](int i, int k, int level) { return i + (bx + 1) * (k + (bz + 1) * level); };
    for (int level = 0; level <= storeys; ++level)
        for (int k = 0; k <= bz; ++k)
            for (int i = 0; i <= bx; ++i)
                at.push_back(space ? d.Node({span * i, height * level, depth * k})
                                   : d.Node({span * i, height * level}));
    const auto node = [&](int i, int k, int level) { return at[static_cast<std::size_t>(index(i, k, level))]; };
    // Members end at a node of their own in b's place: it becomes b.
    const auto join = [&](int a, int b, const Rolled& r) {
        const std::vector<double> x = d.m.nodes[static_cast<std::size_t>(b)];
        if (space)
            d.Members(a, x, cut, r.Space());
        else
            d.Members(a, x, cut, r.Plane());
        d.m.nodes.pop_back();
        d.m.elements.back()[1] = b + 1.0;
    };
    for (int level = 1; level <= storeys; ++level)
        for (int k = 0; k <= bz; ++k)
            for (int i = 0; i <= bx; ++i) {
                if (columns++ == bar)
                    join(node(i, k, level - 1), node(i, k, level), {"round 30", 707, 39760, 39760, 30, 30});
                else
                    join(node(i, k, level - 1), node(i, k, level), column);
                if (i < bx)
                    join(node(i, k, level), node(i + 1, k, level), girder);
                if (k < bz)
                    join(node(i, k, level), node(i, k + 1, level), girder);
            }
    // Mechanisms: every foot on rollers in y or in x, or one foot pinned.
    const int held = mechanism ? pick(0, 2) : -1;
    for (int k = 0; k <= bz; ++k)
        for (int i = 0; i <= bx; ++i) {
            std::vector<double> flags(static_cast<std::size_t>(ndln), mechanism ? 0.0 : 1.0);
            if (held == 0 || held == 1)
                flags[held == 0 ? 1 : 0] = 1.0;
            else if (held == 2 && i == 0 && k == 0)
                std::fill(flags.begin(), flags.begin() + (space ? 3 : 2), 1.0);
            else if (pinned)
                flags[2] = 0.0;
            if (held != 2 || (i == 0 && k == 0))
                d.Support(node(i, k, 0), flags);
        }
    for (int level = 1; level <= storeys; ++level) {
        std::vector<double> f(static_cast<std::size_t>(ndln), 0.0);
        f[0] = 1000.0 * between(1, 10);
        d.Load(node(0, 0, level), f);
    }
    return {d.m, {node(bx, bz, storeys), 1}};
}

} // namespace framemodels
