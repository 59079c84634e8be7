#pragma once
// The solution of a calculated model as the calculation found it while it
// stored its system dense in the user's numbering: the elements assembled
// the same way (same coefficients, same order of additions) into a dense
// matrice and solved by the solver's plain reference (its upper triangle).
// The oracle of the renumbered calculation, which may differ from it in the
// last bits only.
#include "core/ElemFin.h"
#include "core/matrice.h"
#include "support/PlainResolution.h"

#include <vector>

inline matrice DenseSolution(ElemFin& m)
{
    const Int32 neq = m.cUNO->NbLignes;
    const auto equation = [&](Int32 n, Int32 d) {
        const Int32 k = (n - 1) * m.NDLN + d;
        return k >= 1 && k <= m.cIVK->NbLignes ? ToInt32(m.cIVK->Get(k, 1)) : 0;
    };
    matrice A;
    A.imatrice(neq, neq + 1);
    for (Int32 e = 1; e <= m.NELT; ++e) {
        m.CalculKe(e);
        std::vector<Int32> eq;
        for (Int32 i = 1; i <= m.NNEL; ++i)
            for (Int32 d = 1; d <= m.NDLN; ++d)
                eq.push_back(equation(ToInt32(m.cCONEC->Get(e, i)), d));
        for (std::size_t r = 0; r < eq.size(); ++r)
            for (std::size_t c = 0; c < eq.size(); ++c)
                if (eq[r] > 0 && eq[c] > 0)
                    A.Add(eq[r], eq[c], m.cVKE->Get(static_cast<Int32>(r + 1), static_cast<Int32>(c + 1)));
    }
    for (Int32 r = 1; r <= m.NFEXT; ++r)
        for (Int32 d = 1; d <= m.NDLN; ++d)
            if (const Int32 e = equation(ToInt32(m.cFEXT->Get(r, 1)), d); e > 0)
                A.Put(e, neq + 1, m.cFEXT->Get(r, d + 1));
    matrice X;
    X.imatrice(neq, 1);
    elimination::PlainResolution(A, X);
    return X;
}
