/*
 * Builds finite-element models of five families (plane-stress triangles, plates, plane frames,
 * space frames and space trusses) from rows of node, element, load and support data. Each
 * generator fills a Tables, with node references held as 1-based numbers in doubles, and hands it
 * to Build. Build sets Module1's force and length units to N and mm, initialises the model, copies
 * each list of rows into the matching user table and records the row counts. Because those units
 * are global, each call resets them for the whole program.
 */
#pragma once
// The benchmark's generated models of each family (bench/CalcBench.cpp), also
// measured by bench/PivotRatios.cpp.
#include "core/Module1.h"
#include "core/TableBuild.h"
#include "elements/beam/Poutre2D.h"
#include "elements/beam/Poutre3D.h"
#include "elements/plane/ContPlane.h"
#include "elements/plate/FlexPlaque.h"
#include "elements/truss/Barre3D.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace calcmodels {

using Rows = std::vector<std::vector<double>>;

// Each row is one table line with its columns in order; node numbers are 1-based and stored as
// doubles.
struct Tables {
    Rows nodes, elems, loads, supports;
};

// Model must provide the user tables cCORGu, cCONECu, cFEXTu and cREACu. The result has no
// distributed-load rows (NFREPu 0), Pesanteur set to 0 and PrefVerifData set to 1.
template <class Model>
inline std::shared_ptr<ElemFin> Build(const Tables& t)
{
    // The units are set before the model is made, so every model built here is in N and mm.
    Module1::PrefUniteF = std::string("N");
    Module1::PrefUniteLg = std::string("mm");
    auto m = std::make_shared<Model>();
    m->iElemFin();
    const auto fill = [](cArray& a, const Rows& rows) {
        // The table keeps its own column count and only its row count changes; values go into
        // 1-based cells, and cells past the end of a short row keep what iArray left there.
        a.iArray(static_cast<Int32>(rows.size()), a.NbColonnes);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                a.Put(static_cast<Int32>(r + 1), static_cast<Int32>(c + 1), rows[r][c]);
        // The row count becomes the model's matching count (NNTu, NELTu, NFEXTu, NREACu).
        return static_cast<Int32>(rows.size());
    };
    m->NNTu = fill(*m->cCORGu, t.nodes);
    m->NELTu = fill(*m->cCONECu, t.elems);
    m->NFEXTu = fill(*m->cFEXTu, t.loads);
    m->NFREPu = 0;
    m->NREACu = fill(*m->cREACu, t.supports);
    m->Pesanteur = 0.0;
    m->PrefVerifData = 1;
    return m;
}

// How PlaneMesh assigns user numbers to the grid's nodes.
enum class Numbering { Rows, Columns, Shuffled };

// Plane-stress mesh of nx x ny cells (TriangleMesh), bottom row fixed, loads
// along the top; nodes numbered row by row, column by column or at random.
inline std::shared_ptr<ElemFin> PlaneMesh(int nx, int ny, Numbering how = Numbering::Rows)
{
    // The indexing below treats mesh node k + 1 as column i, row j, with k = i + (nx + 1) j.
    const UserTables mesh = TriangleMesh(nx, ny, 10);
    // number[k]: the user number given to the mesh's node k + 1.
    std::vector<double> number(mesh.nodes.size());
    // Both orders are permutations of 1 to (nx + 1)(ny + 1). With nx = 2 and ny = 1, the node at i
    // = 0, j = 1 (k = 3) gets 1 + 0 + 3·1 = 4 in row order and 1 + 1 + 2·0 = 2 in column order.
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            number[static_cast<std::size_t>(i + (nx + 1) * j)] = how == Numbering::Columns ? 1 + j + (ny + 1) * i
                                                                                           : 1 + i + (nx + 1) * j;
    // The fixed seed gives the same shuffled numbering on every run, and shuffling a permutation
    // keeps it a permutation.
    if (how == Numbering::Shuffled)
        std::shuffle(number.begin(), number.end(), std::mt19937(28));
    // Maps a mesh node number (1-based, as a double) to its user number.
    const auto renumber = [&](double k) { return number[static_cast<std::size_t>(k) - 1]; };
    Tables t;
    t.nodes.resize(number.size());
    // Each node's coordinates go to the row of its user number, so t.nodes is in the new order
    // while elements and supports reach it through renumber.
    for (std::size_t k = 0; k < number.size(); ++k)
        t.nodes[static_cast<std::size_t>(number[k]) - 1] = mesh.nodes[k];
    for (const auto& e : mesh.elements)
        t.elems.push_back({renumber(e[0]), renumber(e[1]), renumber(e[2])});
    // Only the node column of a support row is renumbered; the other two columns are copied.
    for (const auto& s : mesh.supports)
        t.supports.push_back({renumber(s[0]), s[1], s[2]});
    // Each node of the top row j = ny gets a load whose first component rises with i: 100, 101,
    // and so on.
    for (int i = 0; i <= nx; ++i)
        t.loads.push_back({number[static_cast<std::size_t>(i + (nx + 1) * ny)], 100.0 + i, -50.0});
    return Build<ContPlane>(t);
}

inline std::shared_ptr<ElemFin> PlaneMesh(int n) { return PlaneMesh(n, n); }

// Plate of (n-1) x (n-1) square rectangles, clamped along y = 0, loads on the far edge.
inline std::shared_ptr<ElemFin> PlateMesh(int n)
{
    Tables t;
    // Node (i, j) lies at x = 100 i, y = 100 j and is numbered 1 + j + n i, which matches the
    // order of the push loop below; with n = 3, node(1, 2) = 6.
    const auto node = [&](int i, int j) { return double(1 + j + n * i); };  // columns of nodes along y
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            t.nodes.push_back({100.0 * i, 100.0 * j, 0.0});
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j + 1 < n; ++j)
            t.elems.push_back({node(i, j), node(i, j + 1), node(i + 1, j), node(i + 1, j + 1)});
    for (int i = 0; i < n; ++i) {
        // Row j = 0 is supported on all three flags, and row j = n - 1 is loaded; n = 1 gives no
        // elements.
        t.supports.push_back({node(i, 0), 1, 1, 1});
        t.loads.push_back({node(i, n - 1), 0.0, 0.0, -100.0});
    }
    return Build<FlexPlaque>(t);
}

// Plane frame grid of m x m nodes, bottom row fixed, a sway load at every node of the top.
inline std::shared_ptr<ElemFin> FrameGrid(int m)
{
    Tables t;
    // Numbering is row by row, 1 + i + m j, which matches the order of the push loop; with m = 3,
    // node(2, 1) = 6.
    const auto node = [&](int i, int j) { return double(1 + i + m * j); };
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
            t.nodes.push_back({3000.0 * i, 3000.0 * j, 0.0});
    const std::vector<double> section = {210000, 5000, 8e7, 150, 7.85, 0};
    // Each member row holds its two node numbers followed by the same section values.
    const auto add = [&](double a, double b) {
        std::vector<double> row = {a, b};
        row.insert(row.end(), section.begin(), section.end());
        t.elems.push_back(row);
    };
    // Each node gets a member to its right neighbour and one to the node above when those exist: m
    // (m - 1) of each kind, so 12 members in all for m = 3.
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i) {
            if (i + 1 < m)
                add(node(i, j), node(i + 1, j));
            if (j + 1 < m)
                add(node(i, j), node(i, j + 1));
        }
    for (int i = 0; i < m; ++i) {
        t.supports.push_back({node(i, 0), 1, 1, 1});
        t.loads.push_back({node(i, m - 1), 1000.0, -5000.0, 0.0});
    }
    return Build<Poutre2D>(t);
}

// Space frame of a x b columns and s storeys, fixed at the ground.
inline std::shared_ptr<ElemFin> StoreyFrame(int a, int b, int s)
{
    Tables t;
    // The numbering 1 + i + a (k + b level) follows the push order of level, then k, then i.
    const auto node = [&](int i, int k, int level) { return double(1 + i + a * (k + b * level)); };
    for (int level = 0; level <= s; ++level)
        for (int k = 0; k < b; ++k)
            for (int i = 0; i < a; ++i)
                t.nodes.push_back({6000.0 * i, 3500.0 * level, 6000.0 * k, 0});
    const std::vector<double> column = {210000, 81000, 12000, 1.2e8, 1.2e8, 150, 150, 150, 7.85};
    const std::vector<double> girder = {210000, 81000, 8000, 2.0e7, 1.5e8, 200, 250, 100, 7.85};
    const auto add = [&](double p, double q, const std::vector<double>& section) {
        std::vector<double> row = {p, q};
        row.insert(row.end(), section.begin(), section.end());
        // Rows are padded with zeros to 13 columns: two nodes, nine section values, then two
        // zeros.
        row.resize(13, 0.0);
        t.elems.push_back(row);
    };
    // Each storey adds a b columns from the level below, plus (a - 1) b and a (b - 1) girders.
    for (int level = 1; level <= s; ++level) {
        for (int k = 0; k < b; ++k)
            for (int i = 0; i < a; ++i) {
                add(node(i, k, level - 1), node(i, k, level), column);
                if (i + 1 < a)
                    add(node(i, k, level), node(i + 1, k, level), girder);
                if (k + 1 < b)
                    add(node(i, k, level), node(i, k + 1, level), girder);
            }
        // One load per storey, at corner node (0, 0, level), with a first component of 15000 times
        // the level.
        t.loads.push_back({node(0, 0, level), 15000.0 * level, -1000, 5000, 0, 0, 0});
    }
    for (int k = 0; k < b; ++k)
        for (int i = 0; i < a; ++i)
            t.supports.push_back({node(i, k, 0), 1, 1, 1, 1, 1, 1});
    return Build<Poutre3D>(t);
}

// Space truss on an n x n x levels lattice of nodes, every cube cut into six
// tetrahedra (bars along e1, e2, e3, e1+e2, e1+e3, e2+e3, e1+e2+e3), bottom fixed.
inline std::shared_ptr<ElemFin> TrussLattice(int n, int levels)
{
    Tables t;
    // The numbering 1 + i + n (j + n k) follows the push order of k, then j, then i.
    const auto node = [&](int i, int j, int k) { return double(1 + i + n * (j + n * k)); };
    for (int k = 0; k < levels; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                t.nodes.push_back({1000.0 * i, 1000.0 * j, 1000.0 * k});
    // Each node links to the node one step away in each direction that stays inside the lattice,
    // so every bar is made once, from its lower end. With n = 2 and levels = 2 this gives 4 + 4 +
    // 4 + 2 + 2 + 2 + 1 = 19 bars.
    const int steps[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    for (int k = 0; k < levels; ++k)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                for (const auto& s : steps)
                    if (i + s[0] < n && j + s[1] < n && k + s[2] < levels)
                        t.elems.push_back({node(i, j, k), node(i + s[0], j + s[1], k + s[2]), 210000, 500, 7.85});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Layer k = 0 is fixed and layer k = levels - 1 is loaded; with levels = 1 both are
            // the same nodes.
            t.supports.push_back({node(i, j, 0), 1, 1, 1});
            t.loads.push_back({node(i, j, levels - 1), 100.0, 50.0, -1000.0});
        }
    return Build<Barre3D>(t);
}

} // namespace calcmodels
