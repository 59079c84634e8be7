#pragma once
// The Gaussian elimination written the plain way, every element access
// through the virtual Get and Put, one row operation at a time, the cursor set
// where the loops run. The fast solver must give the same bits; the benchmark
// times it as the baseline. It refuses the same pivots as the solver, by the
// same rule (core/PivotRule.h), reading the rows eliminated before through
// Get; with floorOnly, only those below 1e-18 or not finite.
#include "core/PivotRule.h"
#include "core/UiServices.h"
#include "core/matrice.h"

#include <cmath>
#include <vector>

namespace literal {

#if defined(__GNUC__) && !defined(__clang__)
#define QND_PLAIN_ROUNDING __attribute__((optimize("fp-contract=off")))
#else
#define QND_PLAIN_ROUNDING
#endif

inline Int32 LignePivot(matrice& A, Int32 k)
{
    Int32 p = k;
    for (Int32 i = k + 1; i <= A.NbLignes; ++i) {
        Ui().SetWaitCursor(true);
        if (std::fabs(A.Get(p, k)) < std::fabs(A.Get(i, k)))
            p = i;
    }
    return p;
}

inline Int32 EchangerLignes(matrice& A, Int32 a, Int32 b)
{
    if (a < 1 || a > A.NbLignes || b < 1 || b > A.NbLignes) {
        Ui().Beep();
        return 1;
    }
    for (Int32 c = a; c <= A.NbColonnes; ++c) {
        Ui().SetWaitCursor(true);
        const double t = A.Get(a, c);
        A.Put(a, c, A.Get(b, c));
        A.Put(b, c, t);
    }
    return 0;
}

// The sum over j = i+1 .. k of U(i, j) * w[j], unknowns from 0.
QND_PLAIN_ROUNDING inline double EliminatedRest(const matrice& A, Int32 i, Int32 k, const double* w)
{
    double s = 0.0;
    for (Int32 j = i + 1; j <= k; ++j)
        s = s + A.Get(i + 1, j + 1) * w[j];
    return s;
}

QND_PLAIN_ROUNDING inline Int32 Trianguler(matrice& A, bool floorOnly = false)
{
    const Int32 n = A.NbLignes;
    std::vector<double> diagonal(static_cast<std::size_t>(n)), w(static_cast<std::size_t>(n));
    for (Int32 k = 1; k <= n; ++k)
        diagonal[static_cast<std::size_t>(k - 1)] = std::fabs(A.Get(k, k));
    bool ok = true;
    Int32 k = 1;
    while (ok && k <= n) {
        Ui().SetWaitCursor(true);
        const Int32 p = LignePivot(A, k);
        if (p != k)
            EchangerLignes(A, k, p);
        const double pivot = A.Get(k, k);
        if (floorOnly)
            ok = std::fabs(pivot) >= elimination::kPivotFloor && std::isfinite(pivot);
        else
            ok = elimination::PivotAccepted(pivot, k - 1, diagonal.data(), w.data(),
                                            {[&](elimination::Index i, const double* x) {
                                                 return EliminatedRest(A, static_cast<Int32>(i), k - 1, x);
                                             },
                                             [&](elimination::Index i) {
                                                 return A.Get(static_cast<Int32>(i) + 1, static_cast<Int32>(i) + 1);
                                             }});
        if (ok)
            for (Int32 i = k + 1; i <= n; ++i) {
                Ui().SetWaitCursor(true);
                const double f = A.Get(i, k) / pivot;
                for (Int32 j = k; j <= n + 1; ++j)
                    A.Put(i, j, A.Get(i, j) - f * A.Get(k, j));
            }
        ++k;
    }
    return ok ? 0 : 1;
}

QND_PLAIN_ROUNDING inline bool Resolution(matrice& A, matrice& X, bool floorOnly = false)
{
    const Int32 n = A.NbLignes;
    if (X.NbLignes != n || X.NbColonnes != 1 || A.NbColonnes != n + 1) {
        Ui().Beep();
        return false;
    }
    if (Trianguler(A, floorOnly) != 0) {
        Ui().SetWaitCursor(false);
        Ui().Beep();
        Ui().MessageBox("Few pivots are too small to solve the system.");
        return false;
    }
    for (Int32 i = n; i >= 1; --i) {
        double s = 0.0;
        for (Int32 j = i + 1; j <= n; ++j) {
            Ui().SetWaitCursor(true);
            s = s + A.Get(i, j) * X.Get(j, 1);
        }
        X.Put(i, 1, (A.Get(i, n + 1) - s) / A.Get(i, i));
    }
    Ui().SetWaitCursor(false);
    return true;
}

} // namespace literal
