#pragma once
// Dense matrix of doubles, rows and columns numbered from 1, stored row-major
// in one contiguous block. Operations answer 0 when done and 1 when the
// dimensions refuse them (nothing changed then).
#include "core/Types.h"

#include <cstddef>
#include <memory>
#include <vector>

class DocStream;

class matrice {
public:
    matrice() = default;
    virtual ~matrice() = default;
    matrice(const matrice&) = default;
    matrice& operator=(const matrice&) = default;

    Int32 NbLignes = 0;
    Int32 NbColonnes = 0;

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

    // Direct access for the hot paths (assembly, solver): no index test.
    double* Data() { return cell_.data(); }
    const double* Data() const { return cell_.data(); }
    double& At(Int32 i, Int32 j) { return cell_[Index(i, j)]; }
    double At(Int32 i, Int32 j) const { return cell_[Index(i, j)]; }
    bool InRange(Int32 i, Int32 j) const { return i >= 1 && i <= NbLignes && j >= 1 && j <= NbColonnes; }

protected:
    std::size_t Index(Int32 i, Int32 j) const
    {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(NbColonnes) + static_cast<std::size_t>(j - 1);
    }
    // Resizes the storage to n x m zeros; throws std::bad_alloc when it cannot.
    void Allocate(Int32 n, Int32 m);

    std::vector<double> cell_;
};

using matriceRef = std::shared_ptr<matrice>;
