// The solver's elimination (Solver.cpp, SolverPanels.cpp): its state, its
// steps, and how it hands work to the threads. Internal to those files.
#pragma once

#include "core/Elimination.h"
#include "core/Workers.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace elimination::steps {

constexpr Index kPanel = 32;  // columns eliminated together
constexpr Index kBlock = 16;  // columns of a piece of a panel's update handed out by columns
// Columns right of a panel from which its update goes to the threads by rows
// again: a block's rows are read a couple of cache lines at a time, and a
// thread's columns of so wide a band no longer stay in its cache.
constexpr Index kWidestSpread = 768;
static_assert(kPanel % kBlock == 0, "a panel's edge is a block's");
// Rows of a panel that still fits the first-level cache (32 kB): eliminated
// step by step over all its columns.
constexpr Index kShortPanel = 128;

// The pieces [0, count) is cut into, in whole groups of `grain`: two per
// thread (one left for another to take when a thread is held back), or one
// alone when the work (multiply-subtract operations or cells read) is too
// small for threads to pay; two per worker for the workers alone.
inline int Pieces(Index count, Index grain, double work, bool workersAlone = false)
{
    const Index groups = (count + grain - 1) / grain;
    const int most = workersAlone ? workers::WorkerPieces(work) : workers::Pieces(work);
    return static_cast<int>(std::clamp<Index>(groups, 1, most));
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
    struct Trade {
        Index k, p, end;  // rows k and p trade their loads and columns up to end
    };

    double* Row(Index r) const { return s_.row[static_cast<std::size_t>(r)]; }
    double& Load(Index r) const { return *s_.load[static_cast<std::size_t>(r)]; }
    // First column row r's storage holds; the row is +0.0 left of it.
    Index First(Index r) const { return s_.stored.empty() ? 0 : s_.stored[static_cast<std::size_t>(r)].first; }
    double* Col(Index j) { return panel_.data() + j * rows_; }         // column K0_ + j
    double* Step(Index j) { return steps_[side_].data() + j * rows_; }  // step K0_ + j
    Index Limit(Index k) const { return exact_ ? n_ - 1 : std::max(reach_[static_cast<std::size_t>(k)], k); }
    Index& Last(Index r) { return last_[static_cast<std::size_t>(r)]; }

    // Solver.cpp: the scan, the panels' own columns, the back substitution.
    void Scan();
    bool Accepted(double pivot, Index k);
    Index PivotRow(Index k, Index limit);
    void Swap(Index k, Index p, Index K0, Index K1);
    void TradeRight(Index K1);
    void BecomeExact();
    void Reserve(Index rows);
    void OpenPanel(Index K0, Index K1);
    void LoadRows(Index from, Index to);
    void ClosePanel();
    Index EliminatePanel(Index K0, Index K1);
    void GroupRest(Index g0, Index gEnd, Index b);
    void Widen();

    // SolverPanels.cpp: the columns right of a panel.
    bool TrailingFinite(Index r, Index c0, Index last);
    void PivotRows(Index K0, Index kEnd);
    void Triangle(Index K0, Index kEnd, Index a, Index b, const double* f, Index fs, bool loads) const;
    Index SelectBatch(Index K0, Index K1, Index kEnd, Index firstRow);
    // Multiply-subtract operations of batch_'s update by that many steps over columns c0 .. cEnd and the load.
    double BatchWork(Index steps, Index c0, Index cEnd) const
    {
        return static_cast<double>(batch_.size()) * static_cast<double>(steps) * static_cast<double>(cEnd - c0 + 2);
    }
    void FinishPanel(Index K0, Index K1, Index kEnd, Index firstRow, bool ahead);
    bool SpreadPanel(Index K0, Index K1, Index kEnd, Index firstRow, Index cEnd);
    bool Late() const { return !late_.empty() || lateLoads_; }
    bool FinishColumns(Index a, Index b) const;
    void SpreadPiece(int piece) const;
    void UpdatePiece(int piece) const;
    void Join();
    void FinishLate();

    SystemRows& s_;
    Index n_;
    bool exact_ = false;
    std::vector<double> diagonal_;  // |A(k,k)| before elimination, for the pivot rule
    std::vector<double> motion_;    // the motion of a pivot the rule looks at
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
    // still read the last panel's (kept in retired_ when a panel grows).
    Index K0_ = 0, rows_ = 0;
    std::vector<double> panel_, steps_[2], retired_;
    int side_ = 0;
    Index width_ = 0, height_ = 0;  // of the open panel (height_ 0: none)
    Index fLast_ = -1;            // last row whose multipliers the current panel writes
    std::vector<Trade> trades_;   // the panel's row swaps right of it, in order
    std::vector<Index> batch_;     // the rows of a panel's delayed update
    std::vector<Index> start_;     // where each piece's rows begin in rowPtr_ and fPtr_
    std::vector<Index> next_;      // where the next row of each piece goes
    std::vector<int> owner_;       // the piece of each row of batch_
    std::vector<double> products_;  // a row's terms in the back substitution
    std::vector<double*> rowPtr_, loadPtr_;
    std::vector<const double*> uPtr_, uLoadPtr_, fPtr_;
    // The part of a panel's update handed to the workers by rows: columns
    // [c0, c1) and the loads of the rows, by the steps of the panel.
    struct Update {
        const Elimination* e;
        Index c0, c1, steps, fs;
        void operator()(int piece) const { e->UpdatePiece(piece); }
    } update_{this, 0, 0, 0, 0};
    // A panel's update handed to the workers by blocks of kBlock columns
    // from split to cEnd: each piece trades, finishes the pivot rows of and
    // updates the blocks of its own, and marks in failed_ those whose pivot
    // rows are not all finite, which it leaves for FinishLate.
    struct Spread {
        const Elimination* e;
        Index K0, kEnd, split, cEnd, firstRow, fLast, steps, fs;
        const double* f;  // the panel's multipliers, step t of row r at f[t * fs + r - K0]
        int pieces;
        char* failed;  // per block from split
        void operator()(int piece) const { e->SpreadPiece(piece); }
        Index FirstBlock() const { return split / kBlock; }  // split starts a block
        // The columns of block J (counted from column 0).
        std::pair<Index, Index> Block(Index J) const { return {J * kBlock, std::min((J + 1) * kBlock, cEnd + 1)}; }
    } spread_{this, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, nullptr};
    std::vector<Trade> spreadTrades_;  // its row swaps
    std::vector<Index> spreadLast_;    // Last of its pivot rows
    std::vector<char> failed_;
    // Columns, and the loads, of the last panel handed out by blocks that
    // still owe every row below its pivot rows the panel's steps: the
    // elimination turns exact and gives them (FinishLate).
    std::vector<std::pair<Index, Index>> late_;
    bool lateLoads_ = false;
    bool ahead_ = false;      // the workers are on update_ or spread_
    bool spreading_ = false;  // on spread_
};

} // namespace elimination::steps
