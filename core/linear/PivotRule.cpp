#include "core/linear/PivotRule.h"

#include <cmath>

namespace elimination {

double MotionSize(Index k, const double* diagonal, double* w, const EliminatedRows& rows, double enough)
{
    w[k] = 1.0;
    double size = diagonal[k];
    // A size that is not a number stops the sum as well.
    for (Index i = k - 1; i >= 0 && size < enough; --i) {
        w[i] = -rows.rest(i, w) / rows.pivot(i);
        size = size + diagonal[i] * (w[i] * w[i]);
    }
    return size;
}

bool PivotAccepted(double pivot, Index k, const double* diagonal, double* w, const EliminatedRows& rows)
{
    const double m = std::fabs(pivot);
    if (!std::isfinite(pivot) || m < kPivotFloor)
        return false;
    if (m > kSmallPivot * diagonal[k])
        return true;
    const double enough = m / kMechanismRatio;
    return MotionSize(k, diagonal, w, rows, enough) < enough;
}

bool SolutionAccepted(Index n, const double* diagonal, const double* force, const double* x)
{
    double energy = 0.0, size = 0.0;
    for (Index i = 0; i < n; ++i) {
        energy = energy + force[i] * x[i];
        size = size + diagonal[i] * (x[i] * x[i]);
    }
    if (!std::isfinite(energy) || !std::isfinite(size) || size == 0.0)
        return true;
    return energy > kMechanismRatio * size;
}

} // namespace elimination
