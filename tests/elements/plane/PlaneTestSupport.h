#pragma once
// Meshes, tables and small helpers shared by the plane model tests.
#include "core/Module1.h"
#include "elements/ElementTestSupport.h"
#include "elements/plane/ContPlane.h"
#include "elements/plane/DefPlane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace planetest {

using elemtest::DefaultUnits;
using elemtest::Fill;

enum class Kind { Stress, Strain };

inline const char* Name(Kind k) { return k == Kind::Stress ? "Stress" : "Strain"; }
inline void PrintTo(Kind k, std::ostream* os) { *os << Name(k); }

inline std::shared_ptr<PlaneModel> Make(Kind k)
{
    std::shared_ptr<PlaneModel> m;
    if (k == Kind::Stress)
        m = std::make_shared<ContPlane>();
    else
        m = std::make_shared<DefPlane>();
    m->iElemFin();
    return m;
}

struct Mesh {
    std::vector<std::array<double, 2>> nodes;
    std::vector<std::array<int, 3>> tris;  // counter-clockwise, numbered from 1

    double Det(const std::array<int, 3>& t) const
    {
        const auto& a = nodes[t[0] - 1];
        const auto& b = nodes[t[1] - 1];
        const auto& c = nodes[t[2] - 1];
        return PlaneModel::Det(a[0], a[1], b[0], b[1], c[0], c[1]);
    }
    double Area() const
    {
        double s = 0.0;
        for (const auto& t : tris)
            s += Det(t) / 2.0;
        return s;
    }
};

// A rectangle [0, L] x [0, H] on a grid of nx x ny cells, cut into triangles
// with alternating diagonals. Irregular moves interior nodes off the grid and
// uses unequal spacings; boundary nodes stay on their edges.
inline Mesh Rectangle(double L, double H, int nx, int ny, bool irregular)
{
    Mesh m;
    auto id = [&](int i, int j) { return j * (nx + 1) + i + 1; };
    for (int j = 0; j <= ny; ++j) {
        for (int i = 0; i <= nx; ++i) {
            double x = L * i / nx, y = H * j / ny;
            if (irregular) {
                // Unequal spacing along the edges, then a shake of the inside.
                x = L * (i + 0.2 * std::sin(2.1 * i) * (i % nx != 0)) / nx;
                y = H * (j + 0.2 * std::sin(1.3 * j + 0.4) * (j % ny != 0)) / ny;
                if (i != 0 && i != nx && j != 0 && j != ny) {
                    x += 0.15 * L / nx * std::cos(3.7 * i + 1.9 * j);
                    y += 0.15 * H / ny * std::sin(2.9 * i - 1.1 * j);
                }
            }
            m.nodes.push_back({x, y});
        }
    }
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int a = id(i, j), b = id(i + 1, j), c = id(i + 1, j + 1), d = id(i, j + 1);
            if ((i + j) % 2 == 0) {
                m.tris.push_back({a, b, c});
                m.tris.push_back({a, c, d});
            } else {
                m.tris.push_back({a, b, d});
                m.tris.push_back({b, c, d});
            }
        }
    }
    return m;
}

using Loads = std::map<int, std::array<double, 2>>;    // node -> (Fx, Fy)
using Supports = std::map<int, std::array<double, 2>>; // node -> (x flag, y flag)

// Replaces the user tables of the model by the mesh, loads and supports.
inline void Load(PlaneModel& m, const Mesh& mesh, const Loads& loads, const Supports& supports)
{
    std::vector<std::vector<double>> rows;
    for (const auto& n : mesh.nodes)
        rows.push_back({n[0], n[1]});
    Fill(*m.cCORGu, rows, 2);
    m.NNTu = static_cast<Int32>(rows.size());
    rows.clear();
    for (const auto& t : mesh.tris)
        rows.push_back({double(t[0]), double(t[1]), double(t[2])});
    Fill(*m.cCONECu, rows, 3);
    m.NELTu = static_cast<Int32>(rows.size());
    rows.clear();
    for (const auto& [n, f] : loads)
        rows.push_back({double(n), f[0], f[1]});
    Fill(*m.cFEXTu, rows, 3);
    m.NFEXTu = static_cast<Int32>(rows.size());
    rows.clear();
    for (const auto& [n, f] : supports)
        rows.push_back({double(n), f[0], f[1]});
    Fill(*m.cREACu, rows, 3);
    m.NREACu = static_cast<Int32>(rows.size());
}

// Consistent nodal forces of a uniform traction (tx, ty) per unit length
// over the boundary segments between consecutive nodes of an edge.
inline void AddEdgeTraction(Loads& loads, const Mesh& mesh, const std::vector<int>& edge, double tx, double ty)
{
    for (std::size_t k = 0; k + 1 < edge.size(); ++k) {
        const auto& a = mesh.nodes[edge[k] - 1];
        const auto& b = mesh.nodes[edge[k + 1] - 1];
        const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
        for (int n : {edge[k], edge[k + 1]}) {
            loads[n][0] += tx * len / 2.0;
            loads[n][1] += ty * len / 2.0;
        }
    }
}

// Nodes of the mesh lying on x = value (or y = value), in increasing order
// of the other coordinate.
inline std::vector<int> NodesWhere(const Mesh& mesh, int axis, double value)
{
    std::vector<std::pair<double, int>> found;
    for (std::size_t i = 0; i < mesh.nodes.size(); ++i)
        if (mesh.nodes[i][axis] == value)
            found.push_back({mesh.nodes[i][1 - axis], static_cast<int>(i + 1)});
    std::sort(found.begin(), found.end());
    std::vector<int> out;
    for (const auto& f : found)
        out.push_back(f.second);
    return out;
}

} // namespace planetest
