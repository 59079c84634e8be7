#pragma once
// Whether the elimination takes a pivot: |pivot| >= 1e-18, finite, and
// above 1e-12 times the largest |A(i,k)| of its column k before the
// elimination. A mechanism leaves pivots that are rounding residues of
// zero: far below their column, however large its numbers. The one place
// the rule is written: the solver (Solver.cpp) and the plain elimination
// (PlainElimination.h) both ask it.
#include "core/Elimination.h"

#include <vector>

namespace elimination {

class PivotRule {
public:
    // What the rule reads of the system, gathered before the elimination
    // from the columns written (over the solver's threads).
    static PivotRule Of(const SystemRows& rows);
    // columnMax[k]: the largest |A(i,k)| of column k.
    explicit PivotRule(std::vector<double> columnMax) : columnMax_(std::move(columnMax)) {}

    bool Accepts(double pivot, Index k) const;

private:
    std::vector<double> columnMax_;
};

} // namespace elimination
