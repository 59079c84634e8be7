#pragma once
// Truss fixtures and an independent reference: a direct-stiffness solution
// built from the bar formulas (k t t^T), not from the model's rotation
// matrices, numbering or solver.
#include "core/ElemFin.h"
#include "core/Module1.h"
#include "elements/ElementTestSupport.h"
#include "elements/truss/Barre2D.h"
#include "elements/truss/Barre3D.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace trusstest {

using Rows = std::vector<std::vector<double>>;

// The units and digits the tests assume, 8 and 3 digits.
inline void SetUnits(const std::string& force = "N", const std::string& length = "mm")
{
    elemtest::DefaultUnits(force, length);
}

inline double RelErr(double got, double want)
{
    const double scale = std::max(std::abs(want), 1e-300);
    return std::abs(got - want) / scale;
}

// Replaces the cells of a user table, keeping its kind, flag and titles.
inline void Fill(cArray& t, const Rows& rows, Int32 cols)
{
    t.iArray(static_cast<Int32>(rows.size()), cols);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            t.Put(static_cast<Int32>(i + 1), static_cast<Int32>(j + 1), rows[i][j]);
}

inline Rows Cells(cArray& t)
{
    Rows c(static_cast<std::size_t>(t.NbLignes));
    for (Int32 i = 1; i <= t.NbLignes; ++i)
        for (Int32 j = 1; j <= t.NbColonnes; ++j)
            c[static_cast<std::size_t>(i - 1)].push_back(t.Get(i, j));
    return c;
}

// A truss in plain numbers: nodes (x, y[, z]); bars (n1, n2, E, A, SpecG);
// loads (node, f1..fNDLN); supports (node, flag1..flagNDLN).
struct Truss {
    int dim = 2;
    Rows nodes, bars, loads, supports;
};

inline std::shared_ptr<ElemFin> MakeModel(const Truss& t)
{
    std::shared_ptr<ElemFin> m;
    if (t.dim == 2)
        m = std::make_shared<Barre2D>();
    else
        m = std::make_shared<Barre3D>();
    m->iElemFin();
    Fill(*m->cCORGu, t.nodes, t.dim);
    Fill(*m->cCONECu, t.bars, 5);
    Fill(*m->cFEXTu, t.loads, t.dim + 1);
    Fill(*m->cREACu, t.supports, t.dim + 1);
    m->NNTu = static_cast<Int32>(t.nodes.size());
    m->NELTu = static_cast<Int32>(t.bars.size());
    m->NFEXTu = static_cast<Int32>(t.loads.size());
    m->NREACu = static_cast<Int32>(t.supports.size());
    return m;
}

inline Truss Example2D()
{
    return {2,
            {{0, 0}, {400, 200}, {0, 400}},
            {{1, 2, 200000, 12, 7.8}, {2, 3, 200000, 12, 7.8}, {3, 1, 200000, 12, 7.8}},
            {{2, 0, -1000}},
            {{1, 1, 0}, {3, 1, 1}}};
}

inline Truss Example3D()
{
    return {3,
            {{0, 400, 200}, {0, 400, -200}, {400, 200, 0}, {0, 0, 0}},
            {{1, 3, 200000, 12, 7.8}, {2, 3, 200000, 12, 7.8}, {4, 3, 200000, 12, 7.8}},
            {{3, 0, -1000, 0}},
            {{1, 1, 1, 1}, {2, 1, 1, 1}, {4, 1, 1, 1}}};
}

// The reference solution. Free dofs in increasing global order; one support
// row and one load row per node at most.
struct Reference {
    int ndof = 0;
    std::vector<int> freeDofs, fixedDofs;   // global dof numbers from 0
    std::vector<std::vector<double>> Kff;   // stiffness of the free dofs
    std::vector<double> Ff;                 // loads on the free dofs
    std::vector<double> u;                  // every dof, blocked ones 0
    std::vector<double> sigma;              // per bar
    std::vector<double> load;               // every dof, weights included
    std::vector<std::vector<double>> reactions;  // per support row, per dof
};

inline double BarLength(const Truss& t, const std::vector<double>& bar, std::vector<double>* axis = nullptr)
{
    const auto& a = t.nodes[static_cast<std::size_t>(bar[0]) - 1];
    const auto& b = t.nodes[static_cast<std::size_t>(bar[1]) - 1];
    double s = 0;
    for (int k = 0; k < t.dim; ++k)
        s += (b[k] - a[k]) * (b[k] - a[k]);
    const double L = std::sqrt(s);
    if (axis) {
        axis->clear();
        for (int k = 0; k < t.dim; ++k)
            axis->push_back((b[k] - a[k]) / L);
    }
    return L;
}

// weightFactor: 9810 / (force factor x length factor^3); 0 for no self-weight.
inline Reference Solve(const Truss& t, double weightFactor)
{
    const int nd = t.dim;
    Reference r;
    r.ndof = static_cast<int>(t.nodes.size()) * nd;
    std::vector<std::vector<double>> K(r.ndof, std::vector<double>(r.ndof, 0.0));
    for (const auto& bar : t.bars) {
        std::vector<double> axis;
        const double L = BarLength(t, bar, &axis);
        const double k = bar[2] * bar[3] / L;
        const int base[2] = {(static_cast<int>(bar[0]) - 1) * nd, (static_cast<int>(bar[1]) - 1) * nd};
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b)
                for (int i = 0; i < nd; ++i)
                    for (int j = 0; j < nd; ++j)
                        K[base[a] + i][base[b] + j] += (a == b ? k : -k) * axis[i] * axis[j];
    }
    r.load.assign(r.ndof, 0.0);
    for (const auto& l : t.loads)
        for (int d = 0; d < nd; ++d)
            r.load[(static_cast<int>(l[0]) - 1) * nd + d] += l[1 + d];
    if (weightFactor != 0.0)
        for (const auto& bar : t.bars) {
            const double W = bar[4] * BarLength(t, bar) * bar[3] * weightFactor;
            for (int e = 0; e < 2; ++e)
                r.load[(static_cast<int>(bar[e]) - 1) * nd + 1] -= W / 2;
        }
    std::vector<bool> fixed(r.ndof, false);
    for (const auto& s : t.supports)
        for (int d = 0; d < nd; ++d)
            if (s[1 + d] == 1.0)
                fixed[(static_cast<int>(s[0]) - 1) * nd + d] = true;
    for (int i = 0; i < r.ndof; ++i)
        (fixed[i] ? r.fixedDofs : r.freeDofs).push_back(i);

    const int n = static_cast<int>(r.freeDofs.size());
    r.Kff.assign(n, std::vector<double>(n));
    r.Ff.assign(n, 0.0);
    for (int i = 0; i < n; ++i) {
        r.Ff[i] = r.load[r.freeDofs[i]];
        for (int j = 0; j < n; ++j)
            r.Kff[i][j] = K[r.freeDofs[i]][r.freeDofs[j]];
    }
    // Gauss-Jordan with partial pivoting on a copy.
    auto A = r.Kff;
    auto b = r.Ff;
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int i = c + 1; i < n; ++i)
            if (std::abs(A[i][c]) > std::abs(A[p][c]))
                p = i;
        std::swap(A[c], A[p]);
        std::swap(b[c], b[p]);
        for (int i = 0; i < n; ++i) {
            if (i == c)
                continue;
            const double f = A[i][c] / A[c][c];
            for (int j = c; j < n; ++j)
                A[i][j] -= f * A[c][j];
            b[i] -= f * b[c];
        }
    }
    r.u.assign(r.ndof, 0.0);
    for (int i = 0; i < n; ++i)
        r.u[r.freeDofs[i]] = b[i] / A[i][i];

    for (const auto& bar : t.bars) {
        std::vector<double> axis;
        const double L = BarLength(t, bar, &axis);
        double elong = 0;
        for (int k = 0; k < nd; ++k)
            elong += axis[k] * (r.u[(static_cast<int>(bar[1]) - 1) * nd + k] - r.u[(static_cast<int>(bar[0]) - 1) * nd + k]);
        r.sigma.push_back(bar[2] * elong / L);
    }
    for (const auto& s : t.supports) {
        std::vector<double> row;
        for (int d = 0; d < nd; ++d) {
            const int g = (static_cast<int>(s[0]) - 1) * nd + d;
            double R = 0;
            if (fixed[g]) {
                for (int j = 0; j < r.ndof; ++j)
                    R += K[g][j] * r.u[j];
                R -= r.load[g];
            }
            row.push_back(R);
        }
        r.reactions.push_back(row);
    }
    return r;
}

// Runs the model's calculation with the self-weight switch given.
inline void Calculate(ElemFin& m, bool gravity)
{
    m.Pesanteur = gravity ? 1.0 : 0.0;
    m.CalculSysteme();
}

} // namespace trusstest
