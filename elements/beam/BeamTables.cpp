// Calculation tables of the frame models: every beam that carries a
// distributed load, and every beam under self-weight, becomes ten
// sub-elements whose nine inner nodes carry the load as point loads.
#include "elements/beam/BeamCommon.h"

#include "core/Module1.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

namespace beam {

void ClearMappings(ElemFin& m, const BeamLayout& L)
{
    for (Int32 i = 1; i <= m.cCORGu->NbLignes; ++i)
        m.cCORGu->Put(i, L.colNodeMap, 0.0);
    for (Int32 i = 1; i <= m.cCONECu->NbLignes; ++i)
        m.cCONECu->Put(i, L.colElemMap, 0.0);
}

void ResetCalculationTables(ElemFin& m, const BeamLayout& L)
{
    m.NNT = 0;
    m.cCORG->iArray(0, L.ndim);
    m.NELT = 0;
    m.cCONEC->iArray(0, 3);
    m.NFEXT = 0;
    m.cFEXT->iArray(0, L.ndln + 1);
    m.NREAC = 0;
    m.cREAC->iArray(0, L.ndln + 1);
}

// While the tables are built, the mapping column of a loaded beam holds the
// row of its distributed load; the last row naming a beam wins.
void MarkLoadedBeams(ElemFin& m, const BeamLayout& L)
{
    const Int32 rows = UsableRows(m.NFREPu, *m.cFREPu);
    for (Int32 j = 1; j <= rows; ++j)
        m.cCONECu->Put(ToInt32(m.cFREPu->Get(j, 1)), L.colElemMap, j);
}

void LoadOf(ElemFin& m, const BeamLayout& L, Int32 k, double q[3])
{
    for (Int32 i = 0; i < 3; ++i)
        q[i] = k != 0 && i < L.ndim ? m.cFREPu->Get(k, i + 2) : 0.0;
}

// A user node gets its calculation node from the first element that uses it.
Int32 CalculationNode(ElemFin& m, const BeamLayout& L, Int32 userNode)
{
    const Int32 mapped = ToInt32(m.cCORGu->Get(userNode, L.colNodeMap));
    if (mapped != 0)
        return mapped;
    ++m.NNT;
    m.cCORG->AddLigne(m.NNT);
    for (Int32 i = 1; i <= L.ndim; ++i)
        m.cCORG->Put(m.NNT, i, m.cCORGu->Get(userNode, i));
    m.cCORGu->Put(userNode, L.colNodeMap, m.NNT);
    return m.NNT;
}

namespace {

void AppendElement(ElemFin& m, Int32 n1, Int32 n2, Int32 userElem)
{
    ++m.NELT;
    m.cCONEC->AddLigne(m.NELT);
    m.cCONEC->Put(m.NELT, 1, n1);
    m.cCONEC->Put(m.NELT, 2, n2);
    m.cCONEC->Put(m.NELT, 3, userElem);
}

} // namespace

void ConstElem(ElemFin& m, const BeamLayout& L, Int32 e)
{
    const Int32 u1 = ToInt32(m.cCONECu->Get(e, 1));
    const Int32 u2 = ToInt32(m.cCONECu->Get(e, 2));
    const Int32 c1 = CalculationNode(m, L, u1);
    const Int32 c2 = CalculationNode(m, L, u2);
    AppendElement(m, c1, c2, e);
    m.cCONECu->Put(e, L.colElemMap, m.NELT);
}

// Nine inner nodes at the middles of nine equal ninths, each carrying a ninth
// of the load: the first and last sub-elements are L/18 long, the others L/9.
void ConstElemDecomp(ElemFin& m, const BeamLayout& L, Int32 e, const double q[3], bool weight)
{
    const Int32 u1 = ToInt32(m.cCONECu->Get(e, 1));
    const Int32 u2 = ToInt32(m.cCONECu->Get(e, 2));
    double P1[3] = {}, D[3] = {};
    for (Int32 i = 0; i < L.ndim; ++i) {
        P1[i] = m.cCORGu->Get(u1, i + 1);
        D[i] = m.cCORGu->Get(u2, i + 1) - P1[i];
    }
    double len2 = D[0] * D[0] + D[1] * D[1];
    if (L.ndim == 3)
        len2 += D[2] * D[2];
    const double len = std::sqrt(len2);

    double share[6] = {};
    for (Int32 i = 0; i < L.ndim; ++i)
        share[i] = q[i] * len / 9.0;
    if (weight) {
        m.section = m.cCONECu->Get(e, L.colSection);
        m.Densite = m.cCONECu->Get(e, L.colSpecG);
        share[1] -= m.Weight(m.Densite, len * m.section) / 9.0;
    }

    const Int32 c1 = CalculationNode(m, L, u1);
    double P[3] = {};
    for (Int32 i = 0; i < L.ndim; ++i)
        P[i] = P1[i] + D[i] / 18.0;
    Int32 prev = c1;
    for (Int32 k = 1; k <= 9; ++k) {
        ++m.NNT;
        m.cCORG->AddLigne(m.NNT);
        for (Int32 i = 0; i < L.ndim; ++i)
            m.cCORG->Put(m.NNT, i + 1, P[i]);
        AddFext(m, L, m.NNT, share);
        AppendElement(m, prev, m.NNT, e);
        prev = m.NNT;
        if (k == 1)
            m.cCONECu->Put(e, L.colElemMap, -m.NELT);
        for (Int32 i = 0; i < L.ndim; ++i)
            P[i] += D[i] / 9.0;
    }
    const Int32 c2 = CalculationNode(m, L, u2);
    AppendElement(m, prev, c2, e);
}

// One row per node: loads meeting on a node add up.
void AddFext(ElemFin& m, const BeamLayout& L, Int32 node, const double* load)
{
    cArray& f = *m.cFEXT;
    for (Int32 r = 1; r <= m.NFEXT; ++r) {
        if (ToInt32(f.Get(r, 1)) == node) {
            for (Int32 d = 1; d <= L.ndln; ++d)
                f.Put(r, d + 1, f.Get(r, d + 1) + load[d - 1]);
            return;
        }
    }
    ++m.NFEXT;
    f.AddLigne(m.NFEXT);
    f.Put(m.NFEXT, 1, node);
    for (Int32 d = 1; d <= L.ndln; ++d)
        f.Put(m.NFEXT, d + 1, load[d - 1]);
}

// One row per node: the first support met for a node is kept.
void AddReac(ElemFin& m, const BeamLayout& L, Int32 node, const double* flags)
{
    cArray& s = *m.cREAC;
    for (Int32 r = 1; r <= m.NREAC; ++r)
        if (ToInt32(s.Get(r, 1)) == node)
            return;
    ++m.NREAC;
    s.AddLigne(m.NREAC);
    s.Put(m.NREAC, 1, node);
    for (Int32 d = 1; d <= L.ndln; ++d)
        s.Put(m.NREAC, d + 1, flags[d - 1]);
}

// A point load or support on a user node that no element uses is left out.
void ConstFext(ElemFin& m, const BeamLayout& L)
{
    const Int32 rows = UsableRows(m.NFEXTu, *m.cFEXTu);
    for (Int32 r = 1; r <= rows; ++r) {
        const Int32 c = MappedNode(m, L, ToInt32(m.cFEXTu->Get(r, 1)));
        if (c == 0)
            continue;
        double load[6] = {};
        for (Int32 d = 1; d <= L.ndln; ++d)
            load[d - 1] = m.cFEXTu->Get(r, d + 1);
        AddFext(m, L, c, load);
    }
}

void ConstReac(ElemFin& m, const BeamLayout& L)
{
    const Int32 rows = UsableRows(m.NREACu, *m.cREACu);
    for (Int32 r = 1; r <= rows; ++r) {
        const Int32 c = MappedNode(m, L, ToInt32(m.cREACu->Get(r, 1)));
        if (c == 0)
            continue;
        double flags[6] = {};
        for (Int32 d = 1; d <= L.ndln; ++d) {
            const double v = m.cREACu->Get(r, d + 1);
            flags[d - 1] = L.wholeFlags ? ToInt32(v) : v;
        }
        AddReac(m, L, c, flags);
    }
}

void ConstDonnees(ElemFin& m, const BeamLayout& L)
{
    ResetCalculationTables(m, L);
    MarkLoadedBeams(m, L);
    const bool weight = m.Pesanteur == 1.0;
    const Int32 elems = UsableRows(m.NELTu, *m.cCONECu);
    for (Int32 e = 1; e <= elems; ++e) {
        const Int32 k = ToInt32(m.cCONECu->Get(e, L.colElemMap));
        if (weight || k != 0) {
            double q[3];
            LoadOf(m, L, k, q);
            ConstElemDecomp(m, L, e, q, weight);
        } else {
            ConstElem(m, L, e);
        }
    }
    ConstFext(m, L);
    ConstReac(m, L);
}

bool DimMatCalcul(ElemFin& m, const BeamLayout& L)
{
    ClearMappings(m, L);
    return m.DimMatCalculSquare();
}

// ---- Checks ----

namespace {

bool Blocking(const BeamLayout& L, double flag)
{
    return L.wholeFlags ? ToInt32(flag) == 1 : flag == 1.0;
}

} // namespace

// Enough elements and blocked degrees of freedom, the blocked ones counted by
// the rule that numbers the system: node in 1..NNTu, each (node, dof) once.
bool VerifDDL(ElemFin& m, const BeamLayout& L)
{
    std::set<std::pair<Int32, Int32>> blocked;
    const Int32 rows = UsableRows(m.NREACu, *m.cREACu);
    for (Int32 r = 1; r <= rows; ++r) {
        const Int32 node = ToInt32(m.cREACu->Get(r, 1));
        if (node < 1 || node > m.NNTu)
            continue;
        for (Int32 d = 1; d <= L.ndln; ++d)
            if (Blocking(L, m.cREACu->Get(r, d + 1)))
                blocked.emplace(node, d);
    }
    const std::int64_t f = L.ndln;
    if (std::int64_t(m.NELTu) * f + std::int64_t(blocked.size()) < std::int64_t(m.NNTu) * f) {
        Module1::MessageErreur("The structure is deformable.");
        return false;
    }
    return true;
}

bool VerifCarac(ElemFin& m, const BeamLayout& L)
{
    const Int32 elems = UsableRows(m.NELTu, *m.cCONECu);
    for (Int32 e = 1; e <= elems; ++e) {
        bool ok = true;
        for (Int32 c = 3; c <= L.lastCarac; ++c)
            if (m.cCONECu->Get(e, c) == 0.0)
                ok = false;
        if (!ok) {
            Module1::MessageErreur1("One of elem characteristic is incorrect.", e);
            return false;
        }
    }
    return true;
}

} // namespace beam
