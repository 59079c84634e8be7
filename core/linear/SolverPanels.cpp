// The columns right of a panel (Elimination.cpp): the panel's row exchanges
// there, its pivot rows, each after the ones above it, then the rows below
// that its steps change, over the solver's threads.
//
// Looking ahead: the calling thread finishes the next panel's columns
// first and hands the rest to the workers, then eliminates that panel
// while they go on; it waits for them (Join) before anything reads or
// writes the columns they hold. The workers take the columns by blocks,
// each block whole (its row exchanges, its pivot rows, its rows below); the
// rows below are updated only where a multiplier is not a zero, which is
// exact while the pivot rows are finite, so a block whose pivot rows are not
// is left to FinishLate, which gives every row below the panel's steps there
// once the elimination has turned exact. Without looking ahead the rows
// below go to the threads by rows.
#include "core/linear/SolverKernels.h"
#include "core/linear/SolverSteps.h"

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

// Gives the columns right of the panel (K1+1 .. n) its steps K0_ .. kEnd-1.
// Pivot rows that are not all finite there turn the elimination exact
// first, so that every row below receives the steps.
void Elimination::FinishPanel(Index K1, Index kEnd, bool lookAhead)
{
    Join();
    Finishing& d = finishing_;
    d.K0 = K0_;
    d.kEnd = kEnd;
    d.fs = ld_;
    d.height = height_;
    d.f = Step(0);
    d.trades = std::move(trades_);
    trades_.clear();
    if (kEnd == K0_) {
        TradeRight(K1);
        return;
    }
    // Pivot row q reaches as far right as the pivot rows whose steps it takes.
    d.pivotLast.clear();
    for (Index q = K0_; q < kEnd; ++q) {
        for (Index s = K0_; s < q; ++s)
            if (Step(s - K0_)[q - K0_] != 0.0)
                Last(q) = std::max(Last(q), Last(s));
        d.pivotLast.push_back(Last(q));
    }
    const auto pivotRows = [&] {
        d.pivotRows.clear();
        d.pivotLoads.clear();
        for (Index q = K0_; q < kEnd; ++q) {
            d.pivotRows.push_back(Row(q));
            d.pivotLoads.push_back(&Load(q));
        }
    };
    pivotRows();
    const Index c0 = K1 + 1, cEnd = SelectBatch(kEnd);
    lookAhead = lookAhead && !exact_ && !batch_.empty() && c0 + kPanel <= cEnd && workers::WorkerPieces(Work(c0, cEnd)) > 1;
    // Looking ahead: the 24k plate, frames and truss calculate 1.3 to 1.45
    // times faster for it, the plane mesh 1.07.
    if (lookAhead) {
        HandOut(c0, cEnd);
        return;
    }
    TradeRight(K1);
    Triangle(c0, *std::max_element(d.pivotLast.begin(), d.pivotLast.end()) + 1, true);
    if (!exact_ && !PivotRowsFinite(c0, n_, true)) {
        BecomeExact();  // which moves the rows
        pivotRows();
        UpdateBelow(c0, SelectBatch(kEnd));
        return;
    }
    UpdateBelow(c0, cEnd);
}

// Multiply-subtract operations of the panel's update of the rows below over
// columns c0 .. cEnd and the load.
double Elimination::Work(Index c0, Index cEnd) const
{
    return static_cast<double>(batch_.size()) * static_cast<double>(finishing_.kEnd - finishing_.K0) *
           static_cast<double>(cEnd - c0 + 2);
}

// The rows of batch_ receive the panel's steps over columns c0 .. cEnd and
// the loads, over the threads by rows.
void Elimination::UpdateBelow(Index c0, Index cEnd)
{
    if (batch_.empty())
        return;
    const int pieces = DealRows(workers::Pieces(Work(c0, cEnd)));
    update_ = {this, c0, cEnd + 1, pieces, false, nullptr};
    ForPieces(pieces, update_);
}

// The panel's row exchanges, in order, over the columns right of it and
// the loads.
void Elimination::TradeRight(Index K1)
{
    for (const Trade& t : finishing_.trades) {
        if (t.end > K1)
            std::swap_ranges(Row(t.k) + K1 + 1, Row(t.k) + t.end + 1, Row(t.p) + K1 + 1);
        std::swap(Load(t.k), Load(t.p));
    }
    finishing_.trades.clear();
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

// The rows of batch_, their loads and multipliers, to the pieces (at most
// so many) in groups of kGroup, in turn by their number: from one panel to
// the next a row stays with the same piece, so in the cache of the same
// thread. Answers the pieces.
int Elimination::DealRows(int most)
{
    Finishing& d = finishing_;
    const auto groups = batch_.empty() ? Index(1) : batch_.back() / kGroup - batch_.front() / kGroup + 1;
    const int pieces = static_cast<int>(std::clamp<Index>(most, 1, groups));
    const auto pieceOf = [&](Index r) { return static_cast<std::size_t>(r / kGroup % pieces); };
    d.start.assign(At(pieces) + 1, 0);
    for (const Index r : batch_)
        ++d.start[pieceOf(r) + 1];
    for (std::size_t p = 1; p < d.start.size(); ++p)
        d.start[p] += d.start[p - 1];
    d.rows.resize(batch_.size());
    d.loads.resize(batch_.size());
    d.multipliers.resize(batch_.size());
    if (!batch_.empty() && batch_.back() >= d.K0 + d.height)
        d.zeros.assign(At((d.kEnd - d.K0 - 1) * d.fs + 1), 0.0);
    std::vector<Index> next(d.start.begin(), d.start.end() - 1);
    for (const Index r : batch_) {
        const auto i = At(next[pieceOf(r)]++);
        d.rows[i] = Row(r);
        d.loads[i] = &Load(r);
        d.multipliers[i] = r < d.K0 + d.height ? d.f + (r - d.K0) : d.zeros.data();
    }
    return pieces;
}

// The pivot rows receive, each after the ones above it, the panel's steps
// before their own over columns [a, b), and over the loads when asked.
// Nothing is skipped: the results do not wait on a decision made from
// them. The rows go in groups of kTileRows: a group first takes together
// the steps of the rows above it, then its own steps one row after
// another, so that each element still receives its steps in order.
void Elimination::Triangle(Index a, Index b, bool loads) const
{
    const Finishing& d = finishing_;
    for (Index g0 = d.K0; g0 < d.kEnd; g0 += kTileRows) {
        const Index count = std::min<Index>(kTileRows, d.kEnd - g0), before = g0 - d.K0;
        double* rows[kTileRows];
        double* load[kTileRows];
        const double* f[kTileRows];
        for (Index i = 0; i < count; ++i) {
            rows[i] = d.pivotRows[At(before + i)];
            load[i] = d.pivotLoads[At(before + i)];
            f[i] = d.f + (before + i);
        }
        const auto steps = [&](Index first, Index i0, Index rowsOf, Index stepsOf) {
            if (b > a)
                UpdateRows(rows + i0, f + i0, d.fs, rowsOf, d.pivotRows.data() + first, stepsOf, a, b);
            if (loads)
                UpdateRows(load + i0, f + i0, d.fs, rowsOf, d.pivotLoads.data() + first, stepsOf, 0, 1);
        };
        if (before > 0)
            steps(0, 0, count, before);
        for (Index i = 1; i < count; ++i) {
            f[i] += before * d.fs;
            steps(before, i, 1, i);
        }
    }
}

// Whether the pivot rows are finite over columns [a, b) (as far as each
// reaches), and their loads when asked.
bool Elimination::PivotRowsFinite(Index a, Index b, bool loads) const
{
    const Finishing& d = finishing_;
    for (std::size_t q = 0; q < d.pivotRows.size(); ++q) {
        if (const Index last = std::min(d.pivotLast[q], b - 1); last >= a && !AllFinite(d.pivotRows[q] + a, last - a + 1))
            return false;
        if (loads && !std::isfinite(*d.pivotLoads[q]))
            return false;
    }
    return true;
}

// Columns [a, b) of the panel handed out by blocks: its row exchanges there,
// its pivot rows, then, when those are finite there, the rows below. False
// when they are not (the rows below then left as they are).
bool Elimination::FinishColumns(Index a, Index b) const
{
    const Finishing& d = finishing_;
    for (const Trade& t : d.trades)
        if (const Index e = std::min(t.end + 1, b); e > a)
            std::swap_ranges(Row(t.k) + a, Row(t.k) + e, Row(t.p) + a);
    Triangle(a, b, false);
    if (!PivotRowsFinite(a, b, false))
        return false;
    UpdateRows(d.rows.data(), d.multipliers.data(), d.fs, static_cast<Index>(d.rows.size()), d.pivotRows.data(),
               d.kEnd - d.K0, a, b);
    return true;
}

// The same for the loads.
bool Elimination::FinishLoads() const
{
    const Finishing& d = finishing_;
    for (const Trade& t : d.trades)
        std::swap(Load(t.k), Load(t.p));
    Triangle(0, 0, true);
    if (!PivotRowsFinite(0, 0, true))
        return false;
    UpdateRows(d.loads.data(), d.multipliers.data(), d.fs, static_cast<Index>(d.loads.size()), d.pivotLoads.data(),
               d.kEnd - d.K0, 0, 1);
    return true;
}

// The columns right of the panel by blocks: the next panel's columns and
// the loads here, the rest to the workers.
void Elimination::HandOut(Index c0, Index cEnd)
{
    const Finishing& d = finishing_;
    DealRows(1);
    const Index split = c0 + kPanel, blocks = cEnd / kBlock - split / kBlock + 1;
    const int pieces = static_cast<int>(std::min<Index>(workers::WorkerPieces(Work(c0, cEnd)), blocks));
    failed_.assign(At(blocks), 0);
    update_ = {this, split, cEnd + 1, pieces, true, failed_.data()};
    workers::Team::Shared().Start(workers::SolverThreads(), pieces, update_);
    ahead_ = true;
    // Where a row below reaches right of the pivot rows, its exchanges
    // are this thread's.
    for (const Trade& t : d.trades)
        if (t.end > cEnd)
            std::swap_ranges(Row(t.k) + cEnd + 1, Row(t.k) + t.end + 1, Row(t.p) + cEnd + 1);
    if (!FinishColumns(c0, split))
        late_.emplace_back(c0, split);
    lateLoads_ = !FinishLoads();
    if (!late_.empty() || lateLoads_)
        Join();
}

void Elimination::Update::operator()(int piece) const
{
    const Finishing& d = e->finishing_;
    if (byBlocks) {
        const Index first = c0 / kBlock;
        for (Index J = first + ((piece - first) % pieces + pieces) % pieces; J * kBlock < c1; J += pieces)
            if (!e->FinishColumns(std::max(J * kBlock, c0), std::min((J + 1) * kBlock, c1)))
                failed[J - first] = 1;
        return;
    }
    const Index begin = d.start[e->At(piece)], count = d.start[e->At(piece) + 1] - begin;
    const double* const* f = d.multipliers.data() + begin;
    UpdateRows(d.rows.data() + begin, f, d.fs, count, d.pivotRows.data(), d.kEnd - d.K0, c0, c1);
    // The loads, as a column 0 of rows of their own.
    UpdateRows(d.loads.data() + begin, f, d.fs, count, d.pivotLoads.data(), d.kEnd - d.K0, 0, 1);
}

// Waits for the workers' part of the last panel's update, and finishes the
// blocks they left.
void Elimination::Join()
{
    if (!ahead_)
        return;
    workers::Team::Shared().Finish();
    ahead_ = false;
    if (update_.byBlocks)
        for (std::size_t j = 0; j < failed_.size(); ++j)
            if (failed_[j]) {
                const Index J = update_.c0 / kBlock + static_cast<Index>(j);
                late_.emplace_back(std::max(J * kBlock, update_.c0), std::min((J + 1) * kBlock, update_.c1));
            }
    if (!late_.empty() || lateLoads_)
        FinishLate();
}

// The late columns (and loads) of the last panel handed out by blocks:
// every row below its pivot rows receives its steps there, nothing skipped,
// a row past the last one its steps reached with zero multipliers. The
// elimination turns exact first.
void Elimination::FinishLate()
{
    BecomeExact();
    Finishing& d = finishing_;
    const Index steps = d.kEnd - d.K0;
    for (Index q = d.K0; q < d.kEnd; ++q)
        d.pivotRows[At(q - d.K0)] = Row(q);
    d.zeros.assign(At((steps - 1) * d.fs + 1), 0.0);
    std::vector<double*> rows, loads;
    std::vector<const double*> f;
    for (Index r = d.kEnd; r < n_; ++r) {
        rows.push_back(Row(r));
        loads.push_back(&Load(r));
        f.push_back(r < d.K0 + d.height ? d.f + (r - d.K0) : d.zeros.data());
    }
    const auto count = static_cast<Index>(rows.size());
    for (const auto& [a, b] : late_)
        UpdateRows(rows.data(), f.data(), d.fs, count, d.pivotRows.data(), steps, a, b);
    if (lateLoads_)
        UpdateRows(loads.data(), f.data(), d.fs, count, d.pivotLoads.data(), steps, 0, 1);
    late_.clear();
    lateLoads_ = false;
}

} // namespace elimination::steps
