#pragma once
// The Gaussian elimination written the plain way, every element access
// through the virtual Get and Put, one row operation at a time, the cursor set
// where the loops run. The fast solver must give the same bits; the benchmark
// times it as the baseline. It refuses the same pivots as the solver: below
// 1e-18, not finite, or (unless absoluteOnly) at most 1e-12 times the largest
// |entry| of its column before elimination.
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

QND_PLAIN_ROUNDING inline Int32 Trianguler(matrice& A, bool absoluteOnly = false)
{
    const Int32 n = A.NbLignes;
    std::vector<double> colMax(static_cast<std::size_t>(n) + 1, 0.0);
    for (Int32 k = 1; k <= n; ++k)
        for (Int32 i = 1; i <= n; ++i) {
            const double v = std::fabs(A.Get(i, k));
            if (colMax[k] < v)
                colMax[k] = v;
        }
    bool ok = true;
    Int32 k = 1;
    while (ok && k <= n) {
        Ui().SetWaitCursor(true);
        const Int32 p = LignePivot(A, k);
        if (p != k)
            EchangerLignes(A, k, p);
        const double pivot = A.Get(k, k);
        if (std::fabs(pivot) < 1e-18 || !std::isfinite(pivot) ||
            (!absoluteOnly && std::fabs(pivot) <= 1e-12 * colMax[k]))
            ok = false;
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

QND_PLAIN_ROUNDING inline bool Resolution(matrice& A, matrice& X, bool absoluteOnly = false)
{
    const Int32 n = A.NbLignes;
    if (X.NbLignes != n || X.NbColonnes != 1 || A.NbColonnes != n + 1) {
        Ui().Beep();
        return false;
    }
    if (Trianguler(A, absoluteOnly) != 0) {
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
