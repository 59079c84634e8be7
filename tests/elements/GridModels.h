#pragma once
// Models on grids for the element tests and the pivot measurements (bench/
// PivotRatios.cpp): user tables whose nodes a numbering scatters, made into
// models of their kind.
#include "core/Codes.h"
#include "core/TableBuild.h"
#include "elements/ModelFactory.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

namespace gridmodels {

using Rows = std::vector<std::vector<double>>;

struct Model {
    Int32 type;
    Rows nodes, elements, loads, supports, distributed;
    double gravity = 0.0;
};

// Node v of a grid generator gets user number number[v] + 1; seed 0 keeps
// the generator's order.
inline std::vector<int> Shuffled(int count, unsigned seed)
{
    std::vector<int> number(static_cast<std::size_t>(count));
    std::iota(number.begin(), number.end(), 0);
    if (seed != 0)
        std::shuffle(number.begin(), number.end(), std::mt19937(seed));
    return number;
}

// Adds nodes in the generator's order at the rows the numbering gives them.
struct Numbered {
    std::vector<int> number;
    double operator()(int v) const { return number[static_cast<std::size_t>(v)] + 1.0; }
    void Place(Rows& nodes, const std::vector<std::vector<double>>& coords) const
    {
        nodes.assign(coords.size(), {});
        for (std::size_t v = 0; v < coords.size(); ++v)
            nodes[static_cast<std::size_t>(number[v])] = coords[v];
    }
};

// Triangles (plane) on an nx x ny grid, fixed along x = 0, loaded at x = max.
inline Model PlaneGrid(Int32 type, int nx, int ny, unsigned seed)
{
    Model m{type, {}, {}, {}, {}, {}};
    const auto at = [&](int i, int j) { return i + (nx + 1) * j; };
    const Numbered n{Shuffled((nx + 1) * (ny + 1), seed)};
    Rows coords;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            coords.push_back({100.0 * i, 80.0 * j});
    n.Place(m.nodes, coords);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            m.elements.push_back({n(at(i, j)), n(at(i + 1, j)), n(at(i + 1, j + 1))});
            m.elements.push_back({n(at(i, j)), n(at(i + 1, j + 1)), n(at(i, j + 1))});
        }
    for (int j = 0; j <= ny; ++j) {
        m.supports.push_back({n(at(0, j)), 1, 1});
        m.loads.push_back({n(at(nx, j)), 100.0 + j, -50.0 * j});
    }
    m.gravity = 1.0;
    return m;
}

inline Model PlateGrid(int nx, int ny, unsigned seed)
{
    Model m{TypeCode::Plate, {}, {}, {}, {}, {}};
    const auto at = [&](int i, int j) { return i + (nx + 1) * j; };
    const Numbered n{Shuffled((nx + 1) * (ny + 1), seed)};
    Rows coords;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            coords.push_back({100.0 * i, 100.0 * j, 0.0});
    n.Place(m.nodes, coords);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            m.elements.push_back({n(at(i, j)), n(at(i, j + 1)), n(at(i + 1, j)), n(at(i + 1, j + 1))});
    for (int j = 0; j <= ny; ++j) {
        m.supports.push_back({n(at(0, j)), 1, 1, 1});
        m.loads.push_back({n(at(nx, j)), 10.0 * j, 0.0, -100.0});
    }
    m.gravity = 1.0;
    return m;
}

// A plane truss of nx panels, ny high, with diagonals; or a space lattice.
inline Model TrussGrid(Int32 type, int nx, int ny, unsigned seed)
{
    const bool space = type == TypeCode::Truss3D;
    const int nz = space ? 2 : 1;
    Model m{type, {}, {}, {}, {}, {}};
    const auto at = [&](int i, int j, int k) { return i + (nx + 1) * (j + (ny + 1) * k); };
    const Numbered n{Shuffled((nx + 1) * (ny + 1) * nz, seed)};
    Rows coords;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                coords.push_back(space ? std::vector<double>{1000.0 * i, 800.0 * j, 900.0 * k}
                                       : std::vector<double>{1000.0 * i, 800.0 * j});
    n.Place(m.nodes, coords);
    const auto bar = [&](int a, int b) { m.elements.push_back({n(a), n(b), 210000, 400 + 10.0 * a, 7.85}); };
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                if (i < nx)
                    bar(at(i, j, k), at(i + 1, j, k));
                if (j < ny)
                    bar(at(i, j, k), at(i, j + 1, k));
                if (i < nx && j < ny) {
                    bar(at(i, j, k), at(i + 1, j + 1, k));
                    bar(at(i + 1, j, k), at(i, j + 1, k));
                }
                if (k + 1 < nz) {
                    bar(at(i, j, k), at(i, j, k + 1));
                    if (i < nx)
                        bar(at(i, j, k), at(i + 1, j, k + 1));
                    if (j < ny)
                        bar(at(i, j, k), at(i, j + 1, k + 1));
                }
            }
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j <= ny; ++j) {
            m.supports.push_back(space ? std::vector<double>{n(at(0, j, k)), 1, 1, 1}
                                       : std::vector<double>{n(at(0, j, k)), 1, 1});
            m.loads.push_back(space ? std::vector<double>{n(at(nx, j, k)), 500.0, 200.0 * j, -1000.0}
                                    : std::vector<double>{n(at(nx, j, k)), 500.0, -1000.0 - j});
        }
    m.gravity = 1.0;
    return m;
}

// Frames of nx x ny nodes (and two planes of them in space), bottom fixed,
// distributed loads on some beams and self-weight on: every beam refined.
inline Model FrameGrid(Int32 type, int nx, int ny, unsigned seed)
{
    const bool space = type == TypeCode::Frame3D;
    const int nz = space ? 2 : 1;
    Model m{type, {}, {}, {}, {}, {}};
    const auto at = [&](int i, int j, int k) { return i + nx * (j + ny * k); };
    const Numbered n{Shuffled(nx * ny * nz, seed)};
    Rows coords;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                coords.push_back(space ? std::vector<double>{4000.0 * i, 3000.0 * j, 5000.0 * k}
                                       : std::vector<double>{4000.0 * i, 3000.0 * j});
    n.Place(m.nodes, coords);
    const auto beam = [&](int a, int b) {
        m.elements.push_back(space ? std::vector<double>{n(a), n(b), 210000, 81000, 5000, 8e7, 3e7, 150, 50, 50, 7.85}
                                   : std::vector<double>{n(a), n(b), 210000, 5000, 8e7, 150, 7.85});
    };
    // Across the girders only: a load along a beam can make the axial
    // stresses at its two ends equal and opposite, and which of the two the
    // table shows then turns on the last bit.
    const auto girder = [&](int a, int b) {
        beam(a, b);
        const double e = static_cast<double>(m.elements.size());
        if (static_cast<int>(e) % 2 == 0)
            m.distributed.push_back(space ? std::vector<double>{e, 0.0, -20.0, 3.0} : std::vector<double>{e, 0.0, -20.0});
    };
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                if (i + 1 < nx)
                    girder(at(i, j, k), at(i + 1, j, k));
                if (j + 1 < ny)
                    beam(at(i, j, k), at(i, j + 1, k));
                if (k + 1 < nz)
                    beam(at(i, j, k), at(i, j, k + 1));
            }
    for (int k = 0; k < nz; ++k)
        for (int i = 0; i < nx; ++i) {
            m.supports.push_back(space ? std::vector<double>{n(at(i, 0, k)), 1, 1, 1, 1, 1, 1}
                                       : std::vector<double>{n(at(i, 0, k)), 1, 1, 1});
            m.loads.push_back(space ? std::vector<double>{n(at(i, ny - 1, k)), 1000, -500, 200, 0, 0, 0}
                                    : std::vector<double>{n(at(i, ny - 1, k)), 1000, -500, 0});
        }
    m.gravity = 1.0;
    return m;
}

inline ElemFinRef Made(const Model& d)
{
    ElemFinRef m = NewModel(d.type);
    m->iElemFin();
    const auto fill = [](cArray& t, const Rows& rows) {
        FillTable(t, rows);
        return t.NbLignes;
    };
    m->NNTu = fill(*m->cCORGu, d.nodes);
    m->NELTu = fill(*m->cCONECu, d.elements);
    m->NFEXTu = fill(*m->cFEXTu, d.loads);
    m->NREACu = fill(*m->cREACu, d.supports);
    if (!d.distributed.empty())
        m->NFREPu = fill(*m->cFREPu, d.distributed);
    m->Pesanteur = d.gravity;
    return m;
}

enum class Beside { Free, Hinged };

// A plane mesh of nx x ny cells of 10 x 15, clamped along x = 0, and a copy
// of it: apart beside it with no support, or joined to it at one node (the
// copy's bottom left corner is the mesh's top right one), about which it
// turns. Loads at both far corners.
inline Model PlanePair(Int32 type, int nx, int ny, Beside beside, unsigned seed)
{
    Model m{type, {}, {}, {}, {}, {}};
    Rows coords;
    std::vector<int> copy;  // the copy's node (i, j) is copy[i + (nx + 1) j]
    const int x0 = beside == Beside::Free ? nx + 2 : nx, y0 = beside == Beside::Free ? 0 : ny;
    const int shared = beside == Beside::Hinged ? nx + (nx + 1) * ny : -1;
    for (int part = 0; part < 2; ++part)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                if (part == 1 && i == 0 && j == 0 && shared >= 0) {
                    copy.push_back(shared);
                    continue;
                }
                if (part == 1)
                    copy.push_back(static_cast<int>(coords.size()));
                coords.push_back({10.0 * (part * x0 + i), 15.0 * (part * y0 + j)});
            }
    const Numbered n{Shuffled(static_cast<int>(coords.size()), seed)};
    n.Place(m.nodes, coords);
    for (int part = 0; part < 2; ++part) {
        const auto at = [&](int i, int j) {
            const int v = i + (nx + 1) * j;
            return part == 0 ? v : copy[static_cast<std::size_t>(v)];
        };
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                m.elements.push_back({n(at(i, j)), n(at(i + 1, j)), n(at(i + 1, j + 1))});
                m.elements.push_back({n(at(i, j)), n(at(i + 1, j + 1)), n(at(i, j + 1))});
            }
        m.loads.push_back({n(at(nx, ny)), 100.0, -50.0});
    }
    for (int j = 0; j <= ny; ++j)
        m.supports.push_back({n((nx + 1) * j), 1, 1});
    return m;
}

// A plane truss strip of square bays of 1000, pinned at one end, loaded at
// the other: nodes (i, 0) and (i, 1), chords, posts and one diagonal a bay.
// Its condition grows as bays^4: about 1e12 at 1,000 bays.
inline Model Strip(int bays, unsigned seed)
{
    Model m{TypeCode::Truss2D, {}, {}, {}, {}, {}};
    const auto at = [](int i, int j) { return 2 * i + j; };
    const Numbered n{Shuffled(2 * (bays + 1), seed)};
    Rows coords;
    for (int i = 0; i <= bays; ++i)
        for (int j = 0; j <= 1; ++j)
            coords.push_back({1000.0 * i, 1000.0 * j});
    n.Place(m.nodes, coords);
    const auto bar = [&](int a, int b) { m.elements.push_back({n(a), n(b), 210000, 1000, 7.85}); };
    for (int i = 0; i <= bays; ++i) {
        bar(at(i, 0), at(i, 1));
        if (i < bays) {
            bar(at(i, 0), at(i + 1, 0));
            bar(at(i, 1), at(i + 1, 1));
            bar(at(i, 0), at(i + 1, 1));
        }
    }
    m.supports = {{n(at(0, 0)), 1, 1}, {n(at(0, 1)), 1, 1}};
    m.loads = {{n(at(bays, 1)), 0.0, -1000.0}};
    return m;
}

} // namespace gridmodels
