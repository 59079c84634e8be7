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

} // namespace elimination
