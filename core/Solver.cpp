// Gaussian elimination with partial pivoting on the augmented system
// [K | F] (n rows, n + 1 columns), then back substitution.
//
// Every element receives exactly the operations of the plain row-by-row
// elimination, in the same order (step 1, 2, ...), each rounded as written:
// f = A(i,k) / pivot once per row, then A(i,j) - f * A(k,j) for j = k .. n+1
// (this file, core/SolverPanels.cpp and their loops, core/SolverKernels.cpp,
// are compiled with -ffp-contract=off: no fused multiply-add).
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
//   read: they hold +0.0 (see matrice::WrittenColumns), which changes neither
//   the diagonal nor the row extents that the scan at the start gathers.
//
// Rows are reached through pointers, the load column through pointers of its
// own, so a row need only be stored over the columns the elimination can
// reach (Reach); in exact mode, which reaches them all, the storage widens
// every row first.
//
// Rows are independent of one another within the scan, and columns within
// what a panel owes the columns right of it, so these are spread over
// threads (core/Workers.h): the scan in pieces of whole rows, a panel's
// swaps, pivot rows and update in blocks of columns (SolverPanels.cpp).
// Each element still receives its operations in step order from one thread,
// and the results are those of one thread, whatever the number of threads.
// The update looks ahead: the calling thread finishes the next panel's
// columns first, then eliminates that panel while the workers finish the
// columns right of it, and waits for them before anything reads those
// columns. The pivot search, the panel's own columns, the decisions to stop
// and to turn exact, and everything the user sees stay on the calling
// thread.
#include "core/Elimination.h"
#include "core/PivotRule.h"
#include "core/SolverKernels.h"
#include "core/SolverSteps.h"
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

constexpr const char* kSmallPivots = "Few pivots are too small to solve the system.";

} // namespace

namespace elimination::steps {

using namespace elimination::kernels;

void Elimination::Scan()
{
    const auto n = static_cast<std::size_t>(n_);
    diagonal_.assign(n, 0.0);
    last_.assign(n, -1);
    reach_.assign(n, -1);
    std::vector<Index> first(n);
    double cells = 0.0;
    for (const auto& [c0, c1] : s_.written)
        cells += static_cast<double>(std::max<Index>(c1 - c0, 0));
    const int pieces = Pieces(n_, 1, cells);
    const auto at = [](auto i) { return static_cast<std::size_t>(i); };
    std::vector<char> special(at(pieces), 0);
    ForPieces(pieces, [&](int p) {
        bool odd = false;
        for (Index r = n_ * p / pieces; r < n_ * (p + 1) / pieces; ++r) {
            const auto [c0, written] = s_.written[at(r)];
            const Index c1 = std::min(written, n_);
            RowScan s{n_, -1, false};
            if (c0 < c1)
                s = ScanRow(Row(r), c0, c1, n_);
            if (c0 <= r && r < c1)
                diagonal_[at(r)] = std::fabs(Row(r)[r]);
            odd = odd || s.special || Special(Load(r));
            Last(r) = s.last;
            first[at(r)] = s.first;
        }
        special[at(p)] = odd;
    });
    for (Index r = 0; r < n_; ++r)
        if (const Index f = first[static_cast<std::size_t>(r)]; f < n_)
            reach_[static_cast<std::size_t>(f)] = r;
    for (Index c = 1; c < n_; ++c)
        reach_[static_cast<std::size_t>(c)] = std::max(reach_[static_cast<std::size_t>(c)], reach_[static_cast<std::size_t>(c - 1)]);
    exact_ = std::find(special.begin(), special.end(), 1) != special.end();
    if (exact_)
        Widen();
}

// The rows eliminated before step k, for the rule: those before the panel
// in their storage, where they are final up to the panel's last column (its
// columns receive every step before it opens; the workers may still be
// right of it), the panel's own in its copy.
bool Elimination::Accepted(double pivot, Index k)
{
    motion_.resize(static_cast<std::size_t>(n_));
    products_.resize(static_cast<std::size_t>(n_) + 8);
    // Row r's cells from r + 1 up to k that may not be zeros.
    const auto held = [&](Index r) {
        const Index stored = s_.stored.empty() || exact_ ? n_ - 1 : s_.stored[static_cast<std::size_t>(r)].second;
        return std::max<Index>(std::min({k, exact_ ? n_ - 1 : Last(r), stored}) - r, 0);
    };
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

// First row holding the strictly largest |A(i,k)|, rows k..limit; the rows
// below limit hold zeros in column k.
Index Elimination::PivotRow(Index k, Index limit)
{
    return k + FirstLargest(Col(k - K0_) + (k - K0_), limit - k + 1);
}

// Rows k and p trade columns k..n with the multipliers of the panel's earlier
// steps, which are still owed to their columns right of the panel. The
// panel's own columns are traded in its copy; the columns right of it are
// read by nothing before the panel is done, and are traded then (TradeRight,
// or block by block with the rest of the panel's update).
void Elimination::Swap(Index k, Index p, Index K0, Index K1)
{
    // Right of both rows' last non-zero (and of the panel) both hold +0.0.
    trades_.push_back({k, p, exact_ ? n_ - 1 : std::max({Last(k), Last(p), K1})});
    std::swap(Last(k), Last(p));
    for (Index t = 0; t < k - K0; ++t)
        std::swap(Step(t)[k - K0], Step(t)[p - K0]);
}

// The trades of the panel, in order, over the columns right of it, on this
// thread.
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
    // Right of where a trade of this panel stops, FinishLate leaves both its
    // rows the same bits: nothing else to trade.
    if (Late())
        FinishLate();
    Reserve(n_ - K0_);
    for (Index j = 0; j < width_; ++j)
        std::fill(Step(j) + (fLast_ + 1 - K0_), Step(j) + (n_ - K0_), 0.0);
    if (height_ > 0 && K0_ + height_ < n_)
        LoadRows(K0_ + height_, n_ - 1);
    fLast_ = n_ - 1;
}

// Room for rows K0_ .. K0_ + rows - 1, keeping what this panel holds; the
// last panel's multipliers stay where they are until the workers are done.
void Elimination::Reserve(Index rows)
{
    if (rows <= rows_)
        return;
    const auto size = static_cast<std::size_t>(rows * kPanel);
    std::vector<double> panel(size), steps(size);
    for (Index j = 0; j < width_; ++j) {
        std::copy_n(Col(j), height_, panel.data() + j * rows);
        std::copy_n(Step(j), std::clamp<Index>(fLast_ - K0_ + 1, 0, rows_), steps.data() + j * rows);
    }
    panel_.swap(panel);
    steps_[side_].swap(steps);
    retired_ = std::move(steps_[side_ ^ 1]);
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
// A panel taller than kShortPanel goes in groups of kGroupSteps columns: a
// group's steps reach its own columns one after the other, the pivot search
// needing each column up to date, and the columns right of it all together
// (GroupRest), each element still receiving them in step order, so that the
// panel passes through the cache once a group rather than once a step.
// Answers the step whose pivot was refused, K1 + 1 when none was; every
// column then holds the steps before it.
Index Elimination::EliminatePanel(Index K0, Index K1)
{
    const Index group = height_ > kShortPanel ? kGroupSteps : kPanel;
    for (Index g0 = K0; g0 <= K1; g0 += group) {
        const Index g1 = std::min(g0 + group, K1 + 1), b = g1 - K0;
        for (Index k = g0; k < g1; ++k) {
            const Index kk = k - K0;
            const Index p = PivotRow(k, Limit(k));
            if (p != k) {
                Swap(k, p, K0, K1);
                for (Index j = kk; j < width_; ++j)
                    std::swap(Col(j)[kk], Col(j)[p - K0]);
            }
            const double pivot = Col(kk)[kk];
            if (!Accepted(pivot, k)) {
                GroupRest(g0, k, b);
                return k;
            }
            if (!exact_) {
                bool finite = true;
                for (Index j = kk; j < b; ++j)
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
            StepColumns(panel_.data(), rows_, kk, kk, b, f, kk + 1, end);
            if (!exact_ && !finite)
                BecomeExact();
        }
        GroupRest(g0, g1, b);
    }
    return K1 + 1;
}

// The panel's columns from b on receive the steps g0 .. gEnd-1: first the
// pivot rows, each the steps above it, then, once those rows are known
// finite there (else the elimination turns exact, as the plain order would
// have before the first of these steps), the rows below. Until then the
// rows past a step's Limit, which the exact order would also have given it,
// hold what a - 0 * u leaves of them: their own values.
void Elimination::GroupRest(Index g0, Index gEnd, Index b)
{
    const Index a = g0 - K0_, steps = gEnd - g0;
    if (steps <= 0 || b >= width_)
        return;
    for (Index j = b; j < width_; ++j) {
        double* y = Col(j);
        for (Index t = 0; t < steps; ++t)
            for (Index r = t + 1; r < steps; ++r)
                y[a + r] = y[a + r] - Step(a + t)[a + r] * y[a + t];
    }
    if (!exact_) {
        bool finite = true;
        for (Index j = b; j < width_; ++j)
            finite = finite && AllFinite(Col(j) + a, steps);
        if (!finite)
            BecomeExact();
    }
    StepsColumns(panel_.data(), rows_, a, steps, b, width_, Step(a), a + steps, Limit(gEnd - 1) - K0_ + 1);
}

void Elimination::Widen()
{
    if (s_.widen)
        s_.widen();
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
        if (Late())
            BecomeExact();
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

} // namespace elimination::steps

namespace {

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
    const std::size_t perRow = 2 * sizeof(double)                     // diagonal, a pivot's motion
                               + 3 * sizeof(Index)                    // extents, reach, first columns
                               + sizeof(Index) + sizeof(int) + 3 * sizeof(void*)  // a panel's rows, their pieces, loads, multipliers
                               + 2 * sizeof(void*) + 4 * sizeof(Index)  // the rows handed in
                               + 2 * sizeof(double);                  // the solution, a row's terms in it
    const std::size_t perPanelRow = 4 * kPanel * sizeof(double);      // the panel's columns, its multipliers, the last panel's and a retired panel's
    Index tallest = 0;
    for (Index r = 0; r < static_cast<Index>(reach.size()); ++r) {
        const Index first = std::min(reach[static_cast<std::size_t>(r)].first, r);
        tallest = std::max(tallest, r - first / kPanel * kPanel + 1);
    }
    return reach.size() * perRow + static_cast<std::size_t>(tallest) * perPanelRow;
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
