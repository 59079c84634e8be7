// Gaussian elimination with partial pivoting on the augmented system
// [K | F] (n rows, n + 1 columns), then back substitution.
//
// Every element receives exactly the operations of the plain elimination
// (PlainElimination.h), in the same order (step 1, 2, ...), each rounded as
// written: f = A(i,k) / pivot once per row, then A(i,j) - f * A(k,j) for
// j = k .. n+1 (this file, SolverPanels.cpp and SolverKernels.cpp are
// compiled with -ffp-contract=off: no fused multiply-add). The reduced
// system, the residues left below the diagonal and X are therefore bit for
// bit those of the plain elimination. Two freedoms are taken:
//
// * Order across elements. Columns are eliminated in panels of kPanel: the
//   panel's columns step by step (the pivot search needs its column up to
//   date), the multipliers kept aside; then the columns right of it receive
//   the panel's steps, still in step order for each element. A row exchange
//   inside a panel carries the row's pending multipliers with it.
// * Operations that cannot change a bit are skipped. a - f * u leaves a as
//   it is when f * u is a zero and a is not -0.0: a zero multiplier against
//   a finite pivot row, or a finite multiplier against a zero of the pivot
//   row. An elimination makes a -0.0 only out of a -0.0, so when the matrix
//   holds neither -0.0 nor a value that is not finite at the start, the
//   skips are exact as long as the pivot rows and multipliers are finite.
//   Skipping is what makes a banded stiffness cheap: rows below the lowest
//   row that starts in column k are left alone, and row updates stop at the
//   last non-zero column of the pivot rows. Parts of rows never written
//   since the matrix was sized hold +0.0 and are not read.
//
// A matrix that holds a -0.0 or a value that is not finite is eliminated
// exactly from the start: nothing skipped, every row made to hold every
// column. One that makes a value that is not finite on the way turns exact
// at the panel where a pivot row or multiplier first holds one: that panel
// is eliminated again when its own columns show it (nothing of the rows
// was written yet); when its pivot rows show it right of the panel, every
// row below receives the panel's steps there.
//
// The rows below a panel are updated over the solver's threads
// (core/linear/Workers.h), each element by one thread, so that it still receives
// its operations in step order; the results are those of one thread,
// whatever the number of threads. The calling thread looks ahead: it
// eliminates the next panel while the workers finish the last
// (SolverPanels.cpp). The pivot search, the panel's own columns and
#include "core/linear/Elimination.h"
#include "core/linear/SolverKernels.h"
#include "core/linear/SolverSteps.h"
#include "core/linear/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace elimination::steps {

using namespace elimination::kernels;

// Per row its first and last non-zero (reach_, last_) and its diagonal, and
// whether the matrix holds a -0.0 or a value that is not finite, over the
// rows' written columns in pieces of whole rows.
void Elimination::Scan()
{
    std::vector<Index> first(At(n_));
    last_.assign(At(n_), -1);
    diagonal_.assign(At(n_), 0.0);
    double cells = 0.0;
    for (const auto& [c0, c1] : s_.written)
        cells += static_cast<double>(std::max<Index>(std::min(c1, n_) - c0, 0));
    // Over the threads: 6 to 21 % off the whole calculation of the 24k models.
    const int pieces = static_cast<int>(std::clamp<Index>(workers::Pieces(cells), 1, std::max<Index>(n_, 1)));
    std::vector<char> special(At(pieces), 0);
    ForPieces(pieces, [&](int p) {
        bool odd = false;
        for (Index r = n_ * p / pieces; r < n_ * (p + 1) / pieces; ++r) {
            const Index c0 = s_.written[At(r)].first, c1 = std::min(s_.written[At(r)].second, n_);
            RowScan s{n_, -1, false};
            if (c0 < c1)
                s = ScanRow(Row(r), c0, c1, n_);
            if (c0 <= r && r < c1)
                diagonal_[At(r)] = std::fabs(Row(r)[r]);
            odd = odd || s.special || Special(Load(r));
            Last(r) = s.last;
            first[At(r)] = s.first;
        }
        special[At(p)] = odd;
    });
    reach_.assign(At(n_), -1);
    for (Index r = 0; r < n_; ++r)
        if (first[At(r)] < n_)
            reach_[At(first[At(r)])] = r;
    for (Index c = 1; c < n_; ++c)
        reach_[At(c)] = std::max(reach_[At(c)], reach_[At(c - 1)]);
    if (std::find(special.begin(), special.end(), 1) != special.end())
        BecomeExact();
}

// The rows eliminated before step k, for the rule: those before the panel
// in their storage, where they are final up to the panel's last column (its
// columns receive every step before it opens; the workers may still be
// right of it), the panel's own in its copy.
bool Elimination::Accepted(double pivot, Index k)
{
    motion_.resize(At(n_));
    products_.resize(At(n_) + 8);
    // Row r's cells from r + 1 up to k that may not be zeros.
    const auto held = [&](Index r) { return std::max<Index>(std::min({k, Last(r), Stored(r)}) - r, 0); };
    const EliminatedRows rows{
        [&](Index i, const double* w) {
            if (i >= K0_) {
                double s = 0.0;
                for (Index j = i + 1; j <= k; ++j)
                    s = s + Col(j - K0_)[i - K0_] * w[j];
                return s;
            }
            // The next row's cells are fetched while this one is summed.
            const Index next = i > 0 ? held(i - 1) : 0;
            return SumOfProducts(Row(i) + i + 1, w + i + 1, held(i), i > 0 ? Row(i - 1) + i : Row(i), next,
                                 products_.data());
        },
        [&](Index i) { return i >= K0_ ? Col(i - K0_)[i - K0_] : Row(i)[i]; }};
    return PivotAccepted(pivot, k, diagonal_.data(), motion_.data(), rows);
}

// From here on nothing is skipped: every row holds every column (the
// storage widens them) and reaches every row below and every column right.
void Elimination::BecomeExact()
{
    if (s_.widen)
        s_.widen();
    exact_ = true;
    std::fill(reach_.begin(), reach_.end(), n_ - 1);
    std::fill(last_.begin(), last_.end(), n_ - 1);
}

Index Elimination::Run()
{
    if (n_ == 0)
        return 0;
    Scan();
    for (Index K0 = 0; K0 < n_; K0 += kPanel) {
        const Index K1 = std::min(K0 + kPanel, n_) - 1;
        OpenPanel(K0, K1);
        bool finite = true;
        Index stop = EliminatePanel(K0, K1, finite);
        if (!finite) {
            trades_.clear();
            Join();  // the rows are about to move
            BecomeExact();
            OpenPanel(K0, K1);
            stop = EliminatePanel(K0, K1, finite);
        }
        ClosePanel();
        FinishPanel(K1, stop, stop > K1);
        if (stop <= K1)
            return stop;
    }
    Join();
    return n_;
}

// Rows K0 .. Limit(K1) of the panel's columns into the panel, eight rows at
// a time (each column of the copy then written a cache line at a time).
// Left of what a row stores it holds +0.0, which no step of the panel
// changes: a row the step at column k reaches is stored from k on (Reach).
void Elimination::OpenPanel(Index K0, Index K1)
{
    K0_ = K0;
    width_ = K1 - K0 + 1;
    height_ = ld_ = Limit(K1) - K0 + 1;
    side_ ^= 1;
    panel_.resize(At(ld_ * kPanel));
    steps_[side_].resize(At(ld_ * kPanel));
    constexpr Index B = 8;
    for (Index i0 = 0; i0 < height_; i0 += B) {
        const Index rows = std::min(B, height_ - i0);
        const double* row[B];
        Index stored[B];
        for (Index i = 0; i < rows; ++i) {
            row[i] = Row(K0 + i0 + i) + K0;
            stored[i] = std::clamp<Index>(First(K0 + i0 + i) - K0, 0, width_);
        }
        for (Index j = 0; j < width_; ++j)
            for (Index i = 0; i < rows; ++i)
                Col(j)[i0 + i] = j >= stored[i] ? row[i][j] : 0.0;
    }
}

void Elimination::ClosePanel()
{
    constexpr Index B = 8;
    for (Index i0 = 0; i0 < height_; i0 += B) {
        const Index rows = std::min(B, height_ - i0);
        double* row[B];
        Index stored[B];
        for (Index i = 0; i < rows; ++i) {
            row[i] = Row(K0_ + i0 + i) + K0_;
            stored[i] = std::clamp<Index>(First(K0_ + i0 + i) - K0_, 0, width_);
        }
        for (Index j = 0; j < width_; ++j)
            for (Index i = 0; i < rows; ++i)
                if (j >= stored[i])
                    row[i][j] = Col(j)[i0 + i];
    }
}

// Rows k and p trade columns k .. n and loads, with the multipliers of the
// panel's earlier steps, still owed to their columns right of the panel.
// The panel's own columns are traded in its copy, the others once the panel
// is done (TradeRight); right of both rows' last non-zero both hold +0.0.
void Elimination::Swap(Index k, Index p)
{
    const Index kk = k - K0_, pp = p - K0_;
    trades_.push_back({k, p, std::max({Last(k), Last(p), K0_ + width_ - 1})});
    std::swap(Last(k), Last(p));
    for (Index t = 0; t < kk; ++t)
        std::swap(Step(t)[kk], Step(t)[pp]);
    for (Index j = kk; j < width_; ++j)
        std::swap(Col(j)[kk], Col(j)[pp]);
}

// The steps K0 .. K1 on the panel's own columns, each row as the plain
// elimination does it (the rows below Limit, left alone, are zero in the
// step's column). Answers the step whose pivot was refused, K1 + 1 when
// none was; every column of the panel then holds the steps before it.
// Unless exact, finite turns false, and the panel stops, at a pivot row or
// multipliers that are not all finite.
Index Elimination::EliminatePanel(Index K0, Index K1, bool& finite)
{
    for (Index k = K0; k <= K1; ++k) {
        const Index kk = k - K0, end = Limit(k) - K0 + 1;
        const Index p = k + FirstLargest(Col(kk) + kk, end - kk);
        if (p != k)
            Swap(k, p);
        const double pivot = Col(kk)[kk];
        if (!Accepted(pivot, k))
            return k;
        double* f = Step(kk);
        Divide(f + kk + 1, Col(kk) + kk + 1, pivot, end - kk - 1);
        std::fill(f + end, f + height_, 0.0);
        for (Index j = kk; j < width_ && finite && !exact_; ++j)
            finite = std::isfinite(Col(j)[kk]);
        if (!exact_ && (!finite || !AllFinite(f + kk + 1, end - kk - 1))) {
            finite = false;
            return k;
        }
        StepColumns(panel_.data(), ld_, kk, kk, width_, f, kk + 1, end);
    }
    return K1 + 1;
}

// X(i) := (A(i, n+1) - s) / A(i, i), s summed over j = i+1 .. n in order.
// A term with A(i, j) a zero adds a zero to s (which is never -0.0: a sum is
// -0.0 only when both its terms are) and is left out while every X(j) is
// finite; right of what a row stores, A(i, j) is +0.0.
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
            for (Index j = i + 1; j < n_; ++j)
                s = s + (j <= Stored(i) ? row[j] : 0.0) * x[j];
        }
        x[i] = (Load(i) - s) / row[i];
        finite = finite && std::isfinite(x[i]);
    }
}

} // namespace elimination::steps

namespace elimination {

using steps::Elimination;
using steps::kPanel;

// Place r of the storage, whatever row an exchange brings there, only ever
// holds combinations of the rows up to reach(r), the last row that starts at
// or left of column r: step k involves rows k .. reach(k) alone, and reach
// grows with k. It is written no further right than the last column of
// those rows, except over its panel's columns, which are written whole; as
// a pivot row it is read up to the last column of any pivot row of its
// panel. Hence up to the last column of the rows up to reach(end of its
// panel). It is written from the first column of the rows at or below it.
Spans Reach(Spans pattern)
{
    const auto n = static_cast<Index>(pattern.size());
    const auto at = [](Index i) { return static_cast<std::size_t>(i); };
    std::vector<Index> reach(at(n), -1), lastUpTo(at(n));
    for (Index r = 0; r < n; ++r) {
        const Index first = std::min(pattern[at(r)].first, r);
        reach[at(first)] = std::max(reach[at(first)], r);
        lastUpTo[at(r)] = std::max(pattern[at(r)].second, r);
    }
    for (Index c = 1; c < n; ++c) {
        reach[at(c)] = std::max(reach[at(c)], reach[at(c - 1)]);
        lastUpTo[at(c)] = std::max(lastUpTo[at(c)], lastUpTo[at(c - 1)]);
    }
    // Row r's pattern is read for the last time as its reach is written.
    Index lo = n;
    for (Index r = n - 1; r >= 0; --r) {
        lo = std::min({lo, pattern[at(r)].first, r});
        const Index panelEnd = std::min(r / kPanel * kPanel + kPanel - 1, n - 1);
        pattern[at(r)] = {lo, lastUpTo[at(std::max(reach[at(panelEnd)], panelEnd))]};
    }
    return pattern;
}

// A panel holds the rows its steps reach, and a row a step reaches is
// stored from that step's column on (Reach): the tallest panel runs from its
// first column to the last row stored from one of its columns.
std::size_t WorkBytes(const Spans& reach)
{
    const std::size_t perRow = 2 * sizeof(double)                       // diagonal, a pivot's motion
                               + 3 * sizeof(Index)                      // extents, reach, first columns
                               + 2 * sizeof(Index) + 3 * sizeof(void*)  // a panel's rows below, their pieces, loads, multipliers
                               + 2 * sizeof(void*) + 4 * sizeof(Index)  // the rows handed in
                               + 2 * sizeof(double);                    // the solution, a row's terms in it
    const std::size_t perPanelRow = 3 * kPanel * sizeof(double);        // the panel's columns, its multipliers and the last panel's
    Index tallest = 0;
    for (Index r = 0; r < static_cast<Index>(reach.size()); ++r) {
        const Index first = std::min(reach[static_cast<std::size_t>(r)].first, r);
        tallest = std::max(tallest, r - first / kPanel * kPanel + 1);
    }
    return reach.size() * perRow + static_cast<std::size_t>(tallest) * perPanelRow;
}

bool Solve(SystemRows& rows, double* x)
{
    Elimination e(rows);
    if (e.Run() < rows.n)
        return false;
    e.BackSubstitute(x);
    return true;
}

bool Triangulate(SystemRows& rows)
{
    return Elimination(rows).Run() == rows.n;
}

} // namespace elimination
