// The solver's elimination (Elimination.cpp, SolverPanels.cpp): its state and
// its steps. Internal to those files.
#pragma once

#include "core/linear/Elimination.h"
#include "core/linear/PivotRule.h"
#include "core/linear/Workers.h"

#include <cstddef>
#include <vector>

namespace elimination::steps {

constexpr Index kPanel = 32;  // steps taken together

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

    // The forward elimination: answers the step whose pivot was refused (0
    // for a system holding a value that is not finite), n when none was.
    Index Run();
    void BackSubstitute(double* x);
    // Whether x, solved, is accepted by the rule (SolutionAccepted).
    bool Accepted(const double* x) const;

private:
    std::size_t At(Index i) const { return static_cast<std::size_t>(i); }
    double* Row(Index r) const { return s_.row[At(r)]; }
    double& Load(Index r) const { return *s_.load[At(r)]; }
    // The last column row r's storage holds; the row is +0.0 right of it.
    Index Stored(Index r) const { return s_.stored[At(r)].second; }
    Index& Last(Index r) { return last_[At(r)]; }
    // Multipliers of step K0_ + t: that of row r at Step(t)[r - K0_], a
    // zero where the step leaves the row alone.
    double* Step(Index t) { return steps_[side_].data() + t * ld_; }

    // Elimination.cpp: the scan, the panel's own columns, the back substitution.
    bool Scan();
    bool Accepted(double pivot, Index k);
    Index EliminatePanel(Index K0, Index K1);

    // SolverPanels.cpp: the columns right of the panel and the rows below.
    void FinishPanel(Index K1);
    void Triangle(Index a, Index b) const;
    void SelectBatch(Index K1);
    void HandOut(Index K1);
    int DealRows(Index first, Index end, int most);
    void Join();

    SystemRows& s_;
    Index n_;
    std::vector<Index> last_;       // per row: no non-zero right of this column, load column aside
    std::vector<double> diagonal_;  // |A(k,k)| before elimination, for the pivot rule
    std::vector<double> force_;     // the loads before elimination, for the rule on the solution
    std::vector<double> motion_;    // the motion of a pivot the rule looks at
    std::vector<double> products_;  // a row's terms in a sum of products (the rule, the back substitution)
    // The open panel: steps K0_ .. K0_ + width_ - 1, the multipliers of its
    // rows and of the rows below, ld_ of them per step (as far as its rows
    // are stored). The multipliers take two buffers in turn: the workers may
    // still read the last panel's.
    Index K0_ = 0, width_ = 0, ld_ = 0;
    std::vector<double> steps_[2];
    int side_ = 0;
    std::vector<Index> batch_, batchEnd_;  // the rows below that its steps change, and where they stop
    // The panel whose rows below are being updated (by the workers, while
    // this thread looks ahead, until Join; the next panel's rows, near_, by
    // this thread): its pivot rows and loads, and
    // per row below the row, its load, its multipliers (step t at [t * fs])
    // and its columns [from, to), piece after piece (piece p's from
    // start[p]).
    struct Finishing {
        Index fs = 0, steps = 0;
        std::vector<double*> pivotRows, pivotLoads;
        std::vector<double*> rows, loads;
        std::vector<const double*> multipliers;
        std::vector<Index> from, to, start;
    } finishing_, near_;
    struct Update {
        const Finishing* d;
        void operator()(int piece) const;
    } update_{&finishing_};
    bool ahead_ = false;  // the workers are on update_
};

} // namespace elimination::steps
