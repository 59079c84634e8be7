/*
 * Adapts a dense augmented matrice to the row pointers that the plain elimination works on. It
 * then solves the system inside Shown and copies the answer into X only when SolvePlainly
 * succeeds. DenseRows builds no copy of the coefficients: each row points into the matrice's own
 * data.
 */
#include "support/PlainResolution.h"

#include "core/Solver.h"
#include "core/UiServices.h"
#include "core/linear/PlainElimination.h"
#include "core/matrice.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace elimination {

SystemRows DenseRows(matrice& m, Spans stored)
{
    SystemRows s;
    s.n = m.NbLignes;
    s.stored = std::move(stored);
    const auto n = static_cast<std::size_t>(s.n);
    double* a = m.Data();
    s.row.resize(n);
    s.load.resize(n);
    for (std::size_t r = 0; r < n; ++r) {
        // The data are read row by row, each row holding n coefficients and then its load, so row
        // r starts r * (n + 1) doubles in; with n = 3, row 1 starts at offset 4 and its load sits
        // at offset 7.
        s.row[r] = a + r * (n + 1);
        s.load[r] = s.row[r] + n;
    }
    return s;
}

bool PlainResolution(matrice& A, matrice& X, Spans stored)
{
    const Int32 n = A.NbLignes;
    // The column count is compared in 64 bits so that n + 1 cannot overflow when n is the largest
    // Int32.
    if (X.NbLignes != n || X.NbColonnes != 1 || static_cast<std::int64_t>(A.NbColonnes) != std::int64_t(n) + 1) {
        Ui().Beep();
        return false;
    }
    SystemRows rows = DenseRows(A, std::move(stored));
    // The solution goes into a scratch vector first, so a refused solve leaves X as it was.
    std::vector<double> x(static_cast<std::size_t>(n));
    return Shown(n, [&] {
        if (!SolvePlainly(rows, x.data()))
            return false;
        std::copy(x.begin(), x.end(), X.Data());
        return true;
    });
}

} // namespace elimination
