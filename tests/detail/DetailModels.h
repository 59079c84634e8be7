#pragma once
// Small solved models for the detail tests, each with the numbers an
// engineer checks by hand, and a model that counts the questions asked of it.
#include "core/ElemFin.h"
#include "core/Module1.h"
#include "core/TableBuild.h"
#include "elements/ElementTestSupport.h"
#include "elements/beam/Poutre2D.h"
#include "elements/beam/Poutre3D.h"
#include "elements/truss/Barre2D.h"
#include "elements/truss/Barre3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace detailtest {

using Rows = std::vector<std::vector<double>>;

using Data = UserTables;

inline void SetUnits(const std::string& force = "N", const std::string& length = "mm")
{
    elemtest::DefaultUnits(force, length);
}

template <class M>
std::shared_ptr<M> Solved(const Data& d)
{
    auto m = ModelFromRows<M>(d);
    m->Pesanteur = 0.0;
    m->CalculSysteme();
    EXPECT_TRUE(m->bCalcul);
    return m;
}

// Bar (0, 0)-(1000, 0), E 200000, A 100, Fx 10000 at node 2: stress 100,
// elongation 0.5.
inline Data Bar2D()
{
    return {{{0, 0}, {1000, 0}}, {{1, 2, 200000, 100, 0}}, {{2, 10000, 0}}, {{1, 1, 1}, {2, 0, 1}}, {}};
}

// Cantilever L 1000, E 200000, A 1000, I 1e6, fibre 50, clamped at node 1,
// Fy -1200 at node 2: v(x) = -P x^2 (3L - x) / 6EI, tip -2.0.
inline Data Cantilever2D()
{
    return {{{0, 0}, {1000, 0}}, {{1, 2, 200000, 1000, 1e6, 50, 0}}, {{2, 0, -1200, 0}}, {{1, 1, 1, 1}}, {}};
}

// The same cantilever in space, along X (local y = Y, local z = Z), loaded
// by -1200 along global direction `dir` (1 Y, 2 Z).
inline Data Cantilever3D(int dir)
{
    std::vector<double> load{2, 0, 0, 0, 0, 0, 0};
    load[static_cast<std::size_t>(1 + dir)] = -1200;
    return {{{0, 0, 0}, {1000, 0, 0}},
            {{1, 2, 200000, 80000, 1000, 1e6, 1e6, 50, 50, 50, 0}},
            {load},
            {{1, 1, 1, 1, 1, 1, 1}},
            {}};
}

// A bar from (0, 0, 0) to (600, 800, 0), node 2 held in Y and Z, pulled by
// Fx 1000: tension 1000 / 0.6.
inline Data Bar3D()
{
    return {{{0, 0, 0}, {600, 800, 0}}, {{1, 2, 200000, 100, 0}}, {{2, 1000, 0, 0}}, {{1, 1, 1, 1}, {2, 0, 1, 1}}, {}};
}

// Counts every result the window could ask of the model.
template <class M>
class Asked : public M {
public:
    int asked = 0;
    void DpltElem(Int32 e, double* r) override { ++asked, M::DpltElem(e, r); }
    void EffortElem(Int32 e, double* r) override { ++asked, M::EffortElem(e, r); }
    void DpltElemU(Int32 e, double* r) override { ++asked, M::DpltElemU(e, r); }
    void EffortElemU(Int32 e, double* r) override { ++asked, M::EffortElemU(e, r); }
    void ContElem(Int32 e, double* r) override { ++asked, M::ContElem(e, r); }
    void ContElemX(Int32 e, double* r, double x) override { ++asked, M::ContElemX(e, r, x); }
};

} // namespace detailtest
