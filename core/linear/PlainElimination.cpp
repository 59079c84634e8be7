#include "core/linear/PlainElimination.h"
#include "core/linear/PivotRule.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace elimination {

namespace {

std::size_t At(Index i) { return static_cast<std::size_t>(i); }

} // namespace

Index EliminatePlainly(SystemRows& s, bool floorOnly)
{
    const Index n = s.n;
    const auto A = [&](Index i, Index j) -> double& { return s.row[At(i)][j]; };
    const auto b = [&](Index i) -> double& { return *s.load[At(i)]; };
    std::vector<double> diagonal(At(n)), w(At(n));
    for (Index k = 0; k < n; ++k)
        diagonal[At(k)] = std::fabs(A(k, k));
    Index k = 0;
    const EliminatedRows eliminated{[&](Index i, const double* x) {
                                        double sum = 0.0;
                                        for (Index j = i + 1; j <= k; ++j)
                                            sum = sum + A(i, j) * x[j];
                                        return sum;
                                    },
                                    [&](Index i) { return A(i, i); }};
    for (; k < n; ++k) {
        Index p = k;
        for (Index i = k + 1; i < n; ++i)
            if (std::fabs(A(p, k)) < std::fabs(A(i, k)))
                p = i;
        if (p != k) {
            for (Index j = k; j < n; ++j)
                std::swap(A(k, j), A(p, j));
            std::swap(b(k), b(p));
        }
        const double pivot = A(k, k);
        const bool accepted = floorOnly ? std::fabs(pivot) >= kPivotFloor && std::isfinite(pivot)
                                        : PivotAccepted(pivot, k, diagonal.data(), w.data(), eliminated);
        if (!accepted)
            return k;
        for (Index i = k + 1; i < n; ++i) {
            const double f = A(i, k) / pivot;
            for (Index j = k; j < n; ++j)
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
        for (Index j = i + 1; j < s.n; ++j)
            sum = sum + a[j] * x[j];
        x[i] = (*s.load[At(i)] - sum) / a[i];
    }
}

} // namespace elimination
