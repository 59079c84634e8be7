// The columns right of a panel (Solver.cpp): the panel's row exchanges
// there, its pivot rows, each after the ones above it, then the rows below,
// over the solver's threads.
#include "core/SolverKernels.h"
#include "core/SolverSteps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace elimination::steps {

using namespace elimination::kernels;

namespace {

constexpr Index kGroup = kTileRows;  // rows that go to a thread together

} // namespace

// Gives the columns right of the panel (K1+1 .. n) its steps K0_ .. kEnd-1:
// first its row exchanges, then the pivot rows, each after the ones above
// it, then the rows from kEnd down that the steps change. Pivot rows that
// are not all finite there turn the elimination exact first, so that every
// row below receives the steps.
void Elimination::FinishPanel(Index K1, Index kEnd)
{
    TradeRight(K1);
    if (kEnd == K0_)
        return;
    const Index c0 = K1 + 1;
    // Pivot row q reaches as far right as the pivot rows whose steps it takes.
    Index reach = K1;
    for (Index q = K0_; q < kEnd; ++q) {
        for (Index s = K0_; s < q; ++s)
            if (Step(s - K0_)[q - K0_] != 0.0)
                Last(q) = std::max(Last(q), Last(s));
        reach = std::max(reach, Last(q));
    }
    const auto pivotRows = [&] {
        pivotRows_.resize(At(kEnd - K0_));
        pivotLoads_.resize(At(kEnd - K0_));
        for (Index q = K0_; q < kEnd; ++q) {
            pivotRows_[At(q - K0_)] = Row(q);
            pivotLoads_[At(q - K0_)] = &Load(q);
        }
    };
    pivotRows();
    Triangle(kEnd, c0, reach + 1);
    if (!exact_ && !PivotRowsFinite(kEnd, c0)) {
        BecomeExact();  // which moves the rows
        pivotRows();
    }
    UpdateBelow(kEnd, c0, SelectBatch(kEnd));
}

// The panel's row exchanges, in order, over the columns right of it.
void Elimination::TradeRight(Index K1)
{
    for (const Trade& t : trades_) {
        if (t.end > K1)
            std::swap_ranges(Row(t.k) + K1 + 1, Row(t.k) + t.end + 1, Row(t.p) + K1 + 1);
        std::swap(Load(t.k), Load(t.p));
    }
    trades_.clear();
}

// The pivot rows K0_ .. kEnd-1 receive, each after the ones above it, the
// panel's steps before their own over columns [a, b) and the load. Nothing
// is skipped: the results do not wait on a decision made from them. The
// rows go in groups of kTileRows: a group first takes together the steps of
// the rows above it, then its own steps one row after another, so that each
// element still receives its steps in order.
void Elimination::Triangle(Index kEnd, Index a, Index b)
{
    const Index fs = ld_;
    const double* const* u = pivotRows_.data();
    const double* const* uLoad = pivotLoads_.data();
    for (Index g0 = K0_; g0 < kEnd; g0 += kTileRows) {
        const Index count = std::min<Index>(kTileRows, kEnd - g0), before = g0 - K0_;
        double* rows[kTileRows];
        double* loads[kTileRows];
        const double* f[kTileRows];
        for (Index i = 0; i < count; ++i) {
            rows[i] = Row(g0 + i);
            loads[i] = &Load(g0 + i);
            f[i] = Step(0) + (before + i);
        }
        const auto steps = [&](Index first, Index i0, Index rowsOf, Index stepsOf) {
            if (b > a)
                UpdateRows(rows + i0, f + i0, fs, rowsOf, u + first, stepsOf, a, b);
            UpdateRows(loads + i0, f + i0, fs, rowsOf, uLoad + first, stepsOf, 0, 1);
        };
        if (before > 0)
            steps(0, 0, count, before);
        for (Index i = 1; i < count; ++i) {
            f[i] += before * fs;
            steps(before, i, 1, i);
        }
    }
}

bool Elimination::PivotRowsFinite(Index kEnd, Index c0)
{
    for (Index q = K0_; q < kEnd; ++q)
        if (!AllFinite(Row(q) + c0, std::max<Index>(Last(q) - c0 + 1, 0)) || !std::isfinite(Load(q)))
            return false;
    return true;
}

// The rows from kEnd down that the panel's steps change (batch_; all of
// them once exact), their extents raised; answers the last column the
// update reaches, the load column aside.
Index Elimination::SelectBatch(Index kEnd)
{
    batch_.clear();
    Index cEnd = K0_ + width_ - 1;
    for (Index s = K0_; s < kEnd; ++s)
        cEnd = std::max(cEnd, Last(s));
    for (Index r = kEnd; r <= Limit(kEnd - 1); ++r) {
        Index last = Last(r);
        bool any = exact_;
        for (Index t = 0; t < kEnd - K0_ && r < K0_ + height_; ++t)
            if (Step(t)[r - K0_] != 0.0) {
                any = true;
                last = std::max(last, Last(K0_ + t));
            }
        if (any) {
            Last(r) = last;
            batch_.push_back(r);
        }
    }
    return cEnd;
}

// The rows of batch_ receive the panel's steps over columns c0 .. cEnd and
// the load; a row the steps did not reach (when exact, below the panel's
// rows) with zero multipliers. They go to the pieces in groups of kGroup,
// in turn by their number: from one panel to the next a row stays with the
// same piece, so in the cache of the same thread.
void Elimination::UpdateBelow(Index kEnd, Index c0, Index cEnd)
{
    if (batch_.empty())
        return;
    const Index steps = kEnd - K0_;
    const double work = static_cast<double>(batch_.size()) * static_cast<double>(steps) * static_cast<double>(cEnd - c0 + 2);
    const auto groups = static_cast<Index>(batch_.back() / kGroup - batch_.front() / kGroup + 1);
    const int pieces = static_cast<int>(std::clamp<Index>(workers::Pieces(work), 1, groups));
    const auto pieceOf = [&](Index r) { return static_cast<std::size_t>(r / kGroup % pieces); };
    start_.assign(At(pieces) + 1, 0);
    for (const Index r : batch_)
        ++start_[pieceOf(r) + 1];
    for (std::size_t p = 1; p < start_.size(); ++p)
        start_[p] += start_[p - 1];
    rows_.resize(batch_.size());
    loads_.resize(batch_.size());
    multipliers_.resize(batch_.size());
    if (batch_.back() >= K0_ + height_)
        zeros_.assign(At((steps - 1) * ld_ + 1), 0.0);
    std::vector<Index> next(start_.begin(), start_.end() - 1);
    for (const Index r : batch_) {
        const auto i = At(next[pieceOf(r)]++);
        rows_[i] = Row(r);
        loads_[i] = &Load(r);
        multipliers_[i] = r < K0_ + height_ ? Step(0) + (r - K0_) : zeros_.data();
    }
    ForPieces(pieces, [&](int piece) {
        const Index begin = start_[At(piece)], count = start_[At(piece) + 1] - begin;
        const double* const* f = multipliers_.data() + begin;
        UpdateRows(rows_.data() + begin, f, ld_, count, pivotRows_.data(), steps, c0, cEnd + 1);
        // The loads, as a column 0 of rows of their own.
        UpdateRows(loads_.data() + begin, f, ld_, count, pivotLoads_.data(), steps, 0, 1);
    });
}

} // namespace elimination::steps
