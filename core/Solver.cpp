// Gaussian elimination with partial pivoting on the augmented system
// [K | F] (n rows, n + 1 columns), then back substitution.
//
// Every element receives exactly the operations of the plain row-by-row
// elimination, in the same order (step 1, 2, ...), each rounded as written:
// f = A(i,k) / pivot once per row, then A(i,j) - f * A(k,j) for j = k .. n+1
// (this file is compiled with -ffp-contract=off; no fused multiply-add).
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
#include "core/Elimination.h"
#include "core/matrice.h"

#include "core/UiServices.h"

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

constexpr double kPivotFloor = 1e-18;  // absolute floor of a pivot
constexpr double kPivotRatio = 1e-12;  // floor relative to the pivot's column before elimination
constexpr const char* kSmallPivots = "Few pivots are too small to solve the system.";

constexpr Index kPanel = 32;  // columns eliminated together

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define QND_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define QND_CLONES
#endif

// y[c] := y[c] - f * u[c] for c in [0, len).
QND_CLONES
void SubScaled(double* __restrict y, const double* __restrict u, double f, Index len)
{
    for (Index c = 0; c < len; ++c)
        y[c] = y[c] - f * u[c];
}

typedef double Vec __attribute__((vector_size(32), aligned(8), may_alias));

// R rows x 8 columns from column c: for each step t in order,
// a(r, c..c+7) := a(r, c..c+7) - f(r, t) * u(t, c..c+7).
template <int R>
inline __attribute__((always_inline)) void Tile(double* const* rows, const double* const* f,
                                                 const double* const* u, Index steps, Index c)
{
    Vec acc[R][2];
    for (int r = 0; r < R; ++r) {
        acc[r][0] = *reinterpret_cast<const Vec*>(rows[r] + c);
        acc[r][1] = *reinterpret_cast<const Vec*>(rows[r] + c + 4);
    }
    for (Index t = 0; t < steps; ++t) {
        const Vec u0 = *reinterpret_cast<const Vec*>(u[t] + c);
        const Vec u1 = *reinterpret_cast<const Vec*>(u[t] + c + 4);
        for (int r = 0; r < R; ++r) {
            const double m = f[r][t];
            acc[r][0] = acc[r][0] - m * u0;
            acc[r][1] = acc[r][1] - m * u1;
        }
    }
    for (int r = 0; r < R; ++r) {
        *reinterpret_cast<Vec*>(rows[r] + c) = acc[r][0];
        *reinterpret_cast<Vec*>(rows[r] + c + 4) = acc[r][1];
    }
}

template <int R>
inline __attribute__((always_inline)) void Strip(double* const* rows, const double* const* f,
                                                  const double* const* u, Index steps, Index c0, Index c1)
{
    Index c = c0;
    for (; c + 8 <= c1; c += 8)
        Tile<R>(rows, f, u, steps, c);
    for (; c < c1; ++c)
        for (int r = 0; r < R; ++r) {
            double x = rows[r][c];
            for (Index t = 0; t < steps; ++t)
                x = x - f[r][t] * u[t][c];
            rows[r][c] = x;
        }
}

// The delayed part of a panel: for every listed row and every column in
// [c0, c1), the steps 0 .. steps-1 in order, with the multipliers of the row
// (fRows[i][t]) and the pivot rows u[t]. Columns go in chunks so that the
// chunk of the pivot rows stays in cache while the rows stream past it.
QND_CLONES
void UpdateRows(double* const* rows, const double* const* fRows, Index count, const double* const* u, Index steps,
                Index c0, Index c1)
{
    constexpr Index kChunk = 256;
    constexpr int R = 6;
    for (Index cc = c0; cc < c1; cc += kChunk) {
        const Index ce = std::min(cc + kChunk, c1);
        Index i = 0;
        for (; i + R <= count; i += R)
            Strip<R>(rows + i, fRows + i, u, steps, cc, ce);
        for (; i < count; ++i)
            Strip<1>(rows + i, fRows + i, u, steps, cc, ce);
    }
}

bool AllFinite(const double* v, Index len)
{
    bool ok = true;
    for (Index c = 0; c < len; ++c)
        ok &= std::isfinite(v[c]);
    return ok;
}

struct RowScan {
    Index first, last;  // first and last non-zero among columns 0..n-1 (n and -1 when none)
    bool special;       // a -0.0 or a value that is not finite, load column included
};

typedef double Vec8 __attribute__((vector_size(64)));
typedef unsigned long long Bits8 __attribute__((vector_size(64)));

// One pass over columns c0 .. c1-1 of a row (c1 <= n + 1, column n the load)
// that also raises colMax to their |values|. The row holds +0.0 elsewhere,
// which changes neither the maximum, nor the extent, nor what is special.
QND_CLONES
RowScan ScanRow(const double* row, Index c0, Index c1, Index n, double* __restrict colMax)
{
    constexpr unsigned long long kSign = 0x8000000000000000u, kExp = 0x7ff0000000000000u;
    Bits8 special = {};
    Bits8 index = {0, 1, 2, 3, 4, 5, 6, 7};
    index += static_cast<unsigned long long>(c0);
    Bits8 firstNz = {}, lastNz = {}, seen = {};  // seen: all ones once a lane met a non-zero
    Index c = c0;
    const Index end = std::min(c1, n);
    for (; c + 8 <= end; c += 8, index += 8) {
        Bits8 b;
        Vec8 m;
        std::memcpy(&b, row + c, sizeof b);
        std::memcpy(&m, colMax + c, sizeof m);
        const Bits8 magnitude = b & ~kSign;
        const Vec8 a = reinterpret_cast<Vec8>(magnitude);
        m = m < a ? a : m;  // a NaN leaves the maximum alone
        std::memcpy(colMax + c, &m, sizeof m);
        // Tests for zero are done with bit operations: (x | -x) has its top bit
        // set exactly when x is not zero (a vector compare would be lowered
        // lane by lane on some targets).
        const Bits8 negZero = b ^ kSign, maxExp = (b & kExp) ^ kExp;  // zero for -0.0, for inf / NaN
        special |= ~((negZero | (0 - negZero)) & (maxExp | (0 - maxExp)));
        const Bits8 nz = 0 - ((magnitude | (0 - magnitude)) >> 63);  // all ones where non-zero (NaN included)
        const Bits8 fresh = nz & ~seen;
        firstNz = (index & fresh) | (firstNz & ~fresh);
        lastNz = (index & nz) | (lastNz & ~nz);
        seen |= nz;
    }
    bool odd = false;
    Index first = n, last = -1;
    for (int k = 0; k < 8; ++k) {
        odd = odd || (special[k] >> 63) != 0;
        if (seen[k]) {
            first = std::min(first, static_cast<Index>(firstNz[k]));
            last = std::max(last, static_cast<Index>(lastNz[k]));
        }
    }
    for (; c < c1; ++c) {
        const double v = row[c];
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        odd = odd || b == 0x8000000000000000u || (b & 0x7ff0000000000000u) == 0x7ff0000000000000u;
        if (c == n)
            break;
        const double a = std::fabs(v);
        colMax[c] = colMax[c] < a ? a : colMax[c];
        if (v != 0.0) {
            first = std::min(first, c);
            last = c;
        }
    }
    return {first, last, odd};
}

bool Special(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b == 0x8000000000000000u || (b & 0x7ff0000000000000u) == 0x7ff0000000000000u;
}

class Elimination {
public:
    explicit Elimination(SystemRows& s) : s_(s), n_(s.n) {}

    // True when every pivot was accepted; false leaves the matrix as the
    // plain loop leaves it when it stops at that pivot.
    bool Run();
    void BackSubstitute(double* x);

private:
    double* Row(Index r) { return s_.row[static_cast<std::size_t>(r)]; }
    double& Load(Index r) { return *s_.load[static_cast<std::size_t>(r)]; }
    double* Mult(Index r) { return f_.data() + r * kPanel; }
    Index Limit(Index k) const { return exact_ ? n_ - 1 : std::max(reach_[static_cast<std::size_t>(k)], k); }
    Index& Last(Index r) { return last_[static_cast<std::size_t>(r)]; }

    void Scan();
    bool Accepted(double pivot, Index k) const;
    Index PivotRow(Index k, Index limit);
    void Swap(Index k, Index p, Index K0, Index K1);
    void BecomeExact();
    void Widen();
    void SubTrailing(Index q, Index s, double f, Index c0, Index last);
    bool TrailingFinite(Index q, Index c0, Index last);
    void FinishPanel(Index K0, Index K1, Index kEnd, Index firstRow);

    SystemRows& s_;
    Index n_;
    bool exact_ = false;
    std::vector<double> colMax_;  // largest |A(i,k)| of each column before elimination
    std::vector<Index> reach_;    // per column c: last row whose first non-zero was at or left of c at the start
    std::vector<Index> last_;     // per row: no non-zero right of this column (< n), load column aside
    std::vector<double> f_;       // multipliers of the current panel, kPanel per row
    Index fClearedTo_ = -1;       // rows of f_ cleared for the current panel
    std::vector<double*> rowPtr_, uPtr_, loadPtr_, uLoadPtr_;
    std::vector<const double*> fPtr_;
};

void Elimination::Scan()
{
    const auto n = static_cast<std::size_t>(n_);
    colMax_.assign(n, 0.0);
    last_.assign(n, -1);
    reach_.assign(n, -1);
    bool special = false;
    for (Index r = 0; r < n_; ++r) {
        const auto [c0, c1] = s_.written[static_cast<std::size_t>(r)];
        const RowScan s = ScanRow(Row(r), c0, std::min(c1, n_), n_, colMax_.data());
        special = special || s.special || Special(Load(r));
        Last(r) = s.last;
        if (s.first < n_)
            reach_[static_cast<std::size_t>(s.first)] = r;
    }
    for (Index c = 1; c < n_; ++c)
        reach_[static_cast<std::size_t>(c)] = std::max(reach_[static_cast<std::size_t>(c)], reach_[static_cast<std::size_t>(c - 1)]);
    exact_ = special;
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
    Index p = k;
    double best = std::fabs(Row(k)[k]);
    for (Index r = k + 1; r <= limit; ++r) {
        const double v = std::fabs(Row(r)[k]);
        if (best < v) {
            p = r;
            best = v;
        }
    }
    return p;
}

// Rows k and p trade columns k..n with the multipliers of the panel's earlier
// steps, which are still owed to their columns right of the panel.
void Elimination::Swap(Index k, Index p, Index K0, Index K1)
{
    double* x = Row(k);
    double* y = Row(p);
    if (exact_) {
        std::swap_ranges(x + k, x + n_, y + k);
    } else {
        // Right of both rows' last non-zero (and of the panel) both hold +0.0.
        const Index end = std::max({Last(k), Last(p), K1});
        std::swap_ranges(x + k, x + end + 1, y + k);
    }
    std::swap(Load(k), Load(p));
    std::swap(Last(k), Last(p));
    std::swap_ranges(Mult(k), Mult(k) + (k - K0), Mult(p));
}

// From here on nothing is skipped. Rows of the panel not yet visited have a
// zero multiplier for every step so far.
void Elimination::BecomeExact()
{
    if (exact_)
        return;
    exact_ = true;
    Widen();
    if (fClearedTo_ + 1 < n_)
        std::fill(Mult(fClearedTo_ + 1), Mult(n_), 0.0);
    fClearedTo_ = n_ - 1;
}

void Elimination::Widen()
{
    if (s_.widen)
        s_.widen();
}

// Row q := row q - f * row s over columns c0..last and the load column (all
// of them in exact mode).
void Elimination::SubTrailing(Index q, Index s, double f, Index c0, Index last)
{
    double* y = Row(q);
    const double* u = Row(s);
    if (exact_ || last == n_ - 1)
        SubScaled(y + c0, u + c0, f, n_ - c0);
    else if (last >= c0)
        SubScaled(y + c0, u + c0, f, last - c0 + 1);
    Load(q) = Load(q) - f * Load(s);
}

bool Elimination::TrailingFinite(Index q, Index c0, Index last)
{
    return AllFinite(Row(q) + c0, std::max<Index>(last - c0 + 1, 0)) && std::isfinite(Load(q));
}

// Gives the columns right of the panel (K1+1 .. n) the panel's steps K0 ..
// kEnd-1: first the pivot rows, each after the ones above it, then the rows
// from firstRow down.
void Elimination::FinishPanel(Index K0, Index K1, Index kEnd, Index firstRow)
{
    const Index steps = kEnd - K0;
    if (steps <= 0)
        return;
    const Index c0 = K1 + 1;
    for (Index q = K0; q < kEnd; ++q) {
        const double* fq = Mult(q);
        Index last = Last(q);
        for (Index s = K0; s < q; ++s) {
            const double f = fq[s - K0];
            if (!exact_ && f == 0.0)
                continue;
            SubTrailing(q, s, f, c0, Last(s));
            last = std::max(last, Last(s));
        }
        Last(q) = last;
        if (!exact_ && !TrailingFinite(q, c0, last))
            BecomeExact();
    }

    Index cEnd = n_ - 1;  // last column of the rectangle (the load column aside)
    rowPtr_.clear();
    loadPtr_.clear();
    fPtr_.clear();
    if (exact_) {
        for (Index r = firstRow; r < n_; ++r) {
            rowPtr_.push_back(Row(r));
            loadPtr_.push_back(&Load(r));
            fPtr_.push_back(Mult(r));
        }
    } else {
        cEnd = K1;
        for (Index s = K0; s < kEnd; ++s)
            cEnd = std::max(cEnd, Last(s));
        const Index limit = Limit(kEnd - 1);
        for (Index r = firstRow; r <= limit; ++r) {
            const double* fr = Mult(r);
            Index last = Last(r);
            bool any = false;
            for (Index t = 0; t < steps; ++t)
                if (fr[t] != 0.0) {
                    any = true;
                    last = std::max(last, Last(K0 + t));
                }
            if (!any)
                continue;
            Last(r) = last;
            rowPtr_.push_back(Row(r));
            loadPtr_.push_back(&Load(r));
            fPtr_.push_back(fr);
        }
    }
    if (rowPtr_.empty())
        return;
    uPtr_.resize(static_cast<std::size_t>(steps));
    uLoadPtr_.resize(static_cast<std::size_t>(steps));
    for (Index t = 0; t < steps; ++t) {
        uPtr_[static_cast<std::size_t>(t)] = Row(K0 + t);
        uLoadPtr_[static_cast<std::size_t>(t)] = &Load(K0 + t);
    }
    const auto count = static_cast<Index>(rowPtr_.size());
    if (cEnd >= c0)
        UpdateRows(rowPtr_.data(), fPtr_.data(), count, uPtr_.data(), steps, c0, cEnd + 1);
    // The load column, as a column 0 of rows of their own.
    UpdateRows(loadPtr_.data(), fPtr_.data(), count, uLoadPtr_.data(), steps, 0, 1);
}

bool Elimination::Run()
{
    if (n_ == 0)
        return true;
    Scan();
    f_.assign(static_cast<std::size_t>(n_ * kPanel), 0.0);
    for (Index K0 = 0; K0 < n_; K0 += kPanel) {
        const Index K1 = std::min(K0 + kPanel, n_) - 1;
        fClearedTo_ = Limit(K1);
        std::fill(Mult(K0), Mult(fClearedTo_ + 1), 0.0);
        for (Index k = K0; k <= K1; ++k) {
            const Index p = PivotRow(k, Limit(k));
            if (p != k)
                Swap(k, p, K0, K1);
            const double* pr = Row(k);
            const double pivot = pr[k];
            if (!Accepted(pivot, k)) {
                FinishPanel(K0, K1, k, k);
                return false;
            }
            if (!exact_ && !AllFinite(pr + k, K1 - k + 1)) {
                BecomeExact();  // which may move the rows
                pr = Row(k);
            }
            const Index limit = Limit(k);
            const Index width = K1 - k + 1;
            for (Index r = k + 1; r <= limit; ++r) {
                double* row = Row(r);
                const double f = row[k] / pivot;
                Mult(r)[k - K0] = f;
                if (!exact_) {
                    if (f == 0.0)
                        continue;
                    if (!std::isfinite(f)) {
                        BecomeExact();
                        row = Row(r);
                        pr = Row(k);
                    }
                }
                SubScaled(row + k, pr + k, f, width);
            }
        }
        FinishPanel(K0, K1, K1 + 1, K1 + 1);
    }
    return true;
}

// X(i) := (A(i, n+1) - s) / A(i, i), s summed over j = i+1 .. n in order.
// A term with A(i, j) = +0.0 adds a zero to s (which is never -0.0) and is
// skipped, unless X(j) is not finite; right of what a row's storage holds,
// A(i, j) is +0.0.
void Elimination::BackSubstitute(double* x)
{
    bool xSpecial = false;
    for (Index i = n_ - 1; i >= 0; --i) {
        const double* row = Row(i);
        const Index end = exact_ || xSpecial ? n_ - 1 : Last(i);
        const Index stored = s_.stored.empty() || exact_ ? n_ - 1 : s_.stored[static_cast<std::size_t>(i)];
        double s = 0.0;
        Index j = i + 1;
        for (; j <= std::min(end, stored); ++j)
            s = s + row[j] * x[j];
        for (; j <= end; ++j)
            s = s + 0.0 * x[j];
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
    constexpr std::size_t perRow = sizeof(double) + 2 * sizeof(Index)  // column maxima, extents, reach
                                   + kPanel * sizeof(double)          // the panel's multipliers
                                   + 3 * sizeof(void*)                // a panel's rows, loads, multipliers
                                   + 2 * sizeof(void*) + 3 * sizeof(Index)  // the rows handed in
                                   + sizeof(double);                  // the solution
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
