#pragma once
// Dense matrix of doubles, rows and columns numbered from 1, stored row-major
// in one contiguous block. Operations answer 0 when done and 1 when the
// dimensions refuse them (nothing changed then).
//
// A freshly sized matrix is zero without having been written: its storage
// comes zeroed from the operating system (see ZeroAllocator), and the matrix
// follows, row by row, the columns written since, so that a reader (the
// solver) can pass over the rest, which reads +0.0.
#include "core/Types.h"
#include "core/linear/ZeroAllocator.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class DocStream;

class matrice {
public:
    matrice() = default;
    virtual ~matrice() = default;
    matrice(const matrice&) = default;
    matrice& operator=(const matrice&) = default;
    // The storage changes hands, not a copy of it (a document's tables are
    // committed so): what is moved from is left 0 x 0, to be sized anew or
    // dropped.
    matrice(matrice&& o) noexcept;
    matrice& operator=(matrice&& o) noexcept;

    Int32 NbLignes = 0;
    Int32 NbColonnes = 0;

    // The memory a matrix of n x m holds: its cells, and for each row the
    // columns written in it.
    static std::uint64_t Bytes(Int32 n, Int32 m);

    // Virtual operations, in the order of the class's table.
    virtual void imatrice(Int32 n, Int32 m);
    virtual Int32 EchangerLignes(Int32 a, Int32 b);
    virtual Int32 LignePivot(Int32 k);
    virtual Int32 Print();
    virtual bool Resolution(matrice& X);
    virtual Int32 Trianguler();
    virtual Int32 Unite();
    virtual Int32 Zero();
    virtual double Get(Int32 i, Int32 j) const;
    virtual void Put(Int32 i, Int32 j, double v);
    virtual Int32 Transpose();
    virtual Int32 MultipliK(double k);
    virtual Int32 Addition(matrice& a, matrice& b);
    virtual Int32 Soustraction(matrice& a, matrice& b);
    virtual Int32 Multiplication(matrice& a, matrice& b);
    virtual Int32 Copie(matrice& src);
    virtual void PutTo(DocStream& s);
    virtual void GetFrom(DocStream& s);
    virtual Int32 CopieTranspose(matrice& src);
    virtual Int32 Symetrise();

    // Direct access for the hot paths: no index test. Writable access may
    // write anywhere, so it ends the following of written columns.
    double* Data()
    {
        followed_ = false;
        return cell_.data();
    }
    const double* Data() const { return cell_.data(); }
    double& At(Int32 i, Int32 j)
    {
        followed_ = false;
        return cell_[Index(i, j)];
    }
    double At(Int32 i, Int32 j) const { return cell_[Index(i, j)]; }
    bool InRange(Int32 i, Int32 j) const { return i >= 1 && i <= NbLignes && j >= 1 && j <= NbColonnes; }

    // (i, j) += v for (i, j) in range (the assembly), the column followed.
    void Add(Int32 i, Int32 j, double v)
    {
        cell_[Index(i, j)] += v;
        Written(i, j);
    }
    // Columns first..last of row i (in range) hold every value written since
    // the matrix was sized, the others read +0.0; first > last when nothing
    // was. The whole row once writable direct access was given.
    std::pair<Int32, Int32> WrittenColumns(Int32 i) const;

protected:
    std::size_t Index(Int32 i, Int32 j) const
    {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(NbColonnes) + static_cast<std::size_t>(j - 1);
    }
    // Resizes the storage to n x m zeros, the written columns forgotten.
    // Throws std::length_error for a size no storage can have, and
    // std::bad_alloc when it cannot be had: a size beyond the machine's
    // memory leaves the matrix as it was; a large storage is given back
    // before the next is taken (the same size is cleared in place), so a
    // failure there leaves a 0 x 0 matrix.
    void Allocate(Int32 n, Int32 m);

    void Written(Int32 i, Int32 j)
    {
        auto& [first, last] = written_[static_cast<std::size_t>(i - 1)];
        first = j < first ? j : first;
        last = j > last ? j : last;
    }

    std::vector<double, ZeroAllocator<double>> cell_;
    std::vector<std::pair<Int32, Int32>> written_;  // per row, first and last column written
    bool followed_ = true;
};

using matriceRef = std::shared_ptr<matrice>;
