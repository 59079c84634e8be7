// The solver's elimination (Solver.cpp, SolverPanels.cpp): its state and
// its steps. Internal to those files.
#pragma once

#include "core/Elimination.h"
#include "core/PivotRule.h"
#include "core/Workers.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace elimination::steps {

constexpr Index kPanel = 32;  // columns eliminated together

// job(piece) for pieces 0 .. pieces-1 over the solver's threads.
template <class Job>
void ForPieces(int pieces, const Job& job)
{
    workers::Team::Shared().Run(workers::SolverThreads(), pieces, job);
}

class Elimination {
public:
    explicit Elimination(SystemRows& s) : s_(s), n_(s.n), rule_(PivotRule::Of(s)) {}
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
    double* Step(Index j) { return steps_.data() + j * ld_; }  // multipliers of step K0_ + j

    // Solver.cpp: the scan, the panel's own columns, the back substitution.
    void Scan();
    void BecomeExact();
    void OpenPanel(Index K0, Index K1);
    void ClosePanel();
    Index EliminatePanel(Index K0, Index K1, bool& finite);
    void Swap(Index k, Index p);

    // SolverPanels.cpp: the columns right of the panel.
    void FinishPanel(Index K1, Index kEnd);
    void TradeRight(Index K1);
    void Triangle(Index kEnd, Index a, Index b);
    bool PivotRowsFinite(Index kEnd, Index c0);
    Index SelectBatch(Index kEnd);
    void UpdateBelow(Index kEnd, Index c0, Index cEnd);

    SystemRows& s_;
    Index n_;
    PivotRule rule_;
    bool exact_ = false;          // nothing is skipped: every row holds and reaches every column
    std::vector<Index> reach_;    // per column c: the last row whose first non-zero was at or left of c at the start
    std::vector<Index> last_;     // per row: no non-zero right of this column (< n), load column aside
    // The open panel: columns K0_ .. K0_ + width_ - 1 of its rows K0_ ..
    // K0_ + height_ - 1 (as far as its steps reach), copied out by columns
    // (row K0_ + i of column K0_ + j at Col(j)[i]) so that the pivot search
    // and each step run down contiguous memory, and written back once the
    // panel is done; the multipliers of its steps (Step(j)[i], a zero where
    // a step leaves a row alone), owed to the columns right of it. A banded
    // system needs them only as tall as its band: they stay in cache.
    Index K0_ = 0, width_ = 0, height_ = 0, ld_ = 0;
    std::vector<double> panel_, steps_;
    std::vector<Trade> trades_;  // the panel's row exchanges, owed to the columns right of it
    // The panel's update of the rows below: the rows (rows_, their loads and
    // multipliers), piece after piece, each piece's from start_[piece].
    std::vector<double*> rows_, loads_;
    std::vector<const double*> multipliers_, pivotRows_, pivotLoads_;
    std::vector<Index> batch_, start_;
    std::vector<double> zeros_;  // the multipliers of a row the panel's steps did not reach
    std::vector<double> products_;  // a row's terms in the back substitution
};

} // namespace elimination::steps
