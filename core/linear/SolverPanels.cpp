// The columns right of a panel and the rows below it (Elimination.cpp): the
// panel's rows, each after the ones above it, then the multipliers of the
// rows below, then those rows, over the solver's threads.
//
// Looking ahead: the calling thread hands the rows below the next panel to
// the workers, gives the next panel's rows the panel's steps itself and
// eliminates that panel while they go on; it waits for them (Join) before
// anything reads or writes the rows they hold.
#include "core/linear/SolverKernels.h"
#include "core/linear/SolverSteps.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace elimination::steps {

using namespace elimination::kernels;

namespace {

constexpr Index kGroup = kTileRows;  // rows that go to a thread together

} // namespace

// Gives the panel's rows its steps right of it, the rows below their
// multipliers, and hands those rows out.
void Elimination::FinishPanel(Index K1)
{
    const Index K0 = K0_;
    Index cEnd = K1;
    for (Index q = K0; q <= K1; ++q)
        cEnd = std::max(cEnd, Last(q));
    // The panel's rows right of it, here: over the threads (by columns) it
    // gained nothing measurable.
    Triangle(K1 + 1, cEnd + 1);
    // The multipliers of the rows below: row r's of step q is A(q, r) / pivot.
    for (Index q = K0; q <= K1; ++q) {
        double* f = Step(q - K0) - K0;
        const Index end = std::max(Last(q), K1);
        Divide(f + K1 + 1, Row(q) + K1 + 1, Row(q)[q], end - K1);
        std::fill(f + end + 1, f + cEnd + 1, 0.0);
    }
    SelectBatch(K1);
    Join();
    HandOut(K1);
}

// The panel's rows receive, each after the ones above it, the panel's steps
// before their own over columns [a, b) (as far as each row reaches) and
// over the loads. The rows go in groups of kTileRows: a group first takes
// together the steps of the rows above it, then its own steps one row after
// another, so that each element still receives its steps in order.
void Elimination::Triangle(Index a, Index b) const
{
    const Index K0 = K0_;
    std::vector<double*> u(At(width_)), uLoads(At(width_));
    for (Index t = 0; t < width_; ++t) {
        u[At(t)] = Row(K0 + t);
        uLoads[At(t)] = &Load(K0 + t);
    }
    const double* f0 = steps_[side_].data();
    for (Index g0 = K0; g0 <= K0 + width_ - 1; g0 += kTileRows) {
        const Index count = std::min<Index>(kTileRows, K0 + width_ - g0), before = g0 - K0;
        double* rows[kTileRows];
        double* load[kTileRows];
        const double* f[kTileRows];
        Index from[kTileRows], to[kTileRows];
        for (Index i = 0; i < count; ++i) {
            rows[i] = Row(g0 + i);
            load[i] = &Load(g0 + i);
            f[i] = f0 + (before + i);
            from[i] = a;
            to[i] = last_[At(g0 + i)] + 1;
        }
        const auto steps = [&](Index first, Index i0, Index rowsOf, Index stepsOf) {
            if (b > a)
                UpdateRows(rows + i0, f + i0, ld_, rowsOf, u.data() + first, stepsOf, a, b, from + i0, to + i0);
            UpdateRows(load + i0, f + i0, ld_, rowsOf, uLoads.data() + first, stepsOf, 0, 1);
        };
        if (before > 0)
            steps(0, 0, count, before);
        for (Index i = 1; i < count; ++i) {
            f[i] += before * ld_;
            steps(before, i, 1, i);
        }
    }
}

// The rows below the panel that its steps change (batch_), each up to the
// last column of the pivot rows whose steps it takes (batchEnd_, past it),
// their extents raised.
void Elimination::SelectBatch(Index K1)
{
    batch_.clear();
    batchEnd_.clear();
    Index cEnd = K1;
    for (Index q = K0_; q <= K1; ++q)
        cEnd = std::max(cEnd, Last(q));
    for (Index r = K1 + 1; r <= cEnd; ++r) {
        Index end = -1;
        for (Index t = 0; t < width_; ++t)
            if (Step(t)[r - K0_] != 0.0)
                end = std::max(end, Last(K0_ + t));
        if (end >= r) {
            Last(r) = std::max(Last(r), end);
            batch_.push_back(r);
            batchEnd_.push_back(end + 1);
        }
    }
}

// The rows batch_[first .. end) to the pieces (at most so many) in groups of
// kGroup, in turn by their number: from one panel to the next a row stays
// with the same piece, so in the cache of the same thread. Answers the
// pieces.
int Elimination::DealRows(Index first, Index end, int most)
{
    Finishing& d = finishing_;
    const auto count = static_cast<std::size_t>(end - first);
    const auto groups = count == 0 ? Index(1) : batch_[At(end - 1)] / kGroup - batch_[At(first)] / kGroup + 1;
    const int pieces = static_cast<int>(std::clamp<Index>(most, 1, groups));
    const auto pieceOf = [&](Index r) { return static_cast<std::size_t>(r / kGroup % pieces); };
    d.start.assign(At(pieces) + 1, 0);
    for (Index i = first; i < end; ++i)
        ++d.start[pieceOf(batch_[At(i)]) + 1];
    for (std::size_t p = 1; p < d.start.size(); ++p)
        d.start[p] += d.start[p - 1];
    d.rows.resize(count);
    d.loads.resize(count);
    d.multipliers.resize(count);
    d.from.resize(count);
    d.to.resize(count);
    std::vector<Index> next(d.start.begin(), d.start.end() - 1);
    for (Index i = first; i < end; ++i) {
        const Index r = batch_[At(i)];
        const auto at = At(next[pieceOf(r)]++);
        d.rows[at] = Row(r);
        d.loads[at] = &Load(r);
        d.multipliers[at] = steps_[side_].data() + (r - K0_);
        d.from[at] = r;
        d.to[at] = batchEnd_[At(i)];
    }
    return pieces;
}

// The rows below receive the panel's steps: those of the next panel here,
// the others by the workers while this thread goes on (looking ahead: the
// wide bands of the 24k 3-D frame and truss calculate 1.26 and 1.30 times
// faster for it), or all of them over the threads.
void Elimination::HandOut(Index K1)
{
    Finishing& d = finishing_;
    d.fs = ld_;
    d.steps = width_;
    d.pivotRows.resize(At(width_));
    d.pivotLoads.resize(At(width_));
    for (Index t = 0; t < width_; ++t) {
        d.pivotRows[At(t)] = Row(K0_ + t);
        d.pivotLoads[At(t)] = &Load(K0_ + t);
    }
    const auto size = static_cast<Index>(batch_.size());
    Index near = 0;
    while (near < size && batch_[At(near)] <= K1 + kPanel)
        ++near;
    const auto work = [&](Index first, Index end) {
        double w = 0.0;
        for (Index i = first; i < end; ++i)
            w += static_cast<double>(batchEnd_[At(i)] - batch_[At(i)] + 1);
        return w * static_cast<double>(width_);
    };
    const double farWork = work(near, size);
    if (near > 0 && workers::WorkerPieces(farWork) > 1) {
        const int pieces = DealRows(near, size, workers::WorkerPieces(farWork));
        workers::Team::Shared().Start(workers::SolverThreads(), pieces, update_);
        ahead_ = true;
        // The next panel's rows, here.
        Finishing& n = near_;
        n.fs = d.fs;
        n.steps = d.steps;
        n.pivotRows = d.pivotRows;
        n.pivotLoads = d.pivotLoads;
        n.start = {0, near};
        n.rows.resize(At(near));
        n.loads.resize(At(near));
        n.multipliers.resize(At(near));
        n.from.resize(At(near));
        n.to.resize(At(near));
        for (Index i = 0; i < near; ++i) {
            const Index r = batch_[At(i)];
            n.rows[At(i)] = Row(r);
            n.loads[At(i)] = &Load(r);
            n.multipliers[At(i)] = steps_[side_].data() + (r - K0_);
            n.from[At(i)] = r;
            n.to[At(i)] = batchEnd_[At(i)];
        }
        Update{&n}(0);
        return;
    }
    const int pieces = DealRows(0, size, workers::Pieces(work(0, size)));
    ForPieces(pieces, update_);
}

void Elimination::Update::operator()(int piece) const
{
    const auto p = static_cast<std::size_t>(piece);
    const Index begin = d->start[p], count = d->start[p + 1] - begin;
    if (count == 0)
        return;
    const auto at = static_cast<std::size_t>(begin);
    const Index c0 = d->from[at], c1 = *std::max_element(d->to.begin() + begin, d->to.begin() + begin + count);
    const double* const* f = d->multipliers.data() + begin;
    UpdateRows(d->rows.data() + begin, f, d->fs, count, d->pivotRows.data(), d->steps, c0, c1,
               d->from.data() + begin, d->to.data() + begin);
    // The loads, as a column 0 of rows of their own.
    UpdateRows(d->loads.data() + begin, f, d->fs, count, d->pivotLoads.data(), d->steps, 0, 1);
}

// Waits for the workers' part of the last panel's update.
void Elimination::Join()
{
    if (!ahead_)
        return;
    ahead_ = false;
    workers::Team::Shared().Finish();
}

} // namespace elimination::steps
