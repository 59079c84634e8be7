/*
 * Eliminates a system held as upper-triangle rows with one load per row, without row exchanges,
 * then solves it by back substitution. EliminatePlainly first checks that every stored value is
 * finite, then walks the pivots through the pivot rule and stops at the first one it refuses.
 * SolvePlainly records the diagonal and loads before elimination overwrites them in place. It runs
 * substitution only after every step has passed, so SolutionAccepted judges x against the system
 * as it was given.
 */
#include "core/linear/PlainElimination.h"
#include "core/linear/PivotRule.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace elimination {

namespace {

std::size_t At(Index i) { return static_cast<std::size_t>(i); }

// The last column row r stores.
Index Stored(const SystemRows& s, Index r) { return s.stored.empty() ? s.n - 1 : s.stored[At(r)].second; }

// -0.0 made +0.0; false when a value is not finite.
bool Finite(double& v)
{
    // Adding +0.0 turns -0.0 into +0.0 and leaves every other value unchanged.
    v = v + 0.0;
    return std::isfinite(v);
}

} // namespace

Index EliminatePlainly(SystemRows& s)
{
    const Index n = s.n;
    const auto A = [&](Index i, Index j) -> double& { return s.row[At(i)][j]; };
    const auto b = [&](Index i) -> double& { return *s.load[At(i)]; };
    for (Index i = 0; i < n; ++i) {
        // Finite comes first in each conjunction, so every value is normalised even after a
        // non-finite one has been found.
        bool finite = Finite(b(i));
        for (Index j = i; j <= Stored(s, i); ++j)
            finite = Finite(A(i, j)) && finite;
        if (!finite)
            return 0;
    }
    std::vector<double> diagonal(At(n)), w(At(n));
    for (Index k = 0; k < n; ++k)
        diagonal[At(k)] = std::fabs(A(k, k));
    // k lives outside the loop because the lambda captures it by reference. Each call therefore
    // sums only the columns up to the current step.
    Index k = 0;
    const EliminatedRows eliminated{[&](Index i, const double* x) {
                                        double sum = 0.0;
                                        for (Index j = i + 1; j <= std::min(k, Stored(s, i)); ++j)
                                            sum = sum + A(i, j) * x[j];
                                        return sum;
                                    },
                                    [&](Index i) { return A(i, i); }};
    for (; k < n; ++k) {
        const double pivot = A(k, k);
        if (!PivotAccepted(pivot, k, diagonal.data(), w.data(), eliminated))
            return k;
        // Rows past what row k stores would get f = +0.0, so they are skipped.
        for (Index i = k + 1; i <= Stored(s, k); ++i) {
            const double f = A(k, i) / pivot;
            for (Index j = i; j <= Stored(s, k); ++j)
                A(i, j) = A(i, j) - f * A(k, j);
            b(i) = b(i) - f * b(k);
        }
    }
    return n;
}

void SubstitutePlainly(const SystemRows& s, double* x)
{
    for (Index i = s.n - 1; i >= 0; --i) {
        const double* a = s.row[At(i)];
        double sum = 0.0;
        for (Index j = i + 1; j <= Stored(s, i); ++j)
            sum = sum + a[j] * x[j];
        x[i] = (*s.load[At(i)] - sum) / a[i];
    }
}

bool SolvePlainly(SystemRows& s, double* x)
{
    std::vector<double> diagonal(At(s.n)), force(At(s.n));
    for (Index i = 0; i < s.n; ++i) {
        // The values are recorded with -0.0 read as +0.0, matching what elimination reads.
        diagonal[At(i)] = std::fabs(s.row[At(i)][i] + 0.0);
        force[At(i)] = *s.load[At(i)] + 0.0;
    }
    if (EliminatePlainly(s) < s.n)
        return false;
    SubstitutePlainly(s, x);
    return SolutionAccepted(s.n, diagonal.data(), force.data(), x);
}

} // namespace elimination
