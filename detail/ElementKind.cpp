#include "detail/ElementKind.h"

namespace detail {

Source SourceOf(const ElemFin& m, Int32 n, const WindowKind& k)
{
    // After a failed calculation bCalcul is false and the stored solution
    // belongs to no table the user sees.
    if (!m.bCalcul || n < 1 || n > m.NELTu)
        return {};
    if (m.TypePb == k.trussCode)
        return n <= m.NELT ? Source{Branch::Truss, n} : Source{};
    if (m.TypePb != k.beamCode)
        return {};
    // +k: the single element k; -k: sub-elements k .. k + 9; 0: a row added
    // since the calculation.
    const Int32 first = ToInt32(m.cCONECu->Get(n, k.colFirstElem));
    if (first >= 1)
        return first <= m.NELT ? Source{Branch::Single, first} : Source{};
    if (first < 0 && first > -m.NELT && -first + kSubElements - 1 <= m.NELT)
        return {Branch::Split, -first};
    return {};
}

} // namespace detail
