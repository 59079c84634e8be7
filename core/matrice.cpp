#include "core/matrice.h"

#include "core/DocStream.h"
#include "core/MachineMemory.h"
#include "core/Module1.h"
#include "core/UiServices.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <new>
#include <stdexcept>

// Every operation here reads and writes through the virtual Get and Put, so a
// table derived from this class keeps its own out-of-range rule.

namespace {

// A dense copy of m read through its Get, whatever its storage.
matrice Snapshot(const matrice& m)
{
    matrice s;
    s.imatrice(m.NbLignes, m.NbColonnes);
    for (Int32 i = 1; i <= m.NbLignes; ++i)
        for (Int32 j = 1; j <= m.NbColonnes; ++j)
            s.Put(i, j, m.Get(i, j));
    return s;
}

} // namespace

std::uint64_t matrice::Bytes(Int32 n, Int32 m)
{
    const auto rows = static_cast<std::uint64_t>(n < 0 ? 0 : n);
    const auto cols = static_cast<std::uint64_t>(m < 0 ? 0 : m);
    return rows * cols * sizeof(double) + rows * sizeof(std::pair<Int32, Int32>);
}

matrice::matrice(matrice&& o) noexcept
    : NbLignes(std::exchange(o.NbLignes, 0)),
      NbColonnes(std::exchange(o.NbColonnes, 0)),
      cell_(std::exchange(o.cell_, {})),
      written_(std::exchange(o.written_, {})),
      followed_(std::exchange(o.followed_, true))
{
}

matrice& matrice::operator=(matrice&& o) noexcept
{
    if (this != &o) {
        NbLignes = std::exchange(o.NbLignes, 0);
        NbColonnes = std::exchange(o.NbColonnes, 0);
        cell_ = std::exchange(o.cell_, {});
        written_ = std::exchange(o.written_, {});
        followed_ = std::exchange(o.followed_, true);
    }
    return *this;
}

// A matrix larger than the machine's memory is refused before any allocator
// sees the request: a dense matrix that size cannot be held here, and an
// allocator that reserves lazily (overcommit, mapped pages) or checks every
// request (the sanitizers) would answer it with a crash in place of bad_alloc.
void matrice::Allocate(Int32 n, Int32 m)
{
    const auto rows = static_cast<std::uint64_t>(n < 0 ? 0 : n);
    const auto cols = static_cast<std::uint64_t>(m < 0 ? 0 : m);
    // Int32 x Int32 cannot overflow 64 bits; the byte count may exceed what a vector can hold.
    const std::uint64_t count = rows * cols;
    if (count > cell_.max_size() || count > std::numeric_limits<std::size_t>::max() / sizeof(double))
        throw std::length_error("matrice: too many elements");
    if (count > MachineMemory() / sizeof(double))
        throw std::bad_alloc();
    const auto size = static_cast<std::size_t>(count);
    std::vector<std::pair<Int32, Int32>> written(static_cast<std::size_t>(rows), {static_cast<Int32>(cols) + 1, 0});
    if (size == cell_.size() && size == cell_.capacity()) {
        zeroed::Clear(cell_.data(), size * sizeof(double));
    } else if (size * sizeof(double) < zeroed::kMapBytes && cell_.capacity() * sizeof(double) < zeroed::kMapBytes) {
        // Small: built aside, so a failure leaves the matrix as it was.
        decltype(cell_) cells(size);
        cell_.swap(cells);
    } else {
        NbLignes = NbColonnes = 0;
        written_.clear();
        decltype(cell_)().swap(cell_);
        decltype(cell_) cells(size);
        cell_.swap(cells);
    }
    written_.swap(written);
    followed_ = true;
}

void matrice::imatrice(Int32 n, Int32 m)
{
    n = n < 0 ? 0 : n;
    m = m < 0 ? 0 : m;
    Allocate(n, m);
    NbLignes = n;
    NbColonnes = m;
}

std::pair<Int32, Int32> matrice::WrittenColumns(Int32 i) const
{
    if (!followed_)
        return {1, NbColonnes};
    return written_[static_cast<std::size_t>(i - 1)];
}

double matrice::Get(Int32 i, Int32 j) const
{
    if (!InRange(i, j)) {
        Ui().Beep();
        return 0.0;
    }
    return At(i, j);
}

void matrice::Put(Int32 i, Int32 j, double v)
{
    if (!InRange(i, j)) {
        Ui().Beep();
        return;
    }
    cell_[Index(i, j)] = v;
    Written(i, j);
}

Int32 matrice::Zero()
{
    if (NbLignes == 0 || NbColonnes == 0)
        return 1;
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            Put(i, j, 0.0);
    return 0;
}

Int32 matrice::Unite()
{
    if (NbLignes == 0 || NbColonnes == 0)
        return 1;
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            Put(i, j, i == j ? 1.0 : 0.0);
    return 0;
}

Int32 matrice::MultipliK(double k)
{
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            Put(i, j, k * Get(i, j));
    return 0;
}

Int32 matrice::Transpose()
{
    if (NbLignes != NbColonnes) {
        Ui().Beep();
        return 1;
    }
    matrice t;
    t.imatrice(NbColonnes, NbLignes);
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            t.Put(j, i, Get(i, j));
    return Copie(t);
}

Int32 matrice::Copie(matrice& src)
{
    if (NbLignes != src.NbLignes || NbColonnes != src.NbColonnes)
        return 1;
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            Put(i, j, src.Get(i, j));
    return 0;
}

Int32 matrice::CopieTranspose(matrice& src)
{
    if (NbLignes != src.NbColonnes || NbColonnes != src.NbLignes)
        return 1;
    // In place (src is self) the writes would overwrite what is still to be read.
    matrice snapshot;
    matrice* from = &src;
    if (&src == this) {
        snapshot = Snapshot(*this);
        from = &snapshot;
    }
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            Put(i, j, from->Get(j, i));
    return 0;
}

Int32 matrice::Symetrise()
{
    if (NbLignes != NbColonnes) {
        Ui().Beep();
        return 1;
    }
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = i + 1; j <= NbColonnes; ++j)
            Put(i, j, Get(j, i));
    return 0;
}

Int32 matrice::Addition(matrice& a, matrice& b)
{
    if (a.NbLignes != NbLignes || b.NbLignes != NbLignes || a.NbColonnes != NbColonnes || b.NbColonnes != NbColonnes)
        return 1;
    for (Int32 j = 1; j <= NbColonnes; ++j)
        for (Int32 i = 1; i <= NbLignes; ++i)
            Put(i, j, a.Get(i, j) + b.Get(i, j));
    return 0;
}

Int32 matrice::Soustraction(matrice& a, matrice& b)
{
    if (a.NbLignes != NbLignes || b.NbLignes != NbLignes || a.NbColonnes != NbColonnes || b.NbColonnes != NbColonnes)
        return 1;
    for (Int32 j = 1; j <= NbColonnes; ++j)
        for (Int32 i = 1; i <= NbLignes; ++i)
            Put(i, j, a.Get(i, j) - b.Get(i, j));
    return 0;
}

Int32 matrice::Multiplication(matrice& a, matrice& b)
{
    if (a.NbColonnes != b.NbLignes || NbLignes != a.NbLignes || NbColonnes != b.NbColonnes)
        return 1;
    // Results are stored while the operands are read: an operand that is self
    // is read from a snapshot instead.
    matrice snapA, snapB;
    matrice* pa = &a;
    matrice* pb = &b;
    if (&a == this) {
        snapA = Snapshot(*this);
        pa = &snapA;
    }
    if (&b == this) {
        snapB = Snapshot(*this);
        pb = &snapB;
    }
    for (Int32 j = 1; j <= NbColonnes; ++j)
        for (Int32 i = 1; i <= NbLignes; ++i) {
            double s = 0.0;
            for (Int32 k = 1; k <= pa->NbColonnes; ++k)
                s += pa->Get(i, k) * pb->Get(k, j);
            Put(i, j, s);
        }
    return 0;
}

Int32 matrice::Print()
{
    if (NbLignes == 0 || NbColonnes == 0)
        return 1;
    std::string text;
    for (Int32 i = 1; i <= NbLignes; ++i) {
        for (Int32 j = 1; j <= NbColonnes; ++j)
            text += "  " + Module1::Format(Get(i, j), "+######0.000");
        text += '\r';
    }
    Ui().MessageBox(text);
    return 0;
}

void matrice::PutTo(DocStream& s)
{
    s.WriteInt32(NbLignes);
    s.WriteInt32(NbColonnes);
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            s.WriteDouble(Get(i, j));
}

void matrice::GetFrom(DocStream& s)
{
    const Int32 rows = s.ReadInt32();
    const Int32 cols = s.ReadInt32();
    // The counts come from outside: size nothing the stream cannot fill.
    if (!s.Ok() || rows < 0 || cols < 0 ||
        static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(cols) > s.Remaining() / sizeof(double)) {
        s.SetFailed();
        return;
    }
    imatrice(rows, cols);
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            Put(i, j, s.ReadDouble());
}
