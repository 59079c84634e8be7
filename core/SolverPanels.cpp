// The columns right of a panel (Solver.cpp): the panel's row swaps, its
// pivot rows, each after the ones above it, then the rows below.
//
// A large panel is handed to the workers by blocks of kBlock columns: each
// piece swaps, finishes the pivot rows of and updates its own blocks, and
// the calling thread takes the next panel's columns and the loads, then
// eliminates that panel while the workers go on. A block stays with the same
// piece from one panel to the next, so in the cache of the same thread. The
// rows below are updated only where a multiplier is not a zero, which is
// exact while the pivot rows are finite; a piece that finds them not finite
// in a block leaves that block for FinishLate, which gives every row the
// panel's steps there once the elimination has turned exact: the other
// blocks' rows left alone are those an exact update leaves as they are.
#include "core/SolverKernels.h"
#include "core/SolverSteps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace elimination::steps {

using namespace elimination::kernels;

bool Elimination::TrailingFinite(Index r, Index c0, Index last)
{
    return AllFinite(Row(r) + c0, std::max<Index>(last - c0 + 1, 0)) && std::isfinite(Load(r));
}

// The pivot rows K0 .. kEnd-1 as uPtr_ and uLoadPtr_.
void Elimination::PivotRows(Index K0, Index kEnd)
{
    uPtr_.resize(static_cast<std::size_t>(kEnd - K0));
    uLoadPtr_.resize(static_cast<std::size_t>(kEnd - K0));
    for (Index t = 0; t < kEnd - K0; ++t) {
        uPtr_[static_cast<std::size_t>(t)] = Row(K0 + t);
        uLoadPtr_[static_cast<std::size_t>(t)] = &Load(K0 + t);
    }
}

// The pivot rows K0 .. kEnd-1 (uPtr_) receive, each after the ones above
// it, the panel's steps before their own over columns [a, b), and over the
// load column with loads; step t of row r is f[t * fs + r - K0]. Nothing is
// skipped: the results do not wait on a decision made from them. The rows
// go in groups of kTileRows: a group first takes together the steps of the
// rows above it, then its own steps one row after another, so that each
// element still receives its steps in order.
void Elimination::Triangle(Index K0, Index kEnd, Index a, Index b, const double* f, Index fs, bool loads) const
{
    for (Index g0 = K0; g0 < kEnd; g0 += kTileRows) {
        const Index count = std::min<Index>(kTileRows, kEnd - g0);
        double* rows[kTileRows];
        double* load[kTileRows];
        const double* fr[kTileRows];
        for (Index i = 0; i < count; ++i) {
            rows[i] = Row(g0 + i);
            load[i] = &Load(g0 + i);
            fr[i] = f + (g0 + i - K0);
        }
        const Index before = g0 - K0;
        const auto steps = [&](double* const* r, const double* const* fi, Index n, const double* const* u, Index k) {
            if (b > a)
                UpdateRows(r, fi, fs, n, u, k, a, b);
        };
        if (before > 0) {
            steps(rows, fr, count, uPtr_.data(), before);
            if (loads)
                UpdateRows(load, fr, fs, count, uLoadPtr_.data(), before, 0, 1);
        }
        for (Index i = 1; i < count; ++i) {
            const double* fi = f + before * fs + (g0 + i - K0);
            steps(rows + i, &fi, 1, uPtr_.data() + before, i);
            if (loads)
                UpdateRows(load + i, &fi, fs, 1, uLoadPtr_.data() + before, i, 0, 1);
        }
    }
}

// The rows from firstRow down that the panel's steps K0 .. kEnd-1 change
// (all of them once exact) as batch_, their extents raised; answers the
// last column the update reaches, the load column aside.
Index Elimination::SelectBatch(Index K0, Index K1, Index kEnd, Index firstRow)
{
    batch_.clear();
    if (exact_) {
        for (Index r = firstRow; r < n_; ++r)
            batch_.push_back(r);
        return n_ - 1;
    }
    Index cEnd = K1;
    for (Index s = K0; s < kEnd; ++s)
        cEnd = std::max(cEnd, Last(s));
    const Index limit = Limit(kEnd - 1);
    for (Index r = firstRow; r <= limit; ++r) {
        Index last = Last(r);
        bool any = false;
        for (Index t = 0; t < kEnd - K0; ++t)
            if (Step(t)[r - K0] != 0.0) {
                any = true;
                last = std::max(last, Last(K0 + t));
            }
        if (!any)
            continue;
        Last(r) = last;
        batch_.push_back(r);
    }
    return cEnd;
}

// Gives the columns right of the panel (K1+1 .. n) the panel's steps K0 ..
// kEnd-1: first the pivot rows, each after the ones above it, then the rows
// from firstRow down.
void Elimination::FinishPanel(Index K0, Index K1, Index kEnd, Index firstRow, bool ahead)
{
    const Index steps = kEnd - K0;
    if (steps <= 0) {
        TradeRight(K1);
        return;
    }
    const Index c0 = K1 + 1;
    Index reach = K1;
    for (Index q = K0; q < kEnd; ++q) {
        Index last = Last(q);
        for (Index s = K0; s < q; ++s)
            if (Step(s - K0)[q - K0] != 0.0)
                last = std::max(last, Last(s));
        Last(q) = last;
        reach = std::max(reach, last);
    }
    Index cEnd = SelectBatch(K0, K1, kEnd, firstRow);
    if (!exact_ && ahead && SpreadPanel(K0, K1, kEnd, firstRow, cEnd))
        return;

    TradeRight(K1);
    PivotRows(K0, kEnd);
    Triangle(K0, kEnd, c0, (exact_ ? n_ - 1 : reach) + 1, Step(0), rows_, true);
    for (Index q = K0; q < kEnd && !exact_; ++q)
        if (!TrailingFinite(q, c0, Last(q))) {
            BecomeExact();  // which may move the rows
            PivotRows(K0, kEnd);
            cEnd = SelectBatch(K0, K1, kEnd, firstRow);
        }
    if (batch_.empty())
        return;
    // The rows go to the pieces in groups of kTileRows, in turn by their
    // number: from one panel to the next a row stays with the same piece, so
    // in the cache of the same thread.
    const auto count = static_cast<Index>(batch_.size());
    // Looking ahead, the next panel's columns are updated here first, and
    // the rest by the workers while this thread eliminates that panel.
    const Index split = std::min(K1 + kPanel, cEnd) + 1;
    const bool handOut = ahead && split <= cEnd;
    const int pieces = Pieces(count, kTileRows, BatchWork(steps, c0, cEnd), handOut);
    // The rows come in increasing order: a piece is found once a group.
    start_.assign(static_cast<std::size_t>(pieces) + 1, 0);
    owner_.resize(batch_.size());
    for (std::size_t i = 0, group = std::size_t(-1), who = 0; i < batch_.size(); ++i) {
        if (const auto g = static_cast<std::size_t>(batch_[i] / kTileRows); g != group) {
            group = g;
            who = g % static_cast<std::size_t>(pieces);
        }
        owner_[i] = static_cast<int>(who);
        ++start_[who + 1];
    }
    for (std::size_t p = 1; p < start_.size(); ++p)
        start_[p] += start_[p - 1];
    rowPtr_.resize(batch_.size());
    loadPtr_.resize(batch_.size());
    fPtr_.resize(batch_.size());
    next_.assign(start_.begin(), start_.end() - 1);
    for (std::size_t b = 0; b < batch_.size(); ++b) {
        const auto i = static_cast<std::size_t>(next_[static_cast<std::size_t>(owner_[b])]++);
        rowPtr_[i] = Row(batch_[b]);
        loadPtr_[i] = &Load(batch_[b]);
        fPtr_[i] = Step(0) + (batch_[b] - K0);
    }
    if (handOut && pieces > 1) {
        update_ = {this, split, cEnd + 1, steps, rows_};
        workers::Team::Shared().Start(workers::SolverThreads(), pieces, update_);
        ahead_ = true;
        UpdateRows(rowPtr_.data(), fPtr_.data(), rows_, count, uPtr_.data(), steps, c0, split);
    } else {
        update_ = {this, c0, cEnd + 1, steps, rows_};
        ForPieces(pieces, update_);
    }
}

// The panel handed out by blocks of columns, when it is large enough and
// its band narrow enough; false (and nothing done) when not.
bool Elimination::SpreadPanel(Index K0, Index K1, Index kEnd, Index firstRow, Index cEnd)
{
    const Index c0 = K1 + 1, split = K1 + kPanel + 1, steps = kEnd - K0;
    if (batch_.empty() || split > cEnd || cEnd - c0 >= kWidestSpread)
        return false;
    const auto count = static_cast<Index>(batch_.size());
    const Index blocks = cEnd / kBlock - split / kBlock + 1;
    const int pieces = static_cast<int>(std::min<Index>(workers::WorkerPieces(BatchWork(steps, c0, cEnd)), blocks));
    if (pieces <= 1)
        return false;

    // The workers read these until Join; the next panel records swaps of its own.
    spreadTrades_.assign(trades_.begin(), trades_.end());
    trades_.clear();
    spreadLast_.assign(last_.begin() + K0, last_.begin() + kEnd);
    rowPtr_.resize(batch_.size());
    loadPtr_.resize(batch_.size());
    fPtr_.resize(batch_.size());
    for (std::size_t b = 0; b < batch_.size(); ++b) {
        rowPtr_[b] = Row(batch_[b]);
        loadPtr_[b] = &Load(batch_[b]);
        fPtr_[b] = Step(0) + (batch_[b] - K0);
    }
    PivotRows(K0, kEnd);
    failed_.assign(static_cast<std::size_t>(blocks), 0);
    spread_ = {this, K0, kEnd, split, cEnd, firstRow, fLast_, steps, rows_, Step(0), pieces, failed_.data()};
    workers::Team::Shared().Start(workers::SolverThreads(), pieces, spread_);
    ahead_ = spreading_ = true;

    // This thread: the next panel's columns, the loads, and the swaps right
    // of the pivot rows, where a row below may still reach.
    if (!FinishColumns(c0, split))
        late_.emplace_back(c0, split);
    for (const Trade& t : spreadTrades_) {
        std::swap(Load(t.k), Load(t.p));
        if (t.end > cEnd)
            std::swap_ranges(Row(t.k) + cEnd + 1, Row(t.k) + t.end + 1, Row(t.p) + cEnd + 1);
    }
    Triangle(K0, kEnd, 0, 0, Step(0), rows_, true);
    bool finite = true;
    for (Index q = K0; q < kEnd; ++q)
        finite = finite && std::isfinite(Load(q));
    if (finite)
        UpdateRows(loadPtr_.data(), fPtr_.data(), rows_, count, uLoadPtr_.data(), steps, 0, 1);
    lateLoads_ = !finite;
    if (Late())
        BecomeExact();
    return true;
}

// Columns [a, b) of the panel handed out by blocks: its swaps there, its
// pivot rows, then, when those are finite there, the rows below. False
// when they are not (the rows below then left as they are).
bool Elimination::FinishColumns(Index a, Index b) const
{
    const Spread& s = spread_;
    // The traded rows' cells here are asked for together, rather than one
    // trade waiting for them after another.
    for (const Trade& t : spreadTrades_)
        if (const Index e = std::min(t.end + 1, b); e > a)
            for (Index c = a; c < e; c += 8) {
                __builtin_prefetch(Row(t.k) + c, 1);
                __builtin_prefetch(Row(t.p) + c, 1);
            }
    for (const Trade& t : spreadTrades_)
        if (const Index e = std::min(t.end + 1, b); e > a)
            std::swap_ranges(Row(t.k) + a, Row(t.k) + e, Row(t.p) + a);
    Triangle(s.K0, s.kEnd, a, b, s.f, s.fs, false);
    for (Index q = s.K0; q < s.kEnd; ++q)
        if (const Index last = std::min(spreadLast_[static_cast<std::size_t>(q - s.K0)], b - 1);
            last >= a && !AllFinite(Row(q) + a, last - a + 1))
            return false;
    UpdateRows(rowPtr_.data(), fPtr_.data(), s.fs, static_cast<Index>(rowPtr_.size()), uPtr_.data(), s.steps, a, b);
    return true;
}

// The blocks of a piece: those whose place among all blocks of kBlock
// columns is the piece's in turn, whatever the panel.
void Elimination::SpreadPiece(int piece) const
{
    const Spread& s = spread_;
    const Index first = s.FirstBlock(), last = s.cEnd / kBlock, pieces = s.pieces;
    for (Index J = first + ((piece - first) % pieces + pieces) % pieces; J <= last; J += pieces) {
        const auto [a, b] = s.Block(J);
        if (!FinishColumns(a, b))
            s.failed[J - first] = 1;
    }
}

void Elimination::UpdatePiece(int piece) const
{
    const Index begin = start_[static_cast<std::size_t>(piece)], end = start_[static_cast<std::size_t>(piece) + 1];
    const double* const* f = fPtr_.data() + begin;
    if (update_.c1 > update_.c0)
        UpdateRows(rowPtr_.data() + begin, f, update_.fs, end - begin, uPtr_.data(), update_.steps, update_.c0,
                   update_.c1);
    // The load column, as a column 0 of rows of their own.
    UpdateRows(loadPtr_.data() + begin, f, update_.fs, end - begin, uLoadPtr_.data(), update_.steps, 0, 1);
}

// Waits for the workers' part of the last panel's update, and notes the
// blocks they left.
void Elimination::Join()
{
    if (!ahead_)
        return;
    workers::Team::Shared().Finish();
    ahead_ = false;
    if (!spreading_)
        return;
    spreading_ = false;
    for (std::size_t j = 0; j < failed_.size(); ++j)
        if (failed_[j])
            late_.push_back(spread_.Block(spread_.FirstBlock() + static_cast<Index>(j)));
}

// The late columns (and loads) of the last panel handed out by blocks: every
// row from its first row down receives its steps there, nothing skipped, a
// row past the last one its elimination reached with zero multipliers. The
// elimination is exact and its rows whole.
void Elimination::FinishLate()
{
    const Spread& s = spread_;
    const std::vector<double> zeros(static_cast<std::size_t>((s.steps - 1) * s.fs + 1), 0.0);
    std::vector<double*> rows, loads;
    std::vector<const double*> f;
    for (Index r = s.firstRow; r < n_; ++r) {
        rows.push_back(Row(r));
        loads.push_back(&Load(r));
        f.push_back(r <= s.fLast ? s.f + (r - s.K0) : zeros.data());
    }
    PivotRows(s.K0, s.kEnd);
    const auto count = static_cast<Index>(rows.size());
    for (const auto& [a, b] : late_)
        UpdateRows(rows.data(), f.data(), s.fs, count, uPtr_.data(), s.steps, a, b);
    if (lateLoads_)
        UpdateRows(loads.data(), f.data(), s.fs, count, uLoadPtr_.data(), s.steps, 0, 1);
    late_.clear();
    lateLoads_ = false;
}

} // namespace elimination::steps
