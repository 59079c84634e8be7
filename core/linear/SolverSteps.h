// The solver's elimination (Elimination.cpp, SolverPanels.cpp): its state and
// its steps. Internal to those files.
#pragma once

#include "core/linear/Elimination.h"
#include "core/linear/PivotRule.h"
#include "core/linear/Workers.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace elimination::steps {

constexpr Index kPanel = 32;  // columns eliminated together
constexpr Index kBlock = 16;  // columns of a piece of an update handed out by blocks

// job(piece) for pieces 0 .. pieces-1 over the solver's threads.
template <class Job>
void ForPieces(int pieces, const Job& job)
{
    workers::Team::Shared().Run(workers::SolverThreads(), pieces, job);
}

class Elimination {
public:
    explicit Elimination(SystemRows& s) : s_(s), n_(s.n) {}
    ~Elimination()
    {
        if (ahead_)
            workers::Team::Shared().Finish();
    }
    Elimination(const Elimination&) = delete;
    Elimination& operator=(const Elimination&) = delete;

    // The forward elimination: answers the step whose pivot was refused
    // (the matrix then as the plain elimination leaves it when it stops
    // there), n when none was.
    Index Run();
    void BackSubstitute(double* x);

private:
    struct Trade {
        Index k, p, end;  // rows k and p trade their loads and columns up to end
    };

    std::size_t At(Index i) const { return static_cast<std::size_t>(i); }
    double* Row(Index r) const { return s_.row[At(r)]; }
    double& Load(Index r) const { return *s_.load[At(r)]; }
    // First and last column row r's storage holds; the row is +0.0 outside.
    Index First(Index r) const { return s_.stored.empty() ? 0 : s_.stored[At(r)].first; }
    Index Stored(Index r) const { return s_.stored.empty() ? n_ - 1 : s_.stored[At(r)].second; }
    Index& Last(Index r) { return last_[At(r)]; }
    // The last row step k reaches: the rows below hold zeros in column k.
    Index Limit(Index k) const { return std::max(reach_[At(k)], k); }
    double* Col(Index j) { return panel_.data() + j * ld_; }  // column K0_ + j of the panel
    double* Step(Index j) { return steps_[side_].data() + j * ld_; }  // multipliers of step K0_ + j

    // Elimination.cpp: the scan, the panel's own columns, the back substitution.
    void Scan();
    bool Accepted(double pivot, Index k);
    void BecomeExact();
    void OpenPanel(Index K0, Index K1);
    void ClosePanel();
    Index EliminatePanel(Index K0, Index K1, bool& finite);
    void Swap(Index k, Index p);

    // SolverPanels.cpp: the columns right of the panel.
    void FinishPanel(Index K1, Index kEnd, bool lookAhead);
    void TradeRight(Index K1);
    Index SelectBatch(Index kEnd);
    int DealRows(int pieces);
    void Triangle(Index a, Index b, bool loads) const;
    bool PivotRowsFinite(Index a, Index b, bool loads) const;
    bool FinishColumns(Index a, Index b) const;
    bool FinishLoads() const;
    double Work(Index c0, Index cEnd) const;
    void UpdateBelow(Index c0, Index cEnd);
    void HandOut(Index c0, Index cEnd);
    void Join();
    void FinishLate();

    SystemRows& s_;
    Index n_;
    bool exact_ = false;          // nothing is skipped: every row holds and reaches every column
    std::vector<Index> reach_;    // per column c: the last row whose first non-zero was at or left of c at the start
    std::vector<Index> last_;     // per row: no non-zero right of this column (< n), load column aside
    std::vector<double> diagonal_;  // |A(k,k)| before elimination, for the pivot rule
    std::vector<double> motion_;    // the motion of a pivot the rule looks at
    // The open panel: columns K0_ .. K0_ + width_ - 1 of its rows K0_ ..
    // K0_ + height_ - 1 (as far as its steps reach), copied out by columns
    // (row K0_ + i of column K0_ + j at Col(j)[i]) so that the pivot search
    // and each step run down contiguous memory, and written back once the
    // panel is done; the multipliers of its steps (Step(j)[i], a zero where
    // a step leaves a row alone), owed to the columns right of it. A banded
    // system needs them only as tall as its band: they stay in cache. The
    // multipliers take two buffers in turn: the workers may still read the
    // last panel's.
    Index K0_ = 0, width_ = 0, height_ = 0, ld_ = 0;
    std::vector<double> panel_, steps_[2];
    int side_ = 0;
    std::vector<Trade> trades_;  // the panel's row exchanges, owed to the columns right of it
    std::vector<Index> batch_;   // the rows below it that its steps change
    // The panel whose columns right of it are being finished (the open one,
    // or, looking ahead, the last one, in the workers' hands until Join):
    // its pivot rows K0 .. kEnd-1, its multipliers (step t of row r at f[t
    // * fs + r - K0] for rows above K0 + height, zeros below), its row
    // exchanges and the last non-zero of its pivot rows, and the rows below
    // it that its steps change (rows, their loads and multipliers), piece
    // after piece when dealt by rows (piece p's from start[p]).
    struct Finishing {
        Index K0 = 0, kEnd = 0, fs = 0, height = 0;
        const double* f = nullptr;
        std::vector<Trade> trades;
        std::vector<Index> pivotLast;
        std::vector<double*> rows, loads, pivotRows, pivotLoads;
        std::vector<const double*> multipliers;
        std::vector<Index> start;
        std::vector<double> zeros;
    } finishing_;
    // The update handed to the workers: piece p takes its rows over columns
    // [c0, c1) and their loads, or, by blocks, the blocks of kBlock columns
    // whose number is p modulo the pieces (the same blocks from panel to
    // panel, so in the cache of the same thread), each whole: the panel's
    // row exchanges there, its pivot rows, then the rows below; a block
    // whose pivot rows are not all finite is left for FinishLate (failed).
    struct Update {
        const Elimination* e;
        Index c0, c1;
        int pieces;
        bool byBlocks;
        char* failed;
        void operator()(int piece) const;
    } update_{this, 0, 0, 1, false, nullptr};
    bool ahead_ = false;  // the workers are on update_
    std::vector<char> failed_;
    // Columns, and the loads, of a panel handed out by blocks whose pivot
    // rows are not all finite there: the rows below have not received its
    // steps there.
    std::vector<std::pair<Index, Index>> late_;
    bool lateLoads_ = false;
    std::vector<double> products_;  // a row's terms in a sum of products (the rule, the back substitution)
};

} // namespace elimination::steps
