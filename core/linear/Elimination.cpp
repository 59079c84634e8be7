// The elimination of a symmetric system [K | F] on its upper triangle,
// without row exchanges, then back substitution.
//
// Every element receives exactly the operations of the plain elimination
// (PlainElimination.h), in the same order (step 1, 2, ...), each rounded as
// written: f = A(k,i) / pivot once per row, then A(i,j) - f * A(k,j) for
// j = i .. n (this file, SolverPanels.cpp and SolverKernels.cpp are
// compiled with -ffp-contract=off: no fused multiply-add). The reduced
// triangle and X are therefore bit for bit those of the plain elimination.
// Two freedoms are taken:
//
// * Order across elements. Steps are taken in panels of kPanel: the
//   panel's rows step by step over the panel's columns, then over the
//   columns right of it (SolverPanels.cpp), then the rows below receive the
//   panel's steps, still in step order for each element.
// * Operations that cannot change a bit are skipped. a - f * u leaves a as
//   it is when f * u is a zero and a is not -0.0: a zero multiplier against
//   a finite pivot row, or a finite multiplier against a zero of the pivot
//   row. An elimination makes a -0.0 only out of a -0.0, and the scan reads
//   every -0.0 as +0.0 first. Skipping is what makes a banded stiffness
//   cheap: step k changes the rows up to the last non-zero column of row k
//   alone, and a row update stops at the last non-zero column of the pivot
//   rows. Parts of rows never written since the matrix was sized hold +0.0
//   and are not read.
//
// A system that holds a value that is not finite is refused by the scan.
// One that makes such a value on the way gives a pivot or a solution that
// is not finite, the plain elimination as well: each is refused, the first
// by the pivot rule, the second by the calculation.
//
// The rows below a panel are updated over the solver's threads
// (core/linear/Workers.h), each element by one thread, so that it still
// receives its operations in step order; the results are those of one
// thread, whatever the number of threads. The calling thread looks ahead:
// it gives the next panel's rows the last panel's steps and eliminates
// that panel while the workers finish the rows below (SolverPanels.cpp).
#include "core/linear/Elimination.h"
#include "core/linear/SolverKernels.h"
#include "core/linear/SolverSteps.h"
#include "core/linear/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace elimination::steps {

using namespace elimination::kernels;

// Per row its last non-zero (last_) and its diagonal over the rows' written
// columns in pieces of whole rows; a -0.0 made +0.0. False when the system
// holds a value that is not finite.
bool Elimination::Scan()
{
    last_.assign(At(n_), -1);
    diagonal_.assign(At(n_), 0.0);
    double cells = 0.0;
    for (const auto& [c0, c1] : s_.written)
        cells += static_cast<double>(std::max<Index>(std::min(c1, n_) - c0, 0));
    // Over the threads: the whole calculation of the 24k models takes 1.09
    // to 1.15 times as long without it (docs/calculation.md).
    const int pieces = static_cast<int>(std::clamp<Index>(workers::Pieces(cells), 1, std::max<Index>(n_, 1)));
    std::vector<char> finite(At(pieces), 1);
    force_.resize(At(n_));
    ForPieces(pieces, [&](int p) {
        bool ok = true;
        for (Index r = n_ * p / pieces; r < n_ * (p + 1) / pieces; ++r) {
            const Index c0 = std::max(s_.written[At(r)].first, r), c1 = std::min(s_.written[At(r)].second, n_);
            RowScan s{-1, Special(Load(r))};
            if (c0 < c1) {
                const RowScan row = ScanRow(Row(r), c0, c1);
                s = {row.last, s.special || row.special};
            }
            if (s.special) {
                for (Index c = c0; c < c1; ++c) {
                    Row(r)[c] = Row(r)[c] + 0.0;
                    ok = ok && std::isfinite(Row(r)[c]);
                }
                Load(r) = Load(r) + 0.0;
                ok = ok && std::isfinite(Load(r));
            }
            if (c0 <= r && r < c1)
                diagonal_[At(r)] = std::fabs(Row(r)[r]);
            force_[At(r)] = Load(r);
            Last(r) = std::max(s.last, r);
        }
        finite[At(p)] = ok;
    });
    return std::find(finite.begin(), finite.end(), 0) == finite.end();
}

// The rows eliminated before step k, for the rule: each final up to the
// panel's last column.
bool Elimination::Accepted(double pivot, Index k)
{
    motion_.resize(At(n_));
    products_.resize(At(n_) + 8);
    // Row r's cells from r + 1 up to k that may not be zeros.
    const auto held = [&](Index r) { return std::max<Index>(std::min({k, Last(r), Stored(r)}) - r, 0); };
    const EliminatedRows rows{
        [&](Index i, const double* w) {
            // The next row's cells are fetched while this one is summed.
            const Index next = i > 0 ? held(i - 1) : 0;
            return SumOfProducts(Row(i) + i + 1, w + i + 1, held(i), i > 0 ? Row(i - 1) + i : Row(i), next,
                                 products_.data());
        },
        [&](Index i) { return Row(i)[i]; }};
    return PivotAccepted(pivot, k, diagonal_.data(), motion_.data(), rows);
}

Index Elimination::Run()
{
    if (n_ == 0)
        return 0;
    if (!Scan())
        return 0;
    for (Index K0 = 0; K0 < n_; K0 += kPanel) {
        const Index K1 = std::min(K0 + kPanel, n_) - 1;
        const Index stop = EliminatePanel(K0, K1);
        if (stop <= K1) {
            Join();
            return stop;
        }
        FinishPanel(K1);
    }
    Join();
    return n_;
}

// The steps K0 .. K1 on the panel's own columns, row by row as the plain
// elimination does it; the multipliers of the panel's rows kept. Answers the
// step whose pivot was refused, K1 + 1 when none was. The panel's rows have
// received every step before K0.
Index Elimination::EliminatePanel(Index K0, Index K1)
{
    K0_ = K0;
    width_ = K1 - K0 + 1;
    ld_ = 1;
    for (Index r = K0; r <= K1; ++r)
        ld_ = std::max(ld_, Stored(r) - K0 + 1);
    side_ ^= 1;
    steps_[side_].resize(At(ld_ * kPanel));
    for (Index k = K0; k <= K1; ++k) {
        const double pivot = Row(k)[k];
        if (!Accepted(pivot, k))
            return k;
        double* f = Step(k - K0) - K0;
        const Index end = std::min(K1, Last(k));
        Divide(f + k + 1, Row(k) + k + 1, pivot, end - k);
        std::fill(f + std::max(end, k) + 1, f + K1 + 1, 0.0);
        for (Index r = k + 1; r <= end; ++r)
            if (f[r] != 0.0) {
                SubtractMultiple(Row(r) + r, Row(k) + r, f[r], end - r + 1);
                Last(r) = std::max(Last(r), Last(k));
            }
    }
    return K1 + 1;
}

// X(i) := (A(i, n+1) - s) / A(i, i), s summed over j = i+1 .. n in order.
// A term with A(i, j) a zero adds a zero to s (which is never -0.0: a sum is
// -0.0 only when both its terms are) and is left out while every X(j) is
// finite: once one is not, the terms of every column the row stores.
void Elimination::BackSubstitute(double* x)
{
    products_.resize(At(n_) + 8);
    bool finite = true;
    for (Index i = n_ - 1; i >= 0; --i) {
        const double* row = Row(i);
        double s = 0.0;
        if (finite) {
            // The rows are read from the last up, each from its diagonal
            // on: the next one's cells are fetched while this one is summed.
            const Index held = std::max<Index>(std::min(Last(i), Stored(i)) - i, 0);
            const Index nextHeld = i > 0 ? std::max<Index>(std::min(Last(i - 1), Stored(i - 1)) - i + 1, 0) : 0;
            s = SumOfProducts(row + i + 1, x + i + 1, held, i > 0 ? Row(i - 1) + i : row, nextHeld, products_.data());
        } else {
            for (Index j = i + 1; j <= Stored(i); ++j)
                s = s + row[j] * x[j];
        }
        x[i] = (Load(i) - s) / row[i];
        finite = finite && std::isfinite(x[i]);
    }
}

bool Elimination::Accepted(const double* x) const
{
    return SolutionAccepted(n_, diagonal_.data(), force_.data(), x);
}

} // namespace elimination::steps

namespace elimination {

using steps::Elimination;
using steps::kPanel;

// Step k writes the rows k+1 .. hi(k) over columns up to hi(k): hi(r) is at
// least the last non-zero of row r and the largest hi(k) of the rows above
// that reaches r. The rows of a panel are read together as pivot rows, each
// as far as the longest: all of them are stored that far.
Spans Reach(Spans pattern)
{
    const auto n = static_cast<Index>(pattern.size());
    const auto at = [](Index i) { return static_cast<std::size_t>(i); };
    Index above = -1;  // the largest hi of the rows above
    for (Index K0 = 0; K0 < n; K0 += kPanel) {
        const Index K1 = std::min(K0 + kPanel, n) - 1;
        for (Index r = K0; r <= K1; ++r) {
            Index hi = std::max(pattern[at(r)].second, r);
            if (above >= r)
                hi = std::max(hi, above);
            above = std::max(above, hi);
        }
        for (Index r = K0; r <= K1; ++r)
            pattern[at(r)] = {r, above};
    }
    return pattern;
}

// The multipliers of a panel reach as far as its rows are stored.
std::size_t WorkBytes(const Spans& reach)
{
    const std::size_t perRow = 3 * sizeof(double)                       // diagonal, load, a pivot's motion
                               + 3 * sizeof(Index)                      // last non-zero, the batch and its ends
                               + 3 * sizeof(void*) + 2 * sizeof(Index)  // a panel's rows below: rows, loads, multipliers, columns
                               + 2 * sizeof(void*) + 4 * sizeof(Index)  // the rows handed in
                               + 2 * sizeof(double);                    // the solution, a row's terms in it
    const std::size_t perPanelRow = 2 * kPanel * sizeof(double);        // the panel's multipliers and the last panel's
    Index tallest = 0;
    for (Index r = 0; r < static_cast<Index>(reach.size()); ++r)
        tallest = std::max(tallest, reach[static_cast<std::size_t>(r)].second - r / kPanel * kPanel + 1);
    return reach.size() * perRow + static_cast<std::size_t>(tallest) * perPanelRow;
}

bool Solve(SystemRows& rows, double* x)
{
    Elimination e(rows);
    if (e.Run() < rows.n)
        return false;
    e.BackSubstitute(x);
    return e.Accepted(x);
}

} // namespace elimination
