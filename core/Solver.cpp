// What the user sees of a solve (the wait cursor while it runs; on a refused
// pivot the beep and the message), around the calculation's solver
// (core/linear/Elimination.cpp) or another, and the dense matrice's own
// Gaussian elimination with partial pivoting. Compiled without fused
// multiply-add, as the solver: every operation rounded as written.
#include "core/Solver.h"
#include "core/linear/PivotRule.h"
#include "core/matrice.h"
#include "core/Types.h"
#include "core/UiServices.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr const char* kSmallPivots = "Few pivots are too small to solve the system.";

// An augmented system of n rows has n + 1 columns and X n rows and 1 column.
bool Fits(const matrice& A, const matrice& X)
{
    const Int32 n = A.NbLignes;
    return X.NbLignes == n && X.NbColonnes == 1 && static_cast<std::int64_t>(A.NbColonnes) == std::int64_t(n) + 1;
}

} // namespace

namespace elimination {

bool Shown(Index n, const std::function<bool()>& solve)
{
    if (n >= 1)
        Ui().SetWaitCursor(true);
    bool solved = false;
    try {
        solved = solve();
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

bool Resolve(SystemRows& rows, double* x)
{
    return Shown(rows.n, [&] { return Solve(rows, x); });
}

} // namespace elimination

// The dense matrice's solve: Gaussian elimination with partial pivoting,
// a pivot under kPivotFloor (or not finite) refused. No calculation's
// system goes this way (core/ProfileSystem.h).
bool matrice::Resolution(matrice& X)
{
    if (!Fits(*this, X)) {
        Ui().Beep();
        return false;
    }
    const Int32 n = NbLignes;
    if (Trianguler() != 0) {
        Ui().SetWaitCursor(false);
        Ui().Beep();
        Ui().MessageBox(kSmallPivots);
        return false;
    }
    for (Int32 i = n; i >= 1; --i) {
        double s = 0.0;
        for (Int32 j = i + 1; j <= n; ++j)
            s = s + Get(i, j) * X.Get(j, 1);
        X.Put(i, 1, (Get(i, n + 1) - s) / Get(i, i));
    }
    Ui().SetWaitCursor(false);
    return true;
}

Int32 matrice::Trianguler()
{
    // Works on the augmented layout only: n rows, n + 1 columns.
    if (static_cast<std::int64_t>(NbColonnes) != std::int64_t(NbLignes) + 1) {
        Ui().Beep();
        return 1;
    }
    const Int32 n = NbLignes;
    if (n >= 1)
        Ui().SetWaitCursor(true);
    for (Int32 k = 1; k <= n; ++k) {
        const Int32 p = LignePivot(k);
        if (p != k)
            EchangerLignes(k, p);
        const double pivot = Get(k, k);
        if (!(std::fabs(pivot) >= elimination::kPivotFloor) || !std::isfinite(pivot))
            return 1;
        for (Int32 i = k + 1; i <= n; ++i) {
            const double f = Get(i, k) / pivot;
            for (Int32 j = k; j <= n + 1; ++j)
                Put(i, j, Get(i, j) - f * Get(k, j));
        }
    }
    return 0;
}

// The row operations of the dense elimination, through Get and Put.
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

