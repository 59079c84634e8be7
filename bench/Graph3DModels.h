#pragma once
// The 3-D models of the graph benchmark:
//   - a space frame of 10,440 members: a lattice of 20 x 20 columns over nine
//     storeys with beams both ways at every floor, each member carrying its
//     section glyph;
//   - a plate of 100 x 100 elements.
// Their results views read a stored solution (StoreSolution): a calculation
// of 24,000 or 30,600 unknowns would take far more than a minute.
#include "core/ElemFin.h"
#include "core/TableBuild.h"
#include "elements/beam/Poutre3D.h"
#include "elements/plate/FlexPlaque.h"

#include <cmath>
#include <memory>

namespace bench3d {

inline std::shared_ptr<ElemFin> Lattice()
{
    constexpr int n = 20, storeys = 9;
    constexpr double bay = 5000, storey = 3500;
    TableRows nodes, elems, supports, loads, frep;
    auto node = [&](int i, int k, int level) { return 1.0 + i + n * (k + n * level); };
    for (int level = 0; level <= storeys; ++level)
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < n; ++i)
                nodes.push_back({i * bay, level * storey, k * bay, 0});
    auto add = [&](double a, double b) { elems.push_back({a, b, 210000, 81000, 8000, 1e8, 1e8, 150, 150, 150, 0}); };
    for (int level = 1; level <= storeys; ++level)
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < n; ++i) {
                add(node(i, k, level - 1), node(i, k, level));
                if (i + 1 < n)
                    add(node(i, k, level), node(i + 1, k, level));
                if (k + 1 < n)
                    add(node(i, k, level), node(i, k + 1, level));
            }
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < n; ++i)
            supports.push_back({node(i, k, 0), 1, 1, 1, 1, 1, 1});
    for (int level = 1; level <= storeys; ++level)
        loads.push_back({node(0, 0, level), 5000, 0, 2000, 0, 0, 0});
    for (int e = 2; e <= 200; e += 3)
        frep.push_back({double(e), 0, -3, 0});
    return ModelFromRows<Poutre3D>({nodes, elems, loads, supports, frep});
}

inline std::shared_ptr<ElemFin> Plate()
{
    constexpr int n = 100;
    constexpr double a = 100;
    TableRows nodes, elems, supports, loads;
    // Nodes column by column, bottom up, so that element corners 1, 2 lie on
    // one side (2 above 1) and 3, 4 on the other.
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            nodes.push_back({i * a, j * a, 0});
    auto node = [&](int i, int j) { return 1.0 + j + (n + 1) * i; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            elems.push_back({node(i, j), node(i, j + 1), node(i + 1, j), node(i + 1, j + 1)});
    for (int j = 0; j <= n; ++j) {
        supports.push_back({node(0, j), 1, 1, 1});
        supports.push_back({node(n, j), 0, 0, 1});
    }
    for (int i = 10; i < n; i += 10)
        loads.push_back({node(i, n / 2), 0, 0, -500});
    return ModelFromRows<FlexPlaque>({nodes, elems, loads, supports});
}

// Calculation tables and a smooth stored solution in place of a calculation:
// every degree of freedom free, numbered in order.
inline void StoreSolution(ElemFin& m)
{
    m.ConstDonnees();
    const Int32 neq = m.NNT * m.NDLN;
    m.cIVK->imatrice(neq, 1);
    m.cUNO->imatrice(neq, 1);
    for (Int32 n = 1; n <= m.NNT; ++n) {
        const double X = m.cCORG->Get(n, 1), Y = m.cCORG->Get(n, 2), Z = m.cCORG->Get(n, 3);
        for (Int32 d = 1; d <= m.NDLN; ++d) {
            const Int32 k = (n - 1) * m.NDLN + d;
            m.cIVK->At(k, 1) = k;
            const double wave = std::sin(X * 1e-4 + d) * std::cos(Z * 1e-4) + Y * 1e-5;
            m.cUNO->At(k, 1) = (d <= 3 ? 2.0 : 2e-4) * wave;
        }
    }
    EnsureSize(*m.cVKE, 2 * m.NDLN, 2 * m.NDLN);
    EnsureSize(*m.cB, 2 * m.NDLN, 2 * m.NDLN);
    EnsureSize(*m.cBT, 2 * m.NDLN, 2 * m.NDLN);
    m.bCalcul = true;
}

} // namespace bench3d
