/*
 * Stores a matrix, or a linear system of n rows and n + 1 columns, as row spans laid out in one
 * zeroed block, each row holding only its columns lo..hi. In a system only the diagonal and the
 * cells right of it are kept, and the last column goes to a separate load vector. Every sizing
 * call (imatrice, Size, Shape) first releases everything, then checks the bytes against
 * MachineMemory, so a failed size leaves the object empty. Put and Add write through the row
 * places; a column outside a row's span moves that row into storage of its own. Resolution covers
 * the elimination's reach, hands the rows to elimination::Resolve, marks all stored cells as
 * touched and writes the solution back in external row order.
 */
#include "core/ProfileSystem.h"

#include "core/MachineMemory.h"
#include "core/Solver.h"
#include "core/UiServices.h"
#include "core/linear/ZeroAllocator.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>
#include <utility>

namespace {

using Idx = elimination::Index;

// Per-row cost of the row vectors: one place, one row pointer, lo and hi, one load, and the two
// touched bounds.
constexpr std::uint64_t kRowBytes =
    sizeof(Int32) + sizeof(double*) + 2 * sizeof(Int32) + sizeof(double) + 2 * sizeof(Int32);

// Compares bits, so -0.0 is not a positive zero and still gets stored by Put.
bool PositiveZero(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b == 0;
}

std::size_t Ix(Int32 i) { return static_cast<std::size_t>(i); }

// Cells of a cache line: each row's column 0 falls on the start of a line,
// so that the solver's vectors, which start at columns a multiple of this,
// never straddle two lines, and threads writing a row's columns on either
// side of such a column never share a line.
constexpr std::size_t kLineCells = 64 / sizeof(double);

// Where a row stored from column lo begins in the block, at or after offset.
std::size_t RowStart(std::size_t offset, Idx lo)
{
    // Pads offset so that offset - lo is a multiple of kLineCells; e.g. offset 10 and lo 3 give
    // shift 3, padding (3 + 8 - 2) % 8 = 1, start 11, and column 0 at cell 8.
    const std::size_t shift = static_cast<std::size_t>(lo) % kLineCells;
    return offset + (shift + kLineCells - offset % kLineCells) % kLineCells;
}

// Row and column counts are checked against the machine before anything is
// sized from them.
void Afford(std::uint64_t bytes)
{
    // Measured against the machine's whole memory, not what is left of it; the bad_alloc is caught
    // where the user's action starts.
    if (bytes > MachineMemory())
        throw std::bad_alloc();
}

std::uint64_t Cells(const elimination::Spans& reach)
{
    std::uint64_t cells = 0;
    for (const auto& [lo, hi] : reach)
        if (hi >= lo)
            cells += static_cast<std::uint64_t>(hi - lo + 1);
    return cells;
}

} // namespace

ProfileSystem::~ProfileSystem() { Release(); }

void ProfileSystem::Release()
{
    NbLignes = NbColonnes = 0;
    system_ = false;
    covered_ = false;
    place_.clear();
    row_.clear();
    lo_.clear();
    hi_.clear();
    load_.clear();
    touched_.clear();
    own_.clear();
    if (block_ != nullptr)
        zeroed::Give(block_, blockBytes_);
    block_ = nullptr;
    blockBytes_ = 0;
}

std::uint64_t ProfileSystem::Bytes(const elimination::Spans& reach)
{
    // Counts the worst case of kLineCells - 1 padding cells per row, so it is never less than what
    // SizeBlock takes.
    const std::uint64_t block = (Cells(reach) + reach.size() * (kLineCells - 1)) * sizeof(double);
    return zeroed::Committed(block) + reach.size() * kRowBytes;
}

std::uint64_t ProfileSystem::BlockBytes() const { return zeroed::Committed(blockBytes_); }

void ProfileSystem::SizeRows(Int32 n, Int32 m, bool system)
{
    // Checked before any vector grows, so a huge n throws while nothing has been allocated.
    Afford(static_cast<std::uint64_t>(n) * kRowBytes);
    place_.resize(Ix(n));
    std::iota(place_.begin(), place_.end(), 0);
    row_.assign(Ix(n), nullptr);
    lo_.assign(Ix(n), 0);
    hi_.assign(Ix(n), -1);
    system_ = system;
    load_.assign(system_ ? Ix(n) : 0, 0.0);
    touched_.assign(Ix(n), {Unwritten(system_, n, m), -1});
}

void ProfileSystem::imatrice(Int32 n, Int32 m)
{
    n = std::max(n, 0);
    m = std::max(m, 0);
    Release();
    // Widened to 64 bits so that n + 1 cannot overflow when n is the largest Int32.
    SizeRows(n, m, std::int64_t(m) == std::int64_t(n) + 1);
    NbLignes = n;
    NbColonnes = m;
}

void ProfileSystem::Size(std::vector<Int32> place, const elimination::Spans& reach)
{
    Release();
    const auto n = static_cast<Int32>(place.size());
    Afford(Bytes(reach));
    SizeRows(n, n + 1, true);
    // The given row order replaces the identity order SizeRows set. Because the spans come from a
    // reach, covered_ can be set without calling CoverReach.
    place_ = std::move(place);
    SizeBlock(reach);
    covered_ = true;
    NbLignes = n;
    NbColonnes = n + 1;
}

void ProfileSystem::Shape(Int32 n, Int32 m, const elimination::Spans& rows)
{
    Release();
    n = std::max(n, 0);
    m = std::max(m, 0);
    Afford(Bytes(rows));
    SizeRows(n, m, false);
    SizeBlock(rows);
    NbLignes = n;
    NbColonnes = m;
}

// A row whose span is empty holds nothing; any other holds its columns at
// row_[p][c], row_[p] + lo within the block (which starts on a page).
void ProfileSystem::SizeBlock(const elimination::Spans& reach)
{
    std::size_t cells = 0;
    for (const auto& [lo, hi] : reach)
        if (hi >= lo)
            cells = RowStart(cells, lo) + static_cast<std::size_t>(hi - lo + 1);
    if (cells > 0) {
        blockBytes_ = cells * sizeof(double);
        block_ = static_cast<double*>(zeroed::Take(blockBytes_, /*populate=*/true));
    }
    std::size_t offset = 0;
    for (std::size_t p = 0; p < row_.size(); ++p) {
        const auto [lo, hi] = reach[p];
        if (hi < lo)
            continue;
        lo_[p] = static_cast<Int32>(lo);
        hi_[p] = static_cast<Int32>(hi);
        offset = RowStart(offset, lo);
        // Shifted back by lo, so that the row is indexed by absolute column: row_[p][lo] is the
        // row's first cell.
        row_[p] = block_ + offset - static_cast<std::size_t>(lo);
        offset += static_cast<std::size_t>(hi - lo + 1);
    }
}

ProfileSystem::WrittenRow ProfileSystem::Row(Int32 i) const
{
    if (system_ || i < 1 || i > NbLignes)
        return {};
    const auto [first, last] = touched_[Ix(i - 1)];
    if (first > last)
        return {};
    return {row_[Ix(i - 1)], first + 1, last + 1};
}

void ProfileSystem::Widen(Int32 p, Int32 hi)
{
    // make_unique value-initialises the array, so the new cells outside the old span read as zero.
    // The row's old cells in the block stay unused until Release.
    auto cells = std::make_unique<double[]>(Ix(hi) + 1);
    if (lo_[Ix(p)] <= hi_[Ix(p)])
        std::copy(row_[Ix(p)] + lo_[Ix(p)], row_[Ix(p)] + hi_[Ix(p)] + 1, cells.get() + lo_[Ix(p)]);
    if (own_.empty())
        own_.resize(row_.size());
    row_[Ix(p)] = cells.get();
    own_[Ix(p)] = std::move(cells);
    covered_ = false;
    // A system row now starts at the diagonal, any other row at column 0. The layout no longer
    // follows a reach, hence covered_ is false.
    lo_[Ix(p)] = system_ ? p : 0;
    hi_[Ix(p)] = hi;
}

double& ProfileSystem::Cell(Int32 p, Int32 c)
{
    // Widening uses the larger of c and hi, so a row never loses columns.
    if (!Stores(p, c))
        Widen(p, std::max(c, hi_[Ix(p)]));
    return Written(p, c);
}

double ProfileSystem::Get(Int32 i, Int32 j) const
{
    if (!InRange(i, j)) {
        Ui().Beep();
        return 0.0;
    }
    Int32 p = place_[Ix(i - 1)];
    Int32 c = ColumnPlace(j);
    if (c < 0)
        return load_[Ix(p)];
    // A system keeps only the upper triangle; reading below the diagonal gives the mirrored cell.
    if (system_ && c < p)
        std::swap(p, c);
    return Stores(p, c) ? row_[Ix(p)][c] : 0.0;
}

void ProfileSystem::Put(Int32 i, Int32 j, double v)
{
    if (!InRange(i, j)) {
        Ui().Beep();
        return;
    }
    const Int32 p = place_[Ix(i - 1)];
    const Int32 c = ColumnPlace(j);
    if (c < 0) {
        load_[Ix(p)] = v;
        return;
    }
    // Lower-triangle writes to a system are dropped. A +0.0 sent to an unstored cell changes
    // nothing that Get returns, so no storage is made for it.
    if ((system_ && c < p) || (!Stores(p, c) && PositiveZero(v)))
        return;
    Cell(p, c) = v;
}

void ProfileSystem::Add(Int32 i, Int32 j, double v)
{
    const Int32 p = Place(i);
    const Int32 c = ColumnPlace(j);
    if (c < 0) {
        load_[Ix(p)] += v;
        return;
    }
    // Unlike Put, there is no range check or beep here.
    if ((system_ && c < p) || (!Stores(p, c) && v == 0.0))
        return;  // +0.0 + v is +0.0
    Cell(p, c) += v;
}

void ProfileSystem::AddHeldRow(Int32 p, const Int32* places, const double* k, std::size_t n)
{
    double* row = row_[Ix(p)];
    const Int32 lo = lo_[Ix(p)], hi = hi_[Ix(p)];
    auto [first, last] = touched_[Ix(p)];
    for (std::size_t c = 0; c < n; ++c) {
        const Int32 q = places[c];
        // Columns outside the row's span are skipped, not widened to; rows sized by Size already
        // cover their elements.
        if (q < lo || q > hi)
            continue;
        row[q] += k[c];
        first = std::min(first, q);
        last = std::max(last, q);
    }
    touched_[Ix(p)] = {first, last};
}

// A row's column c lies on its line c / kLineCells (see RowStart).
void ProfileSystem::PrefetchHeldRow(Int32 p, const Int32* places, std::size_t n) const
{
    const double* row = row_[Ix(p)];
    const Int32 lo = lo_[Ix(p)], hi = hi_[Ix(p)];
    Int32 line = -1;
    for (std::size_t c = 0; c < n; ++c) {
        const Int32 q = places[c];
        // Only repeated columns that follow each other on the same line are skipped; a line seen
        // again later is touched again.
        if (q < lo || q > hi || q / static_cast<Int32>(kLineCells) == line)
            continue;
        line = q / static_cast<Int32>(kLineCells);
        Touch(row + q);
    }
}

Int32 ProfileSystem::Zero()
{
    // Returns 1 for an empty matrix. Otherwise the storage is kept and only cleared.
    if (NbLignes == 0 || NbColonnes == 0)
        return 1;
    for (std::size_t p = 0; p < row_.size(); ++p)
        if (lo_[p] <= hi_[p])
            std::fill(row_[p] + lo_[p], row_[p] + hi_[p] + 1, 0.0);
    std::fill(load_.begin(), load_.end(), 0.0);
    touched_.assign(touched_.size(), {Unwritten(system_, NbLignes, NbColonnes), -1});
    return 0;
}

// What was written is the pattern the storage must cover: a reach is what
// the elimination of its own pattern reaches, so rows sized by Size, written
// within their storage, cover it already.
void ProfileSystem::CoverReach()
{
    const auto n = static_cast<Int32>(row_.size());
    elimination::Spans pattern(Ix(n));
    // Each row's span runs from the diagonal even when nothing was written there.
    for (Int32 p = 0; p < n; ++p)
        pattern[Ix(p)] = {p, std::max(touched_[Ix(p)].second, p)};
    const elimination::Spans reach = elimination::Reach(std::move(pattern));
    for (Int32 p = 0; p < n; ++p)
        if (reach[Ix(p)].second > hi_[Ix(p)])
            Widen(p, static_cast<Int32>(reach[Ix(p)].second));
}

void ProfileSystem::FillRows(elimination::SystemRows& rows)
{
    const auto n = static_cast<Int32>(row_.size());
    rows.n = n;
    rows.row = row_;
    rows.load.resize(Ix(n));
    rows.written.resize(Ix(n));
    rows.stored.resize(Ix(n));
    for (Int32 p = 0; p < n; ++p) {
        rows.load[Ix(p)] = &load_[Ix(p)];
        rows.stored[Ix(p)] = {p, hi_[Ix(p)]};
        const auto [first, last] = touched_[Ix(p)];
        // Written spans are half-open, one past the last column touched.
        rows.written[Ix(p)] = {first, Idx(last) + 1};
    }
}

// After an elimination anything may be anywhere a row holds.
void ProfileSystem::TouchAll()
{
    for (std::size_t p = 0; p < row_.size(); ++p)
        if (lo_[p] <= hi_[p])
            touched_[p] = {lo_[p], hi_[p]};
}

bool ProfileSystem::Resolution(matrice& X)
{
    const Int32 n = NbLignes;
    if (X.NbLignes != n || X.NbColonnes != 1 || !IsSystem()) {
        Ui().Beep();
        return false;
    }
    if (!covered_)
        CoverReach();
    elimination::SystemRows rows;
    FillRows(rows);
    std::vector<double> x(Ix(n));
    const bool solved = elimination::Resolve(rows, x.data());
    // Runs whether or not the solve succeeded, since the elimination may have rewritten any stored
    // cell.
    TouchAll();
    if (solved)
        for (Int32 e = n; e >= 1; --e)
            X.Put(e, 1, x[Ix(place_[Ix(e - 1)])]);
    return solved;
}
