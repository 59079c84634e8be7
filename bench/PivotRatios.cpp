// The pivot ratios behind the solver's rule (core/linear/PivotRule.h), measured on
// both sides of its line: mechanisms (free parts, parts turning about one
// node, trusses missing a bar) and valid models badly conditioned or not (a
// slender truss strip, a plate, the seven examples, the benchmark's
// models), each in the user's numbering and shuffled ones. The data checks
// are off: the solver alone answers (to no user interface: its messages go
// nowhere).
//
// Each model is assembled and solved by the calculation's own system; the
// pivots are then read back from what the elimination left, in the order it
// stored the equations, and the rule is applied to them again, up to the
// first it refuses, which must be where the solver stopped. Per model and
// numbering it prints the verdict, the smallest pivot against its own
// diagonal, how many pivots were under kSmallPivot of it, and the smallest
// of those against its motion: for a refused model, the pivot refused.
//
// The floor of 1e-18, which no ratio is (--floor): a braced truss given an
// E so small that its pivots come near it, and the standing steel frames
// with their forces in ever larger units (times 1e-18 to 1e-23), their
// verdicts per numbering and their least pivots, also as the program's
// units of force and length would give them.
//
//   build/bench/PivotRatios [name filter] [--numberings N] [--pivots]   (half a minute)
//   build/bench/PivotRatios --sweep 300 1000   (random steel frames, FrameSweep.h)
//   build/bench/PivotRatios --floor   (under a second)
//   build/bench/PivotRatios --help
#include "CalcModels.h"
#include "FrameSweep.h"
#include "core/CpuAllowance.h"
#include "core/linear/PivotRule.h"
#include "core/ProfileSystem.h"
#include "core/linear/Workers.h"
#include "elements/FrameModels.h"
#include "elements/GridModels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Rows = std::vector<std::vector<double>>;

Rows Read(const cArray& t, Int32 count)
{
    Rows rows(static_cast<std::size_t>(count));
    for (Int32 i = 1; i <= count; ++i)
        for (Int32 j = 1; j <= t.NbColonnes; ++j)
            rows[static_cast<std::size_t>(i - 1)].push_back(t.Get(i, j));
    return rows;
}

Int32 Write(cArray& t, const Rows& rows)
{
    FillTable(t, rows);
    return static_cast<Int32>(rows.size());
}

// The user tables of a model, their node numbers in their own columns.
struct UserModel {
    Rows nodes, elements, loads, supports;
    Int32 nnel, ndim;

    explicit UserModel(const ElemFin& m)
        : nodes(Read(*m.cCORGu, m.NNTu)), elements(Read(*m.cCONECu, m.NELTu)), loads(Read(*m.cFEXTu, m.NFEXTu)),
          supports(Read(*m.cREACu, m.NREACu)), nnel(m.NNEL), ndim(m.NDIM)
    {
    }
    void Into(ElemFin& m) const
    {
        m.NNTu = Write(*m.cCORGu, nodes);
        m.NELTu = Write(*m.cCONECu, elements);
        m.NFEXTu = Write(*m.cFEXTu, loads);
        m.NREACu = Write(*m.cREACu, supports);
    }
    // Node k numbered to(k) in every table.
    void Renumber(const std::function<double(double)>& to)
    {
        Rows placed(nodes.size());
        for (std::size_t k = 0; k < nodes.size(); ++k)
            placed[static_cast<std::size_t>(to(static_cast<double>(k + 1))) - 1] = nodes[k];
        nodes = std::move(placed);
        for (auto& e : elements)
            for (Int32 i = 0; i < nnel; ++i)
                e[static_cast<std::size_t>(i)] = to(e[static_cast<std::size_t>(i)]);
        for (auto* table : {&loads, &supports})
            for (auto& row : *table)
                row[0] = to(row[0]);
    }
    double Sum(std::size_t k) const { return std::accumulate(nodes[k].begin(), nodes[k].begin() + ndim, 0.0); }
};

// The model's nodes given the numbers of a shuffle (seed 0: as they are);
// a frame's element rows too, in whose order it numbers its calculation nodes.
void Shuffle(ElemFin& m, unsigned seed)
{
    UserModel u(m);
    const std::vector<int> number = gridmodels::Shuffled(static_cast<int>(u.nodes.size()), seed);
    if (IsFrame(m.TypePb) && m.NFREPu == 0) {
        const gridmodels::Numbered row{gridmodels::Shuffled(static_cast<int>(u.elements.size()), seed + 1000)};
        const Rows drawn = u.elements;
        row.Place(u.elements, drawn);
    }
    u.Renumber([&](double k) { return number[static_cast<std::size_t>(k) - 1] + 1.0; });
    u.Into(m);
}

enum class Copy { Free, Hinged };

// A copy of the model's structure and loads, without supports: apart beside
// it, or joined to it at one node (the copy's node of least x + y + z on
// the model's of greatest), about which it turns.
void AddCopy(ElemFin& m, Copy how)
{
    UserModel u(m);
    const std::size_t count = u.nodes.size();
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t(0));
    const auto bySum = [&](std::size_t a, std::size_t b) { return u.Sum(a) < u.Sum(b); };
    const std::size_t low = *std::min_element(order.begin(), order.end(), bySum);
    const std::size_t high = *std::max_element(order.begin(), order.end(), bySum);
    std::vector<double> shift(static_cast<std::size_t>(u.ndim), 0.0);
    for (std::size_t d = 0; d < shift.size(); ++d)
        shift[d] = u.nodes[high][d] - u.nodes[low][d];
    if (how == Copy::Free) {
        std::fill(shift.begin() + 1, shift.end(), 0.0);
        shift[0] *= 1.1;
    }
    const bool shared = how == Copy::Hinged;
    // Copy node k + 1 is number copied[k].
    std::vector<double> copied(count);
    for (std::size_t k = 0, next = count + 1; k < count; ++k)
        copied[k] = shared && k == low ? static_cast<double>(high + 1) : static_cast<double>(next++);
    const auto to = [&](double k) { return copied[static_cast<std::size_t>(k) - 1]; };
    for (std::size_t k = 0; k < count; ++k)
        if (!(shared && k == low)) {
            std::vector<double> node = u.nodes[k];
            for (std::size_t d = 0; d < shift.size(); ++d)
                node[d] += shift[d];
            u.nodes.push_back(node);
        }
    for (std::size_t e = 0, elements = u.elements.size(); e < elements; ++e) {
        std::vector<double> row = u.elements[e];
        for (Int32 i = 0; i < u.nnel; ++i)
            row[static_cast<std::size_t>(i)] = to(row[static_cast<std::size_t>(i)]);
        u.elements.push_back(row);
    }
    for (std::size_t l = 0, loads = u.loads.size(); l < loads; ++l) {
        std::vector<double> row = u.loads[l];
        row[0] = to(row[0]);
        u.loads.push_back(row);
    }
    u.Into(m);
}

// Bars, of the first bar's section, between nodes nearest the given points.
void AddBars(ElemFin& m, const std::vector<std::pair<std::vector<double>, std::vector<double>>>& ends)
{
    UserModel u(m);
    const auto nearest = [&](const std::vector<double>& p) {
        std::size_t best = 0;
        double least = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < u.nodes.size(); ++k) {
            double d = 0.0;
            for (std::size_t c = 0; c < p.size(); ++c)
                d += (u.nodes[k][c] - p[c]) * (u.nodes[k][c] - p[c]);
            if (d < least) {
                least = d;
                best = k;
            }
        }
        return static_cast<double>(best + 1);
    };
    for (const auto& [a, b] : ends) {
        std::vector<double> bar = u.elements.front();
        bar[0] = nearest(a);
        bar[1] = nearest(b);
        u.elements.push_back(bar);
    }
    u.Into(m);
}

void RemoveElement(ElemFin& m, std::size_t row)
{
    UserModel u(m);
    u.elements.erase(u.elements.begin() + static_cast<std::ptrdiff_t>(row));
    u.Into(m);
}

struct Measure {
    Int32 equations = 0;
    bool solved = false, agrees = false, floor = false;  // floor: refused under kPivotFloor
    bool bySolution = false;  // every pivot accepted, the solution refused
    double quotient = std::numeric_limits<double>::infinity();  // the solution's energy over its size
    double leastOfDiagonal = std::numeric_limits<double>::infinity();
    int judged = 0;
    double leastOfMotion = std::numeric_limits<double>::infinity();
    // The pivot refused: its step, its magnitude and that over its diagonal.
    long refusedStep = -1;
    double refusedPivot = 0.0, refusedOfDiagonal = 0.0;
    std::vector<double> leastPivot;  // per degree of freedom (from 0), the least magnitude accepted
};

// Each equation's unknown (from 1): its calculation node and its degree of
// freedom, both from 1.
std::vector<std::pair<Int32, Int32>> Unknowns(const ElemFin& m, Int32 equations)
{
    std::vector<std::pair<Int32, Int32>> unknown(static_cast<std::size_t>(equations) + 1);
    for (Int32 q = 1; q <= m.cIVK->NbLignes; ++q) {
        const auto e = static_cast<Int32>(m.cIVK->Get(q, 1));
        if (e >= 1 && e <= equations)
            unknown[static_cast<std::size_t>(e)] = {(q - 1) / m.NDLN + 1, (q - 1) % m.NDLN + 1};
    }
    return unknown;
}

// An unknown as "(x, y) dof d": its node's place.
std::string Named(const ElemFin& m, std::pair<Int32, Int32> unknown)
{
    std::string place;
    for (Int32 c = 1; c <= m.NDIM; ++c) {
        char x[32];
        std::snprintf(x, sizeof x, "%s%g", c > 1 ? ", " : "(", m.cCORG->Get(unknown.first, c));
        place += x;
    }
    return place + ") dof " + std::to_string(unknown.second);
}

// The system assembled and solved as CalculSysteme does, then the rule
// applied again to the pivots the elimination left, in its order; with
// `list`, each pivot printed up to the one refused.
Measure Measured(ElemFin& m, bool list)
{
    Measure r;
    m.PrefVerifData = 0;
    if (!m.DimMatCalcul())
        return r;
    m.ConstIVK();
    m.ConstRaid();
    m.ConstForce();
    ProfileSystem& K = *ProfileSystem::Of(m.cVKG.get());
    const Int32 n = K.NbLignes;
    r.equations = n;
    const auto at = [](elimination::Index i) { return static_cast<std::size_t>(i); };
    // The equation (from 1) at each place, and the last place its row holds.
    std::vector<Int32> equation(at(n));
    for (Int32 i = 1; i <= n; ++i)
        equation[at(K.Place(i))] = i;
    std::vector<elimination::Index> last(at(n));
    for (elimination::Index p = 0; p < n; ++p) {
        elimination::Index lo = p, hi = n - 1;
        while (lo < hi) {
            const elimination::Index mid = (lo + hi + 1) / 2;
            if (K.Holds(equation[at(p)], equation[at(mid)]))
                lo = mid;
            else
                hi = mid - 1;
        }
        last[at(p)] = lo;
    }
    const auto U = [&](elimination::Index i, elimination::Index j) { return K.Get(equation[at(i)], equation[at(j)]); };
    std::vector<double> diagonal(at(n)), w(at(n)), force(at(n));
    for (elimination::Index p = 0; p < n; ++p) {
        diagonal[at(p)] = std::fabs(U(p, p));
        force[at(p)] = K.Get(equation[at(p)], n + 1);
    }
    matrice x;
    x.imatrice(n, 1);
    r.solved = K.Resolution(x);
    if (r.solved) {
        double energy = 0.0, size = 0.0;
        for (elimination::Index p = 0; p < n; ++p) {
            const double xp = x.Get(equation[at(p)], 1);
            energy += force[at(p)] * xp;
            size += diagonal[at(p)] * xp * xp;
        }
        r.quotient = energy / size;
    }

    elimination::Index k = 0;
    const elimination::EliminatedRows rows{[&](elimination::Index i, const double* v) {
                                               double s = 0.0;
                                               for (elimination::Index j = i + 1; j <= std::min(k, last[at(i)]); ++j)
                                                   s = s + U(i, j) * v[j];
                                               return s;
                                           },
                                           [&](elimination::Index i) { return U(i, i); }};
    const std::vector<std::pair<Int32, Int32>> unknown = Unknowns(m, n);
    r.leastPivot.assign(static_cast<std::size_t>(m.NDLN), std::numeric_limits<double>::infinity());
    if (list)
        std::printf("  %6s  %-34s %10s %10s %14s %12s\n", "step", "unknown", "diagonal", "pivot", "pivot/diagonal",
                    "pivot/motion");
    bool refused = false;
    for (; k < n && !refused; ++k) {
        const double pivot = U(k, k), size = std::fabs(pivot);
        char ofMotion[32] = "-";
        if (size < elimination::kPivotFloor) {
            r.floor = refused = true;
            std::snprintf(ofMotion, sizeof ofMotion, "floor");
        } else {
            r.leastOfDiagonal = std::min(r.leastOfDiagonal, size / diagonal[at(k)]);
            if (size <= elimination::kSmallPivot * diagonal[at(k)]) {
                ++r.judged;
                const double motion = elimination::MotionSize(k, diagonal.data(), w.data(), rows,
                                                              std::numeric_limits<double>::infinity());
                r.leastOfMotion = std::min(r.leastOfMotion, size / motion);
                std::snprintf(ofMotion, sizeof ofMotion, "%.2e", size / motion);
            }
            refused = !elimination::PivotAccepted(pivot, k, diagonal.data(), w.data(), rows);
        }
        const std::pair<Int32, Int32> of = unknown[at(equation[at(k)])];
        if (refused) {
            r.refusedStep = static_cast<long>(k);
            r.refusedPivot = size;
            r.refusedOfDiagonal = size / diagonal[at(k)];
        } else {
            double& least = r.leastPivot[static_cast<std::size_t>(of.second - 1)];
            least = std::min(least, size);
        }
        if (list)
            std::printf("  %6ld  %-34s %10.3e %10.3e %14.2e %12s%s\n", static_cast<long>(k), Named(m, of).c_str(),
                        diagonal[at(k)], pivot, size / diagonal[at(k)], ofMotion, refused ? "  refused" : "");
        if (r.floor)
            break;
    }
    r.bySolution = !refused && !r.solved;
    r.agrees = refused != r.solved || r.bySolution;
    if (r.bySolution) {
        // The solution refused, back substituted from what the elimination
        // left: its energy over its size.
        std::vector<double> y(at(n));
        double energy = 0.0, size = 0.0;
        for (elimination::Index i = n - 1; i >= 0; --i) {
            double sum = 0.0;
            for (elimination::Index j = i + 1; j <= last[at(i)]; ++j)
                sum = sum + U(i, j) * y[at(j)];
            y[at(i)] = (K.Get(equation[at(i)], n + 1) - sum) / U(i, i);
        }
        for (elimination::Index p = 0; p < n; ++p) {
            energy += force[at(p)] * y[at(p)];
            size += diagonal[at(p)] * y[at(p)] * y[at(p)];
        }
        r.quotient = energy / size;
    }
    return r;
}

// Which side of the line a model belongs on; at the edge of double
// precision either verdict may stand, the same in every numbering.
enum class Side { Mechanism, Valid, Edge };

struct Model {
    std::string name;
    std::function<ElemFinRef()> make;
    Side side;
    // In numbering seed; by default make's model shuffled.
    std::function<ElemFinRef(unsigned)> numbered = nullptr;
};

ElemFinRef Grid(const gridmodels::Model& d)
{
    Module1::PrefUniteF = std::string("N");
    Module1::PrefUniteLg = std::string("mm");
    return gridmodels::Made(d);
}

ElemFinRef Example(Int32 type)
{
    ElemFinRef m = NewModel(type);
    m->iElemFin();
    return m;
}

template <class Make, class Edit>
std::function<ElemFinRef()> Edited(Make make, Edit edit)
{
    return [=] {
        ElemFinRef m = make();
        edit(*m);
        return m;
    };
}

// A copy of the model made by make, apart or joined at one node.
std::function<ElemFinRef()> WithCopy(std::function<ElemFinRef()> make, Copy how)
{
    return Edited(std::move(make), [how](ElemFin& m) { AddCopy(m, how); });
}

// The model with its forces in a unit of 1 / factor N: E, G, specific
// gravities (the weight) and loads times factor.
gridmodels::Model ForcesTimes(gridmodels::Model m, double factor)
{
    for (auto& e : m.elements) {
        e[2] *= factor;
        e[3] *= m.type == TypeCode::Frame3D ? factor : 1.0;
        e.back() *= factor;
    }
    for (auto* table : {&m.loads, &m.distributed})
        for (auto& row : *table)
            for (std::size_t c = 1; c < row.size(); ++c)
                row[c] *= factor;
    return m;
}

// A steel frame (FrameModels.h) in that unit and numbering, its forces in N
// or those times a factor (a frame numbers its calculation nodes by its
// element rows: they are shuffled too).
std::function<ElemFinRef(unsigned)> Steel(std::function<framemodels::Frame()> make, framemodels::Unit u,
                                          double forces = 1.0)
{
    return [=](unsigned seed) {
        Module1::PrefUniteF = std::string("N");
        Module1::PrefUniteLg = framemodels::LengthName(u);
        const gridmodels::Model given = framemodels::InUnit(ForcesTimes(make().model, forces), u);
        return gridmodels::Made(framemodels::Renumbered(given, seed));
    };
}

using SteelFrame = std::tuple<std::string, std::function<framemodels::Frame()>, Side>;

// The steel frames: the standing ones, the slender cantilevers from the size
// where they lie at the edge of double precision, and the mechanisms.
std::vector<SteelFrame> SteelFrames()
{
    using namespace framemodels;
    const auto cantilever = [](int members, bool weight) { return [=] { return Cantilever(members, weight); }; };
    return {
        {"cantilever of 10 members, weight", cantilever(10, true), Side::Valid},
        {"cantilever of 20 members, weight", cantilever(20, true), Side::Valid},
        {"cantilever of 100 members, weight", cantilever(100, true), Side::Valid},
        {"cantilever of 150 members", cantilever(150, false), Side::Valid},
        {"cantilever of 300 members, weight", cantilever(300, true), Side::Edge},
        {"cantilever of 1,000 members", cantilever(1000, false), Side::Valid},
        {"cantilever of 1,000 members, weight", cantilever(1000, true), Side::Edge},
        {"cantilever of 3,000 members", cantilever(3000, false), Side::Edge},
        {"girder held by a slender column", SwayGirder, Side::Valid},
        {"gallows", Gallows, Side::Valid},
        {"portal clamped at one foot", OneFootPortal, Side::Valid},
        {"3-D bracket", SpaceBracket, Side::Valid},
        {"portal on two rollers", PortalOnRollers, Side::Mechanism},
        {"portal 4 km wide on two rollers", LongPortalOnRollers, Side::Mechanism},
        {"4 km portal on rollers, loaded down", LongPortalLoadedDown, Side::Mechanism},
        {"3-D bracket on rollers", SpaceBracketOnRollers, Side::Mechanism},
        {"truss node between collinear bars", CollinearBars, Side::Mechanism},
        {"flat 3-D net loaded across", FlatNet, Side::Mechanism}};
}

// The steel frames in millimetres and in metres.
void AddSteel(std::vector<Model>& v)
{
    using namespace framemodels;
    for (const auto& [name, make, side] : SteelFrames())
        for (const Unit u : {Unit::mm, Unit::m})
            v.push_back({"steel " + name + ", " + LengthName(u), nullptr, side, Steel(make, u)});
}

std::vector<Model> Models()
{
    using gridmodels::Beside;
    using namespace calcmodels;
    std::vector<Model> v;
    for (const auto& [kind, type] : {std::pair{"stress", TypeCode::PlaneStress}, {"strain", TypeCode::PlaneStrain}})
        for (const auto& [size, nx, ny] : {std::tuple{"25k", 88, 70}, {"50k", 124, 100}})
            for (const auto& [joint, beside] : {std::pair{"free copy", Beside::Free}, {"hinged copy", Beside::Hinged}})
                v.push_back({std::string("plane ") + kind + ", " + joint + ", " + size,
                             [type = type, nx = nx, ny = ny, beside = beside] {
                                 return Grid(gridmodels::PlanePair(type, nx, ny, beside, 0));
                             },
                             Side::Mechanism});
    // Two braced grids side by side, the right one held by three bars, or
    // two: it slides.
    const auto pair = [](int bars) {
        return Edited([] { return Grid(gridmodels::TrussGrid(TypeCode::Truss2D, 88, 70, 0)); },
                      [bars](ElemFin& m) {
                          AddCopy(m, Copy::Free);
                          const double x0 = 88000.0, x1 = 1.1 * 88000.0, y = 70 * 800.0;
                          std::vector<std::pair<std::vector<double>, std::vector<double>>> ends = {
                              {{x0, 0}, {x1, 0}}, {{x0, y}, {x1, y}}, {{x0, 0}, {x1, y}}};
                          ends.resize(static_cast<std::size_t>(bars));
                          AddBars(m, ends);
                      });
    };
    const auto strip = [](int bays) { return [bays] { return Grid(gridmodels::Strip(bays, 0)); }; };
    v.push_back({"truss 2-D, pair held by two bars, 25k", pair(2), Side::Mechanism});
    // Its 500th bay's diagonal (Strip's bars go post, chords, diagonal).
    v.push_back({"truss 2-D, strip less a diagonal, 4k",
                 Edited(strip(1000), [](ElemFin& m) { RemoveElement(m, 4 * 500 + 3); }), Side::Mechanism});
    for (int bays : {500, 1000})
        v.push_back({"truss 2-D, strip of " + std::to_string(bays) + " bays, hinged copy",
                     WithCopy(strip(bays), Copy::Hinged), Side::Mechanism});
    const auto copied = [&](const char* name, std::function<ElemFinRef()> make, Copy how) {
        v.push_back({name, WithCopy(std::move(make), how), Side::Mechanism});
    };
    copied("truss 3-D, free copy, 23k", [] { return TrussLattice(20, 10); }, Copy::Free);
    copied("truss 3-D, hinged copy, 23k", [] { return TrussLattice(20, 10); }, Copy::Hinged);
    copied("plate, free copy, 24k", [] { return PlateMesh(64); }, Copy::Free);
    copied("frame 2-D, free copy, 24k", [] { return FrameGrid(64); }, Copy::Free);
    copied("frame 2-D, free copy, 48k", [] { return FrameGrid(90); }, Copy::Free);
    copied("frame 3-D, free copy, 16k", [] { return StoreyFrame(10, 10, 13); }, Copy::Free);
    copied("frame 3-D, free copy, 31k", [] { return StoreyFrame(20, 20, 6); }, Copy::Free);
    copied("frame 3-D, free copy, 49k", [] { return StoreyFrame(10, 20, 20); }, Copy::Free);
    AddSteel(v);

    v.push_back({"truss 2-D, strip of 1,000 bays", strip(1000), Side::Valid});
    v.push_back({"truss 2-D, strip of 3,000 bays", strip(3000), Side::Edge});
    v.push_back({"truss 2-D, strip of 4,000 bays", strip(4000), Side::Edge});
    v.push_back({"truss 2-D, pair held by three bars, 25k", pair(3), Side::Valid});
    v.push_back({"plate, 24k", [] { return Grid(gridmodels::PlateGrid(89, 89, 0)); }, Side::Valid});
    for (Int32 type : {TypeCode::Truss2D, TypeCode::Truss3D, TypeCode::Frame2D, TypeCode::Frame3D,
                       TypeCode::PlaneStress, TypeCode::PlaneStrain, TypeCode::Plate})
        v.push_back({"example " + std::to_string(type), [=] { return Example(type); }, Side::Valid});
    v.push_back({"calc/plane/8k", [] { return PlaneMesh(63); }, Side::Valid});
    v.push_back({"calc/plane/24k", [] { return PlaneMesh(110); }, Side::Valid});
    v.push_back({"calc/plate/8k", [] { return PlateMesh(52); }, Side::Valid});
    v.push_back({"calc/plate/24k", [] { return PlateMesh(90); }, Side::Valid});
    v.push_back({"calc/frame2d/8k", [] { return FrameGrid(52); }, Side::Valid});
    v.push_back({"calc/frame2d/24k", [] { return FrameGrid(90); }, Side::Valid});
    v.push_back({"calc/frame3d/8k", [] { return StoreyFrame(10, 10, 13); }, Side::Valid});
    v.push_back({"calc/frame3d/24k", [] { return StoreyFrame(10, 20, 20); }, Side::Valid});
    v.push_back({"calc/truss3d/8k", [] { return TrussLattice(20, 8); }, Side::Valid});
    v.push_back({"calc/truss3d/24k", [] { return TrussLattice(20, 20); }, Side::Valid});
    v.push_back({"calc/strip/600x20", [] { return PlaneMesh(600, 20); }, Side::Valid});
    v.push_back({"calc/mesh/99x100", [] { return PlaneMesh(99, 100); }, Side::Valid});
    v.push_back({"calc/frame3d/6x6x110", [] { return StoreyFrame(6, 6, 110); }, Side::Valid});
    return v;
}

// ---- The floor ----
// kPivotFloor is no ratio: it reads a pivot in the units given. Shown on a
// braced truss given a tiny E, and on the standing steel frames with their
// forces in ever larger units (their pivot ratios stay as they are).

// C computed, F refused at the floor, R refused otherwise; ? the rule read
// back disagrees with the solver.
char Verdict(const Measure& r) { return !r.agrees ? '?' : r.solved ? 'C' : r.floor ? 'F' : 'R'; }

// The least pivot a structure left in the program's units: its least
// translation pivot in N/mm and rotation pivot in N mm, given in force unit
// f and length unit l (the calculation's own coefficients, per m and in N).
struct LeastPivot {
    double translation = std::numeric_limits<double>::infinity(), rotation = translation;
    double In(const ElemFin& m, const std::string& f, const std::string& l, bool& isRotation) const
    {
        Module1::PrefUniteF = f;
        Module1::PrefUniteLg = l;
        const double newtons = m.CoefUniteForce(), millimetres = 1000.0 / m.CoefUniteLong();
        const double t = translation * millimetres / newtons, r = rotation / (millimetres * newtons);
        isRotation = r < t;
        return std::min(t, r);
    }
};

int FloorStudy(unsigned numberings)
{
    std::printf("The floor: a pivot under %.0e is refused whatever its diagonal, in the units given. Per numbering\n"
                "(0 the user's, then shuffled) C computed, F refused at the floor, R refused otherwise (?: the\n"
                "rule read back disagrees with the solver).\n\n",
                elimination::kPivotFloor);
    std::printf("Braced 2-D truss of 4 x 4 bays, E = 1e-17 N/mm2, in N and mm; pivots in N/mm:\n"
                "%9s %9s %7s %5s %14s %9s %15s %9s\n", "numbering", "equations", "verdict", "step",
                "pivot refused", "/diagonal", "least accepted", "/diagonal");
    for (unsigned seed = 0; seed < numberings; ++seed) {
        gridmodels::Model d = gridmodels::TrussGrid(TypeCode::Truss2D, 4, 4, 0);
        for (auto& e : d.elements)
            e[2] = 1e-17;
        ElemFinRef m = Grid(d);
        Shuffle(*m, seed);
        const Measure r = Measured(*m, false);
        char refused[64] = "    -";
        if (r.refusedStep >= 0)
            std::snprintf(refused, sizeof refused, "%5ld %14.2e %9.2f", r.refusedStep, r.refusedPivot,
                          r.refusedOfDiagonal);
        std::printf("%9u %9d %7c %-30s %15.2e %9.2f\n", seed, r.equations, Verdict(r), refused,
                    *std::min_element(r.leastPivot.begin(), r.leastPivot.end()), r.leastOfDiagonal);
    }

    std::printf("\nStanding steel frames, E, G, weights and loads times a factor (forces in a unit of 1/factor N),\n"
                "verdicts per factor; their least pivot (factor 1, over the numberings) in N, of a translation\n"
                "per length unit and of a rotation times it:\n");
    const std::vector<double> factors = {1.0, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22, 1e-23};
    const int width = std::max(5, static_cast<int>(numberings));
    std::printf("%-36s %-4s %11s %11s", "frame", "unit", "translation", "rotation");
    for (double f : factors)
        std::printf(" %*.0e", width, f);
    std::printf("\n");
    LeastPivot least;  // in mm
    std::string leastName[2];  // of the least translation and rotation pivots
    ElemFinRef any;  // to read the unit coefficients
    for (const auto& [name, make, side] : SteelFrames()) {
        if (side != Side::Valid)
            continue;
        for (const framemodels::Unit u : {framemodels::Unit::mm, framemodels::Unit::m}) {
            LeastPivot pivot;
            std::string verdicts;
            for (double factor : factors) {
                verdicts += std::string(static_cast<std::size_t>(width + 1 - static_cast<int>(numberings)), ' ');
                for (unsigned seed = 0; seed < numberings; ++seed) {
                    ElemFinRef m = Steel(make, u, factor)(seed);
                    const Measure r = Measured(*m, false);
                    verdicts += Verdict(r);
                    // A frame's first NDIM degrees of freedom are its translations.
                    for (std::size_t dof = 0; factor == 1.0 && dof < r.leastPivot.size(); ++dof) {
                        double& to = static_cast<Int32>(dof) < m->NDIM ? pivot.translation : pivot.rotation;
                        to = std::min(to, r.leastPivot[dof]);
                    }
                    any = m;
                }
            }
            std::printf("%-36s %-4s %11.3g %11.3g%s\n", name.c_str(), framemodels::LengthName(u).c_str(),
                        pivot.translation, pivot.rotation, verdicts.c_str());
            std::fflush(stdout);
            if (u == framemodels::Unit::mm && pivot.translation < least.translation)
                least.translation = pivot.translation, leastName[0] = name;
            if (u == framemodels::Unit::mm && pivot.rotation < least.rotation)
                least.rotation = pivot.rotation, leastName[1] = name;
        }
    }
    const auto decades = [](double pivot) { return std::log10(pivot / elimination::kPivotFloor); };
    std::printf("\nleast pivots in N and mm: of a translation %.3g N/mm (%s), %.2f decades over the floor;\n"
                "of a rotation %.3g N mm (%s)\n",
                least.translation, leastName[0].c_str(), decades(least.translation), least.rotation,
                leastName[1].c_str());
    // The program's units; the least pivot is the least of its units' forces
    // over length for a translation, times length for a rotation.
    double worst = std::numeric_limits<double>::infinity();
    std::string worstUnit;
    bool rotation = false;
    for (const char* f : {"N", "Kg", "ton", "lbf"})
        for (const char* l : {"mm", "cm", "dm", "m", "in", "ft", "yd"}) {
            bool isRotation = false;
            const double p = least.In(*any, f, l, isRotation);
            if (p < worst) {
                worst = p;
                rotation = isRotation;
                worstUnit = std::string(f) + (isRotation ? " " : "/") + l;
            }
        }
    std::printf("least of them in the program's units: %.2e %s (%s), %.2f decades over the floor\n", worst,
                worstUnit.c_str(), leastName[rotation ? 1 : 0].c_str(), decades(worst));
    return 0;
}

void PrintUsage(std::FILE* to)
{
    std::fprintf(to, "usage: PivotRatios [NAME] [--numberings N] [--pivots]   the table, half a minute\n"
                     "       PivotRatios --sweep S M                           random steel frames\n"
                     "       PivotRatios --floor [--numberings N]              the floor of 1e-18\n"
                     "  NAME            only the models whose name holds it, as \"steel\" or \"4 km\"\n"
                     "  --numberings N  the user's numbering, then N - 1 shuffled ones (4)\n"
                     "  --pivots        every pivot of each numbering (its unknown, diagonal, pivot,\n"
                     "                  over its diagonal, over its motion when judged) before the row\n"
                     "  --sweep S M     S standing frames and M mechanisms drawn at random\n"
                     "  --floor         a braced truss given a tiny E, and the standing steel frames\n"
                     "                  with their forces times 1e-18 to 1e-23: verdicts, least pivots\n"
                     "  -h, --help      this text\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::string filter;
    unsigned numberings = 4;
    unsigned standing = 0, mechanisms = 0;
    bool pivots = false, floor = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage(stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--numberings") == 0 && i + 1 < argc)
            numberings = static_cast<unsigned>(std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--pivots") == 0)
            pivots = true;
        else if (std::strcmp(argv[i], "--floor") == 0)
            floor = true;
        else if (std::strcmp(argv[i], "--sweep") == 0 && i + 2 < argc) {
            standing = static_cast<unsigned>(std::atoi(argv[++i]));
            mechanisms = static_cast<unsigned>(std::atoi(argv[++i]));
        } else if (argv[i][0] == '-') {
            // an option mistyped would filter every model out
            PrintUsage(stderr);
            return 2;
        } else
            filter = argv[i];
    }
    workers::SetMachineThreads(AllowedThreads());
    workers::Team::Shared().Ready(workers::SolverThreads());
    if (standing + mechanisms > 0)
        return framesweep::Run([](ElemFin& m) { return Measured(m, false); }, standing, mechanisms);
    Module1::PrefUniteF = std::string("N");
    Module1::PrefUniteLg = std::string("mm");
    if (floor)
        return FloorStudy(numberings);
    std::printf("The line: pivot/motion %.0e, for a pivot under %.0e of its diagonal. Numbering 0 is the\n"
                "user's, then shuffled; per numbering R refused, C computed, and the smallest pivot/motion (for R,\n"
                "the pivot refused; - none under %.0e of its diagonal; floor: a pivot under 1e-18; x: the solution\n"
                "refused); pivot/diagonal, the smallest of all; the least energy/size of a solution computed.\n\n",
                elimination::kMechanismRatio, elimination::kSmallPivot, elimination::kSmallPivot);
    std::printf("%-46s %9s  %-8s %14s  %-44s %9s\n", "model", "equations", "verdicts", "pivot/diagonal", "pivot/motion",
                "x's energy/size");
    double worstMechanism = 0.0, leastValid = std::numeric_limits<double>::infinity();
    double leastQuotient = std::numeric_limits<double>::infinity();
    double passedPivots = 0.0;  // of a mechanism whose pivots all passed, its solution refused
    double refusedQuotient = 0.0;  // the largest energy/size of such a solution
    std::string worstName, leastName, quotientName;
    std::string computedMechanisms;  // "name (numberings)", each
    for (const Model& model : Models()) {
        if (!filter.empty() && model.name.find(filter) == std::string::npos)
            continue;
        std::string verdicts, motions, faults, computedIn;
        double quotient = std::numeric_limits<double>::infinity();
        Int32 equations = 0;
        double leastOfDiagonal = std::numeric_limits<double>::infinity();
        for (unsigned seed = 0; seed < numberings; ++seed) {
            Module1::PrefUniteLg = std::string("mm");
            ElemFinRef m = model.numbered ? model.numbered(seed) : model.make();
            if (!model.numbered)
                Shuffle(*m, seed);
            if (pivots)
                std::printf("%s, numbering %u:\n", model.name.c_str(), seed);
            const Measure r = Measured(*m, pivots);
            equations = r.equations;
            if (r.solved)
                quotient = std::min(quotient, r.quotient);
            leastOfDiagonal = std::min(leastOfDiagonal, r.leastOfDiagonal);
            verdicts += r.solved ? 'C' : 'R';
            char motion[32] = "-";
            if (r.floor)
                std::snprintf(motion, sizeof motion, "floor");
            else if (r.bySolution)
                std::snprintf(motion, sizeof motion, "x %.1e", r.quotient);
            else if (r.judged > 0)
                std::snprintf(motion, sizeof motion, "%.2e", r.leastOfMotion);
            motions += std::string(motions.empty() ? "" : " ") + motion;
            if (!r.agrees)
                faults = "  (the rule read back disagrees with the solver)";
            else if ((model.side == Side::Mechanism) == r.solved && model.side != Side::Edge)
                faults = "  (on the wrong side)";
            if (r.solved && model.side == Side::Mechanism)
                computedIn += (computedIn.empty() ? "" : " ") + std::to_string(seed);
            if (r.bySolution && model.side == Side::Mechanism) {
                passedPivots = std::max(passedPivots, r.judged > 0 ? r.leastOfMotion : 0.0);
                refusedQuotient = std::max(refusedQuotient, r.quotient);
            }
            if (!r.solved && r.judged > 0 && !r.floor && !r.bySolution && model.side == Side::Mechanism &&
                r.leastOfMotion > worstMechanism) {
                worstMechanism = r.leastOfMotion;
                worstName = model.name;
            }
            if (r.judged > 0 && model.side == Side::Valid && r.leastOfMotion < leastValid) {
                leastValid = r.leastOfMotion;
                leastName = model.name;
            }
            if (r.solved && model.side == Side::Valid && r.quotient < leastQuotient) {
                leastQuotient = r.quotient;
                quotientName = model.name;
            }
        }
        char q[32] = "-";
        if (std::isfinite(quotient))
            std::snprintf(q, sizeof q, "%.2e", quotient);
        if (!computedIn.empty())
            computedMechanisms += "\n  " + model.name + " (numberings " + computedIn + ")";
        std::printf("%-46s %9d  %-8s %14.2e  %-44s %9s%s\n", model.name.c_str(), equations, verdicts.c_str(),
                    leastOfDiagonal, motions.c_str(), q, faults.c_str());
        std::fflush(stdout);
    }
    // A mechanism is refused at its first pivot under the line; under a
    // lower line it would be at a later one, which this run does not see.
    if (worstMechanism > 0.0)
        std::printf("\nlargest pivot/motion of a pivot refused: %.2e (%s)\n", worstMechanism, worstName.c_str());
    if (!computedMechanisms.empty())
        std::printf("mechanisms computed:%s\n", computedMechanisms.c_str());
    if (passedPivots > 0.0)
        std::printf("a mechanism refused by its solution, every pivot passed, the smallest at pivot/motion %.2e;\n"
                    "the largest energy/size of such a solution %.2e\n",
                    passedPivots, refusedQuotient);
    if (std::isfinite(leastQuotient))
        std::printf("smallest energy/size of a solution computed: %.2e (%s), %.2f decades over the line\n",
                    leastQuotient, quotientName.c_str(), std::log10(leastQuotient / elimination::kMechanismRatio));
    if (std::isfinite(leastValid))
        std::printf("smallest pivot/motion of a model computed: %.2e (%s), %.2f decades over the line\n", leastValid,
                    leastName.c_str(), std::log10(leastValid / elimination::kMechanismRatio));
    return 0;
}
