#pragma once
// The system of a calculation, [K | F] with K symmetric: n equations, n + 1
// columns, read and written as a matrice in the numbering of its equations,
// but stored with its rows and columns in an order of the calculation's
// (one that keeps the profile small), each row only over its upper part:
// from its diagonal to the last column its elimination can reach
// (elimination::Reach). A cell below the diagonal reads as its mirror above
// it; a write there is dropped (the assembly writes the mirror as well).
// The load column is stored apart. Cells right of a row's storage read
// +0.0; a write of anything else there gives the row storage of its own.
//
// The solver eliminates the upper triangle in the stored order, without
// row exchanges (core/linear/Elimination.cpp).
//
// Sized by Shape instead, it is a plain n x m matrix stored the same way,
// each row over the columns given (the reactions' matrix: a blocked row
// holds the free columns of its elements).
//
// Only the virtual operations, Add, AddHeldRow and Row know this storage: the
// direct accessors of the dense matrice (Data, At, WrittenColumns, its Add)
// are hidden here and must not be reached through a matrice reference.
#include "core/linear/Elimination.h"
#include "core/matrice.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

class ProfileSystem final : public matrice {
public:
    ProfileSystem() = default;
    ~ProfileSystem() override;
    ProfileSystem(const ProfileSystem&) = delete;
    ProfileSystem& operator=(const ProfileSystem&) = delete;

    // The calculation's storage behind a matrix, or nullptr for a matrix
    // of another kind put in its place.
    static ProfileSystem* Of(matrice* m)
    {
        return m != nullptr && typeid(*m) == typeid(ProfileSystem) ? static_cast<ProfileSystem*>(m) : nullptr;
    }
    static const ProfileSystem* Of(const matrice* m) { return Of(const_cast<matrice*>(m)); }

    // A zero system of place.size() equations: equation e + 1 stored at
    // place[e], the row at place p holding columns (places) p ..
    // reach[p].second, reach as elimination::Reach gives it. Throws
    // std::bad_alloc when it does not fit the machine's memory; the old
    // storage is given back first.
    void Size(std::vector<Int32> place, const elimination::Spans& reach);
    // Bytes such a system takes.
    static std::uint64_t Bytes(const elimination::Spans& reach);
    // Bytes of its block, given back when it is sized anew.
    std::uint64_t BlockBytes() const;
    // A zero n x m matrix, not a system (no column apart, its own order),
    // row i + 1 holding columns rows[i].first + 1 .. rows[i].second + 1.
    // Throws as Size.
    void Shape(Int32 n, Int32 m, const elimination::Spans& rows);

    // Of a matrix sized by Shape: the columns [first, last] of row i that
    // may hold anything but +0.0, column j at cells[j - 1].
    struct WrittenRow {
        const double* cells = nullptr;
        Int32 first = 1, last = 0;
    };
    WrittenRow Row(Int32 i) const;

    // (i, j) += v, i and j within the matrix (the assembly).
    void Add(Int32 i, Int32 j, double v);
    // Whether the system stores (i, j) or its mirror, whichever is in the
    // upper part (i, j within the matrix, j not the load column).
    bool Holds(Int32 i, Int32 j) const
    {
        const Int32 p = Place(i), c = Place(j);
        return IsSystem() && c < p ? Stores(c, p) : Stores(p, c);
    }
    // An element's row: the row at place p receives k[c] in column place
    // places[c] for c = 0 .. n - 1 in turn, where places[c] >= 0 and the row
    // stores it (as Add would, the load column aside; left of a system's
    // diagonal nothing is stored). Rows apart may be added into from
    // threads apart.
    void AddHeldRow(Int32 p, const Int32* places, const double* k, std::size_t n);
    // Asks for the cache lines AddHeldRow(p, places, ., n) writes, once each
    // when places next to one another share one.
    void PrefetchHeldRow(Int32 p, const Int32* places, std::size_t n) const;
    // The place of equation i, within the matrix.
    Int32 Place(Int32 i) const { return place_[static_cast<std::size_t>(i - 1)]; }
    // Asks for the cache line of (i, j), within the matrix, to be written soon.
    void Prefetch(Int32 i, Int32 j) const
    {
        const Int32 p = Place(i);
        const Int32 c = ColumnPlace(j);
        if (Stores(p, c))
            Touch(row_[static_cast<std::size_t>(p)] + c);
    }

    // An n x m matrix of zeros in the order of its equations, no row stored.
    void imatrice(Int32 n, Int32 m) override;
    // Eliminates in the stored order; X in the order of the equations.
    bool Resolution(matrice& X) override;
    Int32 Zero() override;
    double Get(Int32 i, Int32 j) const override;
    void Put(Int32 i, Int32 j, double v) override;

    double* Data() = delete;
    const double* Data() const = delete;
    double& At(Int32 i, Int32 j) = delete;
    double At(Int32 i, Int32 j) const = delete;
    std::pair<Int32, Int32> WrittenColumns(Int32 i) const = delete;

private:
    // A prefetch the compiler keeps: __builtin_prefetch in a loop that does
    // nothing else is taken away with the loop.
    static void Touch(const double* cell)
    {
#if defined(__x86_64__) || defined(__i386__)
        asm volatile("prefetcht0 %0" : : "m"(*reinterpret_cast<const char*>(cell)));
#else
        __builtin_prefetch(cell, 1);
#endif
    }
    // Whether row place p stores column place c (for a system, c >= p).
    bool Stores(Int32 p, Int32 c) const
    {
        return c >= lo_[static_cast<std::size_t>(p)] && c <= hi_[static_cast<std::size_t>(p)];
    }
    // The cell of column place c in row place p, which stores it, counted as
    // written.
    double& Written(Int32 p, Int32 c)
    {
        auto& [first, last] = touched_[static_cast<std::size_t>(p)];
        first = std::min(first, c);
        last = std::max(last, c);
        return row_[static_cast<std::size_t>(p)][c];
    }
    bool IsSystem() const { return system_; }
    // The first column place of a row nothing was written into: past every
    // column place an n x m matrix has (the last of a system stored apart).
    static Int32 Unwritten(bool system, Int32 n, Int32 m) { return system ? n : std::max(n, m); }
    void Release();
    // n rows of nothing over m columns, the last one apart for a system.
    void SizeRows(Int32 n, Int32 m, bool system);
    // The rows take their storage in one block, row p columns reach[p].
    void SizeBlock(const elimination::Spans& reach);
    // Place of column j, or -1 for the load column.
    Int32 ColumnPlace(Int32 j) const
    {
        if (IsSystem() && j == NbColonnes)
            return -1;
        return j <= NbLignes ? place_[static_cast<std::size_t>(j - 1)] : j - 1;
    }
    // The cell of column place c in row p, giving the row storage of its own
    // when c is outside what it holds (c >= p for a system).
    double& Cell(Int32 p, Int32 c);
    void Widen(Int32 p, Int32 hi);
    // Every row holding what the elimination of what was written can reach.
    void CoverReach();
    void FillRows(elimination::SystemRows& rows);
    void TouchAll();

    std::vector<Int32> place_;    // equation - 1 -> place
    std::vector<double*> row_;    // row_[p][c]: column place c of the row at place p
    std::vector<Int32> lo_, hi_;  // the columns each row holds; none when hi < lo
    std::vector<double> load_;    // column n + 1 of a system, per place
    std::vector<std::pair<Int32, Int32>> touched_;  // per place, first and last column written
    double* block_ = nullptr;     // the rows sized together
    std::size_t blockBytes_ = 0;
    std::vector<std::unique_ptr<double[]>> own_;  // rows stored on their own
    bool system_ = false;  // n x (n + 1), its last column stored apart
    // The rows hold what the elimination of what is written can reach: sized
    // by Size over a reach, and no row widened since.
    bool covered_ = false;
};
