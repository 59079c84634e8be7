#pragma once
// Frame fixtures and independent references: closed-form beam theory in the
// local axes the program defines (u' along the beam, w' horizontal, v' up),
// and a force-method solution of plane frames (virtual work with bending and
// axial flexibility), which shares nothing with the stiffness code.
#include "core/ElemFin.h"
#include "core/Module1.h"
#include "core/TableBuild.h"
#include "elements/ElementTestSupport.h"
#include "elements/beam/Poutre2D.h"
#include "elements/beam/Poutre3D.h"
#include "support/ModelRows.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace beamtest {

using Rows = std::vector<std::vector<double>>;
using Vec3 = std::array<double, 3>;

// The units and digits the tests assume, 8 and 3 digits.
inline void SetUnits(const std::string& force = "N", const std::string& length = "mm")
{
    elemtest::DefaultUnits(force, length);
}

// |got - want| within tol relative to scale (the magnitude of the quantity
// the value belongs to, so that zeros are judged against it).
inline void ExpectRel(double got, double want, double scale, const std::string& what, double tol = 1e-9)
{
    EXPECT_LE(std::abs(got - want), tol * std::max(std::abs(scale), 1e-300))
        << what << ": got " << got << ", want " << want;
}

// A frame in plain numbers. 2-D elements: n1, n2, E, A, I, fibre, SpecG.
// 3-D elements: n1, n2, E, G, A, Iv, Iw, fu, fv, fw, SpecG.
using Frame = modeltest::Rows;
using modeltest::Make;
using modeltest::Solve;

// Reaction on dof d of support row `row`, from the model's reaction table.
inline double Reaction(ElemFin& m, Int32 row, Int32 d)
{
    m.Reactions();
    return m.cResult->Get(row, d + 1);
}

// ---- Vectors and the program's local axes ----

inline Vec3 Add(Vec3 a, Vec3 b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec3 Scale(double k, Vec3 a) { return {k * a[0], k * a[1], k * a[2]}; }
inline double Dot(Vec3 a, Vec3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double Norm(Vec3 a) { return std::sqrt(Dot(a, a)); }

// u' along the beam, w' horizontal (+Z for a vertical beam), v' = w' x u'.
struct Axes {
    Vec3 u, v, w;
};
inline Axes AxesOf(Vec3 d)
{
    Axes a;
    a.u = Scale(1.0 / Norm(d), d);
    const double h = std::hypot(d[0], d[2]);
    a.w = h > 0.0 ? Vec3{-d[2] / h, 0.0, d[0] / h} : Vec3{0.0, 0.0, 1.0};
    a.v = Cross(a.w, a.u);
    return a;
}

// ---- Force method for plane frames ----

// A chain of members from a clamped first node to a last node that is free
// or clamped; loads (Fx, Fy, Mz) at any node of the chain.
struct PlaneChain {
    std::vector<std::array<double, 2>> nodes;
    std::vector<std::array<double, 3>> loads;  // per node
    std::vector<double> EI, EA;                // per member
    bool lastClamped = true;
};

struct ChainResult {
    std::array<double, 3> endReaction{};             // on the last node (0 when free)
    std::array<double, 3> baseReaction{};            // on the first node
    std::vector<std::array<double, 3>> displacement; // per node: dx, dy, rotation
};

namespace detail {

// Moment and axial force at both ends of every member caused by the loads
// (per node), taken on the part of the chain beyond the section.
struct Diagram {
    std::vector<double> M1, M2, N;
};

inline Diagram Internal(const PlaneChain& c, const std::vector<std::array<double, 3>>& loads)
{
    const std::size_t members = c.nodes.size() - 1;
    Diagram g;
    g.M1.resize(members);
    g.M2.resize(members);
    g.N.resize(members);
    for (std::size_t i = 0; i < members; ++i) {
        const auto& a = c.nodes[i];
        const auto& b = c.nodes[i + 1];
        const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
        const double tx = (b[0] - a[0]) / len, ty = (b[1] - a[1]) / len;
        // Section just after node i, and just before node i + 1: the loads
        // of nodes i + 1 .. n act beyond both.
        double m1 = 0.0, m2 = 0.0, fx = 0.0, fy = 0.0;
        for (std::size_t j = i + 1; j < c.nodes.size(); ++j) {
            const auto& p = c.nodes[j];
            const auto& f = loads[j];
            m1 += f[2] + (p[0] - a[0]) * f[1] - (p[1] - a[1]) * f[0];
            m2 += f[2] + (p[0] - b[0]) * f[1] - (p[1] - b[1]) * f[0];
            fx += f[0];
            fy += f[1];
        }
        g.M1[i] = m1;
        g.M2[i] = m2;
        g.N[i] = fx * tx + fy * ty;
    }
    return g;
}

// Virtual work of two diagrams: sum of integral M m / EI + N n / EA, exact
// for moments linear along each member.
inline double Work(const PlaneChain& c, const Diagram& A, const Diagram& B)
{
    double w = 0.0;
    for (std::size_t i = 0; i + 1 < c.nodes.size(); ++i) {
        const auto& a = c.nodes[i];
        const auto& b = c.nodes[i + 1];
        const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
        w += len / 6.0 * (2 * A.M1[i] * B.M1[i] + A.M1[i] * B.M2[i] + A.M2[i] * B.M1[i] + 2 * A.M2[i] * B.M2[i]) /
             c.EI[i];
        w += len * A.N[i] * B.N[i] / c.EA[i];
    }
    return w;
}

inline std::vector<std::array<double, 3>> UnitAt(const PlaneChain& c, std::size_t node, int d)
{
    std::vector<std::array<double, 3>> u(c.nodes.size(), {0.0, 0.0, 0.0});
    u[node][d] = 1.0;
    return u;
}

} // namespace detail

inline ChainResult SolveChain(const PlaneChain& c)
{
    using namespace detail;
    const std::size_t last = c.nodes.size() - 1;
    std::vector<std::array<double, 3>> loads = c.loads;
    ChainResult res;
    if (c.lastClamped) {
        // Redundants: the reactions of the last node, zero displacement there.
        std::array<Diagram, 3> unit;
        for (int d = 0; d < 3; ++d)
            unit[d] = Internal(c, UnitAt(c, last, d));
        const Diagram load = Internal(c, loads);
        double F[3][3], rhs[3];
        for (int i = 0; i < 3; ++i) {
            rhs[i] = -Work(c, unit[i], load);
            for (int j = 0; j < 3; ++j)
                F[i][j] = Work(c, unit[i], unit[j]);
        }
        // Cramer's rule on the 3x3 flexibility matrix.
        const auto det = [](double a[3][3]) {
            return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                   a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                   a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        };
        const double D = det(F);
        for (int k = 0; k < 3; ++k) {
            double G[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    G[i][j] = j == k ? rhs[i] : F[i][j];
            res.endReaction[k] = det(G) / D;
        }
        for (int d = 0; d < 3; ++d)
            loads[last][d] += res.endReaction[d];
    }
    const Diagram total = Internal(c, loads);
    res.displacement.resize(c.nodes.size());
    for (std::size_t n = 0; n < c.nodes.size(); ++n)
        for (int d = 0; d < 3; ++d)
            res.displacement[n][d] = n == 0 ? 0.0 : Work(c, Internal(c, UnitAt(c, n, d)), total);
    // The base balances every load, the end reaction included.
    double fx = 0.0, fy = 0.0, mz = 0.0;
    const auto& a = c.nodes[0];
    for (std::size_t j = 0; j < c.nodes.size(); ++j) {
        fx += loads[j][0];
        fy += loads[j][1];
        mz += loads[j][2] + (c.nodes[j][0] - a[0]) * loads[j][1] - (c.nodes[j][1] - a[1]) * loads[j][0];
    }
    res.baseReaction = {-fx, -fy, -mz};
    return res;
}

} // namespace beamtest
