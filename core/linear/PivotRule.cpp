#include "core/linear/PivotRule.h"

#include <algorithm>
#include <cmath>

namespace elimination {

namespace {

// The power of two at or under the largest |v[i]| (1 for zeros): a division
// by it is exact and leaves every v[i] under 2 in magnitude.
double Scale(Index n, const double* v)
{
    double largest = 0.0;
    for (Index i = 0; i < n; ++i)
        largest = std::max(largest, std::fabs(v[i]));
    return largest > 0.0 ? std::ldexp(1.0, std::ilogb(largest)) : 1.0;
}

} // namespace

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

// energy > kMechanismRatio * size, both sums scaled by powers of two:
// e = energy / (F s) and z = size / (D s^2), of terms under 4 and 8, cannot
// overflow. Such a scaling rounds nothing: where no operation of either form
// overflows or underflows, e, z and the verdict are the plain ones.
bool SolutionAccepted(Index n, const double* diagonal, const double* force, const double* x)
{
    const auto zero = [](double v) { return v == 0.0; };
    const auto finite = [](double v) { return std::isfinite(v); };
    if (std::all_of(x, x + n, zero) || !std::all_of(x, x + n, finite))
        return true;
    const double s = Scale(n, x), F = Scale(n, force), D = Scale(n, diagonal);
    double e = 0.0, z = 0.0;
    for (Index i = 0; i < n; ++i) {
        const double xi = x[i] / s;
        e = e + (force[i] / F) * xi;
        z = z + (diagonal[i] / D) * (xi * xi);
    }
    return e > std::ldexp(kMechanismRatio * z, std::ilogb(D) - std::ilogb(F) + std::ilogb(s));
}

} // namespace elimination
