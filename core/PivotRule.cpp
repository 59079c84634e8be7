#include "core/PivotRule.h"

#include "core/SolverKernels.h"
#include "core/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace elimination {

namespace {

constexpr double kPivotFloor = 1e-18;  // absolute floor of a pivot
constexpr double kPivotRatio = 1e-12;  // floor relative to the pivot's column before elimination

std::size_t At(Index i) { return static_cast<std::size_t>(i); }

} // namespace

bool PivotRule::Accepts(double pivot, Index k) const
{
    const double m = std::fabs(pivot);
    return m >= kPivotFloor && m > kPivotRatio * columnMax_[At(k)] && std::isfinite(pivot);
}

// Each piece of rows raises maxima of its own over the columns its rows were
// written in; they are merged after (a maximum does not depend on the order
// its values come in).
PivotRule PivotRule::Of(const SystemRows& s)
{
    const Index n = s.n;
    const auto written = [&](Index r) {
        const auto [c0, c1] = s.written[At(r)];
        return std::pair<Index, Index>{c0, std::min(c1, n)};
    };
    double cells = 0.0;
    for (Index r = 0; r < n; ++r)
        cells += static_cast<double>(std::max<Index>(written(r).second - written(r).first, 0));
    const int pieces = std::clamp<int>(workers::Pieces(cells), 1, static_cast<int>(std::max<Index>(n, 1)));
    const auto rowsOf = [&](int p) { return std::pair<Index, Index>{n * p / pieces, n * (p + 1) / pieces}; };
    // Piece p's maxima of columns lo[p] .. hi[p] - 1.
    std::vector<Index> lo(At(pieces), n), hi(At(pieces), 0);
    std::vector<std::vector<double>> maxima(At(pieces));
    for (int p = 0; p < pieces; ++p) {
        for (Index r = rowsOf(p).first; r < rowsOf(p).second; ++r)
            if (const auto [c0, c1] = written(r); c0 < c1) {
                lo[At(p)] = std::min(lo[At(p)], c0);
                hi[At(p)] = std::max(hi[At(p)], c1);
            }
        maxima[At(p)].assign(At(std::max<Index>(hi[At(p)] - lo[At(p)], 0)), 0.0);
    }
    workers::Team::Shared().Run(workers::SolverThreads(), pieces, [&](int p) {
        double* m = maxima[At(p)].data() - lo[At(p)];
        for (Index r = rowsOf(p).first; r < rowsOf(p).second; ++r)
            if (const auto [c0, c1] = written(r); c0 < c1)
                kernels::RaiseMaxima(s.row[At(r)] + c0, c1 - c0, m + c0);
    });
    std::vector<double> columnMax(At(n), 0.0);
    for (int p = 0; p < pieces; ++p)
        for (Index c = lo[At(p)]; c < hi[At(p)]; ++c) {
            const double v = maxima[At(p)][At(c - lo[At(p)])];
            columnMax[At(c)] = columnMax[At(c)] < v ? v : columnMax[At(c)];
        }
    return PivotRule(std::move(columnMax));
}

} // namespace elimination
