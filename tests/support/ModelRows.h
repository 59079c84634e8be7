#pragma once
// A model's user tables in plain rows with its gravity switch, and the model
// made, or made and solved, from them.
#include "core/TableBuild.h"

#include <gtest/gtest.h>

#include <memory>

namespace modeltest {

struct Rows : UserTables {
    double gravity = 0.0;
};

// A new model of class M holding these tables.
template <class M>
std::shared_ptr<M> Make(const Rows& r)
{
    auto m = ModelFromRows<M>(r);
    m->Pesanteur = r.gravity;
    return m;
}

// Calculates, and fails the test when the model does not solve.
template <class M>
std::shared_ptr<M> Solve(const Rows& r)
{
    auto m = Make<M>(r);
    m->CalculSysteme();
    EXPECT_TRUE(m->bCalcul);
    return m;
}

} // namespace modeltest
