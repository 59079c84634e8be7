// Gaussian elimination with partial pivoting on the augmented system
// [K | F] (n rows, n + 1 columns), then back substitution.
//
// Every element receives exactly the operations of the plain row-by-row
// elimination, in the same order (step 1, 2, ...), each rounded as written:
// f = A(i,k) / pivot once per row, then A(i,j) - f * A(k,j) for j = k .. n+1
// (this file and its loops, core/SolverKernels.cpp, are compiled with
// -ffp-contract=off: no fused multiply-add).
// The reduced system, the residues left below the diagonal and X are
// therefore bit for bit those of the plain loop. Two freedoms are taken:
//
// * Order across elements. Columns are eliminated in panels of kPanel: the
//   panel columns are eliminated step by step (the pivot search needs its
//   column up to date), the multipliers are kept aside, and the columns to
//   the right receive the panel's steps afterwards, still in step order for
//   each element. A row swap inside a panel carries the row's pending
//   multipliers with it.
// * Operations that cannot change a bit are skipped. a - f * u leaves a as it
//   is when f * u is a zero and a is not -0.0: a zero multiplier against a
//   finite pivot row, or a finite multiplier against a zero of the pivot row.
//   An elimination can only make a -0.0 out of a -0.0, so when the matrix
//   holds neither -0.0 nor a non-finite value at the start, skipping stays
//   exact as long as the pivot rows and multipliers are finite; both are
//   checked before any skip relies on them. Otherwise ("exact" mode) nothing
//   is skipped. Skipping is what makes a banded stiffness matrix cheap: rows
//   below the lowest row that starts in column k are left alone, and row
//   updates stop at the last non-zero column of the pivot rows.
// * Parts of rows that were never written since the matrix was sized are not
//   read: they hold +0.0 (see matrice::WrittenColumns), which adds nothing to
//   the column maxima and row extents that the scan at the start gathers.
//
// Rows are reached through pointers, the load column through pointers of its
// own, so a row need only be stored over the columns the elimination can
// reach (Reach); in exact mode, which reaches them all, the storage widens
// every row first.
//
// Rows are independent of one another within the scan and within the delayed
// update of a panel, so these are spread over threads (core/Workers.h) in
// pieces of whole rows: each element still receives its operations in step
// order from one thread, and the results are those of one thread, whatever
// the number of threads. The update looks ahead: the calling thread gives
// the next panel's columns their share first, then eliminates that panel
// while the workers update the columns right of it, and waits for them
// before anything reads those columns. The pivot search, the panel's own
// columns, its pivot rows, its row swaps, the decisions to stop and to turn
// exact, and everything the user sees stay on the calling thread.
#include "core/Elimination.h"
#include "core/SolverKernels.h"
#include "core/matrice.h"

#include "core/UiServices.h"
#include "core/Workers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using elimination::Index;
using elimination::Spans;
using elimination::SystemRows;
using namespace elimination::kernels;

constexpr double kPivotFloor = 1e-18;  // absolute floor of a pivot
constexpr double kPivotRatio = 1e-12;  // floor relative to the pivot's column before elimination
constexpr const char* kSmallPivots = "Few pivots are too small to solve the system.";

constexpr Index kPanel = 32;  // columns eliminated together

// The pieces [0, count) is cut into, in whole groups of `grain`: two per
// thread (one left for another to take when a thread is held back), or one
// alone when the work (multiply-subtract operations or cells read) is too
// small for threads to pay.
int Pieces(Index count, Index grain, double work)
{
    const Index groups = (count + grain - 1) / grain;
    return static_cast<int>(std::clamp<Index>(groups, 1, workers::Pieces(work)));
}

// job(piece) for each piece, over the solver's threads.
template <class Job>
void ForPieces(int pieces, const Job& job)
{
    if (pieces <= 1)
        job(0);
    else
        workers::Team::Shared().Run(workers::SolverThreads(), pieces, job);
}

class Elimination {
public:
    explicit Elimination(SystemRows& s) : s_(s), n_(s.n) {}
    ~Elimination() { Join(); }
    Elimination(const Elimination&) = delete;
    Elimination& operator=(const Elimination&) = delete;

    // True when every pivot was accepted; false leaves the matrix as the
    // plain loop leaves it when it stops at that pivot.
    bool Run();
    void BackSubstitute(double* x);

private:
    double* Row(Index r) { return s_.row[static_cast<std::size_t>(r)]; }
    double& Load(Index r) { return *s_.load[static_cast<std::size_t>(r)]; }
    // First column row r's storage holds; the row is +0.0 left of it.
    Index First(Index r) const { return s_.stored.empty() ? 0 : s_.stored[static_cast<std::size_t>(r)].first; }
    double* Col(Index j) { return panel_.data() + j * rows_; }         // column K0_ + j
    double* Step(Index j) { return steps_[side_].data() + j * rows_; }  // step K0_ + j
    Index Limit(Index k) const { return exact_ ? n_ - 1 : std::max(reach_[static_cast<std::size_t>(k)], k); }
    Index& Last(Index r) { return last_[static_cast<std::size_t>(r)]; }

    void Scan();
    bool Accepted(double pivot, Index k) const;
    Index PivotRow(Index k, Index limit);
    void Swap(Index k, Index p, Index K0, Index K1);
    void TradeRight(Index K1);
    void BecomeExact();
    void Reserve(Index rows);
    void OpenPanel(Index K0, Index K1);
    void LoadRows(Index from, Index to);
    void ClosePanel();
    Index EliminatePanel(Index K0, Index K1);
    void Widen();
    bool TrailingFinite(Index r, Index c0, Index last);
    void PivotRows(Index K0, Index kEnd);
    void Triangle(Index K0, Index kEnd, Index c0, Index cEnd);
    void FinishPanel(Index K0, Index K1, Index kEnd, Index firstRow, bool ahead);
    void UpdatePiece(int piece) const;
    void Join();

    SystemRows& s_;
    Index n_;
    bool exact_ = false;
    std::vector<double> colMax_;  // largest |A(i,k)| of each column before elimination
    std::vector<Index> reach_;    // per column c: last row whose first non-zero was at or left of c at the start
    std::vector<Index> last_;     // per row: no non-zero right of this column (< n), load column aside
    // The current panel's rows from K0_ on, as far as the panel reaches
    // (rows_ of them, at least), by columns (row K0_ + i of column K0_ + j
    // at Col(j)[i]), so that the pivot search and each step run down
    // contiguous memory: its columns, copied out and written back once the
    // panel is done, and the multipliers of its steps (Step(j)[i]), written
    // by each step down to row fLast_ (a zero where the step leaves a row
    // alone). A banded system needs them only as tall as its band: they stay
    // in cache. The multipliers take two buffers in turn: the workers may
    // still read the last panel's.
    Index K0_ = 0, rows_ = 0;
    std::vector<double> panel_, steps_[2];
    int side_ = 0;
    Index width_ = 0, height_ = 0;  // of the open panel (height_ 0: none)
    Index fLast_ = -1;            // last row whose multipliers the current panel writes
    struct Trade {
        Index k, p, end;  // rows k and p trade their loads and columns up to end
    };
    std::vector<Trade> trades_;   // the panel's row swaps right of it, in order
    std::vector<Index> batch_;     // the rows of a panel's delayed update
    std::vector<Index> start_;     // where each piece's rows begin in rowPtr_ and fPtr_
    std::vector<Index> next_;      // where the next row of each piece goes
    std::vector<int> owner_;       // the piece of each row of batch_
    std::vector<double> products_;  // a row's terms in the back substitution
    std::vector<double*> rowPtr_, loadPtr_;
    std::vector<const double*> uPtr_, uLoadPtr_, fPtr_;
    // The part of a panel's update handed to the workers: columns [c0, c1)
    // and the loads of the rows, by the steps of the panel.
    struct Update {
        const Elimination* e;
        Index c0, c1, steps, fs;
        void operator()(int piece) const { e->UpdatePiece(piece); }
    } update_{this, 0, 0, 0, 0};
    bool ahead_ = false;  // the workers are on update_
};

void Elimination::Scan()
{
    const auto n = static_cast<std::size_t>(n_);
    colMax_.assign(n, 0.0);
    last_.assign(n, -1);
    reach_.assign(n, -1);
    std::vector<Index> first(n);
    double cells = 0.0;
    for (const auto& [c0, c1] : s_.written)
        cells += static_cast<double>(std::max<Index>(c1 - c0, 0));
    // Each piece but the first raises column maxima of its own over the
    // columns its rows were written in, merged after: a maximum does not
    // depend on the order its values come in.
    const int pieces = Pieces(n_, 1, cells);
    const auto rowsOf = [&](int p) { return std::pair<Index, Index>{n_ * p / pieces, n_ * (p + 1) / pieces}; };
    const auto at = [](auto i) { return static_cast<std::size_t>(i); };
    std::vector<Index> lo(at(pieces), n_), start(at(pieces) + 1, 0);
    for (int p = 1; p < pieces; ++p) {
        Index hi = 0;
        const auto [begin, end] = rowsOf(p);
        for (Index r = begin; r < end; ++r)
            if (const auto [c0, c1] = s_.written[at(r)]; c0 < std::min(c1, n_)) {
                lo[at(p)] = std::min(lo[at(p)], c0);
                hi = std::max(hi, std::min(c1, n_));
            }
        start[at(p) + 1] = start[at(p)] + std::max<Index>(hi - lo[at(p)], 0);
    }
    std::vector<double> maxima(at(start[at(pieces)]), 0.0);
    std::vector<char> special(at(pieces), 0);
    ForPieces(pieces, [&](int p) {
        const auto [begin, end] = rowsOf(p);
        bool odd = false;
        for (Index r = begin; r < end; ++r) {
            const auto [c0, written] = s_.written[at(r)];
            const Index c1 = std::min(written, n_);
            RowScan s{n_, -1, false};
            if (c0 < c1)
                s = ScanRow(Row(r), c0, c1, n_, p == 0 ? colMax_.data() + c0 : maxima.data() + (start[at(p)] + c0 - lo[at(p)]));
            odd = odd || s.special || Special(Load(r));
            Last(r) = s.last;
            first[at(r)] = s.first;
        }
        special[at(p)] = odd;
    });
    for (int p = 1; p < pieces; ++p) {
        const double* m = maxima.data() + start[at(p)];
        for (Index c = lo[at(p)]; c < lo[at(p)] + (start[at(p) + 1] - start[at(p)]); ++c)
            colMax_[at(c)] = colMax_[at(c)] < m[c - lo[at(p)]] ? m[c - lo[at(p)]] : colMax_[at(c)];
    }
    for (Index r = 0; r < n_; ++r)
        if (const Index f = first[static_cast<std::size_t>(r)]; f < n_)
            reach_[static_cast<std::size_t>(f)] = r;
    for (Index c = 1; c < n_; ++c)
        reach_[static_cast<std::size_t>(c)] = std::max(reach_[static_cast<std::size_t>(c)], reach_[static_cast<std::size_t>(c - 1)]);
    exact_ = std::find(special.begin(), special.end(), 1) != special.end();
    if (exact_)
        Widen();
}

bool Elimination::Accepted(double pivot, Index k) const
{
    const double m = std::fabs(pivot);
    return m >= kPivotFloor && m > kPivotRatio * colMax_[static_cast<std::size_t>(k)] && std::isfinite(pivot);
}

// First row holding the strictly largest |A(i,k)|, rows k..limit; the rows
// below limit hold zeros in column k.
Index Elimination::PivotRow(Index k, Index limit)
{
    return k + FirstLargest(Col(k - K0_) + (k - K0_), limit - k + 1);
}

// Rows k and p trade columns k..n with the multipliers of the panel's earlier
// steps, which are still owed to their columns right of the panel. The
// panel's own columns are traded in its copy; the columns right of it are
// read by nothing before the panel is done, and are traded then (TradeRight).
void Elimination::Swap(Index k, Index p, Index K0, Index K1)
{
    // Right of both rows' last non-zero (and of the panel) both hold +0.0.
    trades_.push_back({k, p, exact_ ? n_ - 1 : std::max({Last(k), Last(p), K1})});
    std::swap(Last(k), Last(p));
    for (Index t = 0; t < k - K0; ++t)
        std::swap(Step(t)[k - K0], Step(t)[p - K0]);
}

// The trades of the panel, in order, over the columns right of it (memory
// moved, too little work to share).
void Elimination::TradeRight(Index K1)
{
    for (const Trade& t : trades_) {
        if (t.end > K1)
            std::swap_ranges(Row(t.k) + K1 + 1, Row(t.k) + t.end + 1, Row(t.p) + K1 + 1);
        std::swap(Load(t.k), Load(t.p));
    }
    trades_.clear();
}

// From here on nothing is skipped. Rows of the panel not yet visited have a
// zero multiplier for every step so far, and join the open panel.
void Elimination::BecomeExact()
{
    if (exact_)
        return;
    exact_ = true;
    Join();  // the rows may move
    Widen();
    Reserve(n_ - K0_);
    for (Index j = 0; j < width_; ++j)
        std::fill(Step(j) + (fLast_ + 1 - K0_), Step(j) + (n_ - K0_), 0.0);
    if (height_ > 0 && K0_ + height_ < n_)
        LoadRows(K0_ + height_, n_ - 1);
    fLast_ = n_ - 1;
}

// Room for rows K0_ .. K0_ + rows - 1, keeping what this panel holds; the
// last panel's multipliers are no longer needed once the workers are done.
void Elimination::Reserve(Index rows)
{
    if (rows <= rows_)
        return;
    Join();
    const auto size = static_cast<std::size_t>(rows * kPanel);
    std::vector<double> panel(size), steps(size);
    for (Index j = 0; j < width_; ++j) {
        std::copy_n(Col(j), height_, panel.data() + j * rows);
        std::copy_n(Step(j), std::clamp<Index>(fLast_ - K0_ + 1, 0, rows_), steps.data() + j * rows);
    }
    panel_.swap(panel);
    steps_[side_].swap(steps);
    steps_[side_ ^ 1].assign(size, 0.0);
    rows_ = rows;
}

void Elimination::OpenPanel(Index K0, Index K1)
{
    K0_ = K0;
    side_ ^= 1;
    width_ = K1 - K0 + 1;
    height_ = 0;
    fLast_ = Limit(K1);
    Reserve(fLast_ - K0 + 1);
    LoadRows(K0, fLast_);
}

// Rows from..to (the next ones) join the open panel. Left of what a row
// stores it holds +0.0, which no step of the panel changes: a row the step
// at column k reaches is stored from k on (Reach).
void Elimination::LoadRows(Index from, Index to)
{
    // Eight rows at a time: each column of the copy is then written a
    // cache line at a time.
    constexpr Index B = 8;
    for (Index r0 = from; r0 <= to; r0 += B) {
        const Index rows = std::min(B, to - r0 + 1);
        const double* row[B];
        Index stored[B];
        for (Index i = 0; i < rows; ++i) {
            row[i] = Row(r0 + i) + K0_;
            stored[i] = std::clamp<Index>(First(r0 + i) - K0_, 0, width_);
        }
        double* p = panel_.data() + (r0 - K0_);
        for (Index j = 0; j < width_; ++j)
            for (Index i = 0; i < rows; ++i)
                p[j * rows_ + i] = j >= stored[i] ? row[i][j] : 0.0;
    }
    height_ = to - K0_ + 1;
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
        const double* p = panel_.data() + i0;
        for (Index j = 0; j < width_; ++j)
            for (Index i = 0; i < rows; ++i)
                if (j >= stored[i])
                    row[i][j] = p[j * rows_ + i];
    }
    height_ = 0;
}

// The steps K0..K1 on the panel's own columns, each row as the plain loop
// does it (the rows below Limit, left alone, are zero in the step's column).
// Answers the step whose pivot was refused, K1 + 1 when none was.
Index Elimination::EliminatePanel(Index K0, Index K1)
{
    for (Index k = K0; k <= K1; ++k) {
        const Index kk = k - K0;
        const Index p = PivotRow(k, Limit(k));
        if (p != k) {
            Swap(k, p, K0, K1);
            for (Index j = kk; j < width_; ++j)
                std::swap(Col(j)[kk], Col(j)[p - K0]);
        }
        const double pivot = Col(kk)[kk];
        if (!Accepted(pivot, k))
            return k;
        if (!exact_) {
            bool finite = true;
            for (Index j = kk; j < width_; ++j)
                finite &= std::isfinite(Col(j)[kk]);
            if (!finite)
                BecomeExact();
        }
        // Every row gets the step, zero multipliers too: without a -0.0 or a
        // value that is not finite, a - 0 * u is a.
        const Index end = Limit(k) - K0 + 1;
        double* f = Step(kk);
        Divide(f + kk + 1, Col(kk) + kk + 1, pivot, end - kk - 1);
        const bool finite = AllFinite(f + kk + 1, end - kk - 1);
        std::fill(f + end, f + (fLast_ - K0 + 1), 0.0);
        StepColumns(panel_.data(), rows_, kk, kk, width_, f, kk + 1, end);
        if (!exact_ && !finite)
            BecomeExact();
    }
    return K1 + 1;
}

void Elimination::Widen()
{
    if (s_.widen)
        s_.widen();
}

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

// The pivot rows K0 .. kEnd-1 receive, each after the ones above it, the
// panel's steps before their own over columns c0..cEnd and the load column.
// Nothing is skipped: the results do not wait on a decision made from them.
// They stay on this thread, which then hands them to every other. The rows
// go in groups of kTileRows: a group first takes together the steps of the
// rows above it, then its own steps one row after another, so that each
// element still receives its steps in order.
void Elimination::Triangle(Index K0, Index kEnd, Index c0, Index cEnd)
{
    PivotRows(K0, kEnd);
    for (Index g0 = K0; g0 < kEnd; g0 += kTileRows) {
        const Index count = std::min<Index>(kTileRows, kEnd - g0);
        double* rows[kTileRows];
        double* loads[kTileRows];
        const double* f[kTileRows];
        for (Index i = 0; i < count; ++i) {
            rows[i] = Row(g0 + i);
            loads[i] = &Load(g0 + i);
            f[i] = Step(0) + (g0 + i - K0);
        }
        const Index before = g0 - K0;
        if (before > 0) {
            if (cEnd >= c0)
                UpdateRows(rows, f, rows_, count, uPtr_.data(), before, c0, cEnd + 1);
            UpdateRows(loads, f, rows_, count, uLoadPtr_.data(), before, 0, 1);
        }
        for (Index i = 1; i < count; ++i) {
            const double* fi = Step(before) + (g0 + i - K0);
            if (cEnd >= c0)
                UpdateRows(rows + i, &fi, rows_, 1, uPtr_.data() + before, i, c0, cEnd + 1);
            UpdateRows(loads + i, &fi, rows_, 1, uLoadPtr_.data() + before, i, 0, 1);
        }
    }
}

// Gives the columns right of the panel (K1+1 .. n) the panel's steps K0 ..
// kEnd-1: first the pivot rows, each after the ones above it, then the rows
// from firstRow down.
void Elimination::FinishPanel(Index K0, Index K1, Index kEnd, Index firstRow, bool ahead)
{
    const Index steps = kEnd - K0;
    if (steps <= 0)
        return;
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
    Triangle(K0, kEnd, c0, exact_ ? n_ - 1 : reach);
    for (Index q = K0; q < kEnd && !exact_; ++q)
        if (!TrailingFinite(q, c0, Last(q))) {
            BecomeExact();  // which may move the rows
            PivotRows(K0, kEnd);
        }

    Index cEnd = n_ - 1;  // last column of the rectangle (the load column aside)
    batch_.clear();
    if (exact_) {
        for (Index r = firstRow; r < n_; ++r)
            batch_.push_back(r);
    } else {
        cEnd = K1;
        for (Index s = K0; s < kEnd; ++s)
            cEnd = std::max(cEnd, Last(s));
        const Index limit = Limit(kEnd - 1);
        for (Index r = firstRow; r <= limit; ++r) {
            Index last = Last(r);
            bool any = false;
            for (Index t = 0; t < steps; ++t)
                if (Step(t)[r - K0] != 0.0) {
                    any = true;
                    last = std::max(last, Last(K0 + t));
                }
            if (!any)
                continue;
            Last(r) = last;
            batch_.push_back(r);
        }
    }
    if (batch_.empty())
        return;
    // The rows go to the pieces in groups of kTileRows, in turn by their
    // number: from one panel to the next a row stays with the same piece, so
    // in the cache of the same thread.
    const auto count = static_cast<Index>(batch_.size());
    const double work = static_cast<double>(count) * static_cast<double>(steps) * static_cast<double>(cEnd - c0 + 2);
    const int pieces = Pieces(count, kTileRows, work);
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
    // Looking ahead, the next panel's columns are updated here first, and
    // the rest by the workers while this thread eliminates that panel.
    const Index split = std::min(K1 + kPanel, cEnd) + 1;
    if (ahead && pieces > 1 && split <= cEnd) {
        update_ = {this, split, cEnd + 1, steps, rows_};
        workers::Team::Shared().Start(workers::SolverThreads(), pieces, update_);
        ahead_ = true;
        UpdateRows(rowPtr_.data(), fPtr_.data(), rows_, count, uPtr_.data(), steps, c0, split);
    } else {
        update_ = {this, c0, cEnd + 1, steps, rows_};
        ForPieces(pieces, update_);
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

// Waits for the workers' part of the last panel's update.
void Elimination::Join()
{
    if (ahead_)
        workers::Team::Shared().Finish();
    ahead_ = false;
}

bool Elimination::Run()
{
    if (n_ == 0)
        return true;
    Scan();
    for (Index K0 = 0; K0 < n_; K0 += kPanel) {
        const Index K1 = std::min(K0 + kPanel, n_) - 1;
        OpenPanel(K0, K1);
        const Index stop = EliminatePanel(K0, K1);
        ClosePanel();
        Join();
        TradeRight(K1);
        FinishPanel(K0, K1, stop, stop, stop > K1);
        if (stop <= K1)
            return false;
    }
    return true;
}

// X(i) := (A(i, n+1) - s) / A(i, i), s summed over j = i+1 .. n in order.
// A term with A(i, j) a zero adds a zero to s (which is never -0.0: a sum
// is -0.0 only when both its terms are) and is skipped, unless X(j) is not
// finite; right of what a row's storage holds, A(i, j) is +0.0. Each row's
// sum is a chain of additions, each waiting for the one before: the zeros
// inside the rows (a third of the terms of a frame, whose rows the row
// exchanges lengthen) are left out of it (SumOfProducts).
void Elimination::BackSubstitute(double* x)
{
    products_.resize(static_cast<std::size_t>(n_) + 8);
    bool xSpecial = false;
    const auto end = [&](Index r) { return exact_ || xSpecial ? n_ - 1 : Last(r); };
    const auto stored = [&](Index r) {
        return s_.stored.empty() || exact_ ? n_ - 1 : s_.stored[static_cast<std::size_t>(r)].second;
    };
    for (Index i = n_ - 1; i >= 0; --i) {
        const double* row = Row(i);
        double s = 0.0;
        if (xSpecial) {
            Index j = i + 1;
            for (; j <= std::min(end(i), stored(i)); ++j)
                s = s + row[j] * x[j];
            for (; j <= end(i); ++j)
                s = s + 0.0 * x[j];
        } else {
            // The rows are read from the last up, each from its diagonal on:
            // the next one's cells are fetched while this one is summed.
            const Index held = std::max<Index>(std::min(end(i), stored(i)) - i, 0);
            const Index nextHeld = i > 0 ? std::max<Index>(std::min(end(i - 1), stored(i - 1)) - i + 1, 0) : 0;
            s = SumOfProducts(row + i + 1, x + i + 1, held, i > 0 ? Row(i - 1) + i : row, nextHeld, products_.data());
        }
        x[i] = (Load(i) - s) / row[i];
        xSpecial = xSpecial || !std::isfinite(x[i]);
    }
}

// The rows of a dense matrix, and the columns of each written since it was
// sized: the pages of a large system that nothing wrote are then never read
// either.
SystemRows DenseRows(matrice& m)
{
    SystemRows s;
    s.n = m.NbLignes;
    const auto n = static_cast<std::size_t>(s.n);
    s.written.resize(n);
    for (Int32 i = 1; i <= m.NbLignes; ++i) {
        const auto [first, last] = m.WrittenColumns(i);
        s.written[static_cast<std::size_t>(i - 1)] = {first - 1, last};
    }
    double* a = m.Data();  // after WrittenColumns: writable access ends the following
    s.row.resize(n);
    s.load.resize(n);
    for (std::size_t r = 0; r < n; ++r) {
        s.row[r] = a + r * (n + 1);
        s.load[r] = s.row[r] + n;
    }
    return s;
}

} // namespace

namespace elimination {

// Place r of the storage, whatever row an exchange brings there, only ever
// holds combinations of the rows up to reach(r), the last row that starts at
// or left of column r: step k involves rows k .. reach(k) alone, and reach
// grows with k. It is written no further right than the last column of
// those rows, except over its panel's columns, which are written whole; as
// a pivot row it is read up to the last column of any pivot row of its
// panel. Hence up to the last column of the rows up to reach(end of its
// panel). It is written from the first column of the rows at or below it.
Spans Reach(const Spans& pattern)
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
    Spans span(at(n));
    Index lo = n;
    for (Index r = n - 1; r >= 0; --r) {
        lo = std::min({lo, pattern[at(r)].first, r});
        const Index panelEnd = std::min(r / kPanel * kPanel + kPanel - 1, n - 1);
        span[at(r)] = {lo, lastUpTo[at(std::max(reach[at(panelEnd)], panelEnd))]};
    }
    return span;
}

std::size_t WorkBytes(Index n)
{
    const auto scanMaxima = static_cast<std::size_t>(std::min(2 * workers::SolverThreads(), workers::Team::kMostPieces) - 1);
    const std::size_t perRow = sizeof(double) + 3 * sizeof(Index)      // column maxima, extents, reach, first columns
                               + scanMaxima * sizeof(double)          // the scan's maxima of other threads
                               + 3 * kPanel * sizeof(double)          // the panel's columns, its multipliers and the last panel's
                               + sizeof(Index) + sizeof(int) + 3 * sizeof(void*)  // a panel's rows, their pieces, loads, multipliers
                               + 2 * sizeof(void*) + 4 * sizeof(Index)  // the rows handed in
                               + 2 * sizeof(double);                  // the solution, a row's terms in it
    return static_cast<std::size_t>(n < 0 ? 0 : n) * perRow;
}

bool Resolve(SystemRows& rows, double* x)
{
    if (rows.n >= 1)
        Ui().SetWaitCursor(true);
    // The elimination runs here rather than through Trianguler so that the
    // row extents it keeps serve the back substitution.
    bool solved = false;
    try {
        Elimination e(rows);
        solved = e.Run();
        if (solved)
            e.BackSubstitute(x);
    } catch (...) {
        Ui().SetWaitCursor(false);  // its work space could not be had: the caller reports it
        throw;
    }
    Ui().SetWaitCursor(false);
    if (!solved) {
        Ui().Beep();
        Ui().MessageBox(kSmallPivots);
    }
    return solved;
}

bool Triangulate(SystemRows& rows)
{
    return Elimination(rows).Run();
}

} // namespace elimination

bool matrice::Resolution(matrice& X)
{
    const Int32 n = NbLignes;
    if (X.NbLignes != n || X.NbColonnes != 1 || static_cast<std::int64_t>(NbColonnes) != std::int64_t(n) + 1) {
        Ui().Beep();
        return false;
    }
    SystemRows rows = DenseRows(*this);
    return elimination::Resolve(rows, X.Data());
}

Int32 matrice::Trianguler()
{
    // Works on the augmented layout only: n rows, n + 1 columns.
    if (static_cast<std::int64_t>(NbColonnes) != std::int64_t(NbLignes) + 1) {
        Ui().Beep();
        return 1;
    }
    if (NbLignes >= 1)
        Ui().SetWaitCursor(true);
    try {
        SystemRows rows = DenseRows(*this);
        return elimination::Triangulate(rows) ? 0 : 1;
    } catch (...) {
        Ui().SetWaitCursor(false);
        throw;
    }
}

// The row operations of the Part, through Get and Put: the elimination above
// does not use them.
Int32 matrice::LignePivot(Int32 k)
{
    Int32 p = k;
    for (Int32 i = k + 1; i <= NbLignes; ++i)
        if (std::fabs(Get(p, k)) < std::fabs(Get(i, k)))
            p = i;
    return p;
}

Int32 matrice::EchangerLignes(Int32 a, Int32 b)
{
    if (a < 1 || a > NbLignes || b < 1 || b > NbLignes) {
        Ui().Beep();
        return 1;
    }
    if (a != b)
        for (Int32 c = a; c <= NbColonnes; ++c) {
            const double t = Get(a, c);
            Put(a, c, Get(b, c));
            Put(b, c, t);
        }
    return 0;
}
