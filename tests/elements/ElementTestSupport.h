#pragma once
// What the element model tests share: the units and digits they assume
// (empty at program start) and user tables filled from rows of numbers.
#include "core/Module1.h"
#include "core/cArray.h"

#include <string>
#include <vector>

namespace elemtest {

inline void DefaultUnits(const std::string& force = "N", const std::string& length = "mm", Int32 ent = 8,
                         Int32 deci = 3)
{
    Module1::PrefUniteF = force;
    Module1::PrefUniteLg = length;
    Module1::prefNbDigitEntier = ent;
    Module1::prefNbDigitDeci = deci;
}

// Replaces the cells of a table by `rows`, `cols` values each, keeping its
// kind, flag and titles.
inline void Fill(cArray& t, const std::vector<std::vector<double>>& rows, Int32 cols)
{
    t.iArray(static_cast<Int32>(rows.size()), cols);
    for (Int32 i = 1; i <= t.NbLignes; ++i)
        for (Int32 j = 1; j <= cols; ++j)
            t.Put(i, j, rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
}

} // namespace elemtest
