// Reads of the last solution shared by the frame models. A table edited since
// the calculation may name nodes and elements it never built: such reads give
// zeros, silently, and never the results of another beam.
#include "elements/beam/BeamCommon.h"

#include "core/Module1.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace beam {

Int32 MappedNode(const ElemFin& m, const BeamLayout& L, Int32 userNode)
{
    return ToInt32(m.cCORGu->Get(userNode, L.colNodeMap));
}

bool ValidElement(ElemFin& m, Int32 e)
{
    if (e < 1 || e > m.NELT || e > m.cCONEC->NbLignes)
        return false;
    const Int32 limit = std::min(m.NNT, m.cCORG->NbLignes);
    const Int32 p = ToInt32(m.cCONEC->Get(e, 1));
    const Int32 q = ToInt32(m.cCONEC->Get(e, 2));
    return p >= 1 && p <= limit && q >= 1 && q <= limit;
}

Mapping MappingOf(ElemFin& m, const BeamLayout& L, Int32 userElem)
{
    const Int32 k = ToInt32(m.cCONECu->Get(userElem, L.colElemMap));
    if (k >= 1)
        return ValidElement(m, k) ? Mapping{k, false} : Mapping{};
    if (k == 0 || k == std::numeric_limits<Int32>::min())
        return {};
    // Ten sub-elements of one user element, one after the other.
    const Int32 f = -k;
    if (std::int64_t(f) + kSubElements - 1 > m.NELT)
        return {};
    const double owner = m.cCONEC->Get(f, 3);
    for (Int32 s = f; s < f + kSubElements; ++s)
        if (!ValidElement(m, s) || m.cCONEC->Get(s, 3) != owner)
            return {};
    return {f, true};
}

void Zero(double* r, Int32 from, Int32 to)
{
    for (Int32 i = from; i <= to; ++i)
        r[i] = 0.0;
}

bool ValidOrZeroed(ElemFin& m, const BeamLayout& L, Int32 e, double* r)
{
    if (ValidElement(m, e))
        return true;
    Zero(r, 0, L.Slots() - 1);
    return false;
}

Mapping MappingOrZeroed(ElemFin& m, const BeamLayout& L, Int32 userElem, double* r)
{
    const Mapping map = MappingOf(m, L, userElem);
    if (map.first == 0)
        Zero(r, 0, L.Slots() - 1);
    return map;
}

Geometry GeometryOf(ElemFin& m, const BeamLayout& L, Int32 e)
{
    Geometry g;
    const Int32 p = ToInt32(m.cCONEC->Get(e, 1));
    const Int32 q = ToInt32(m.cCONEC->Get(e, 2));
    for (Int32 i = 0; i < L.ndim; ++i) {
        g.x1[i] = m.cCORG->Get(p, i + 1);
        g.x2[i] = m.cCORG->Get(q, i + 1);
        g.d[i] = g.x2[i] - g.x1[i];
    }
    double len2 = g.d[0] * g.d[0] + g.d[1] * g.d[1];
    if (L.ndim == 3)
        len2 += g.d[2] * g.d[2];
    g.L = std::sqrt(len2);
    return g;
}

namespace {

// The element's global displacements, node 1 then node 2.
void GlobalDisplacements(ElemFin& m, const BeamLayout& L, Int32 e, double* D)
{
    for (Int32 j = 0; j < 2; ++j) {
        const Int32 n = ToInt32(m.cCONEC->Get(e, j + 1));
        for (Int32 d = 1; d <= L.ndln; ++d)
            D[j * L.ndln + d - 1] = m.SolvedDisplacement(n, d);
    }
}

} // namespace

void WriteLocalEnds(ElemFin& m, const BeamLayout& L, const Geometry& g, Int32 e, double* r)
{
    const Int32 n = L.Order();
    double D[12];
    GlobalDisplacements(m, L, e, D);
    matrice d, q;
    d.imatrice(n, 1);
    q.imatrice(n, 1);
    for (Int32 k = 0; k < n; ++k)
        d.At(k + 1, 1) = D[k];
    q.Multiplication(*m.cB, d);
    for (Int32 k = 0; k < n; ++k)
        r[k] = q.At(k + 1, 1);
    r[n] = g.L;
    for (Int32 i = 0; i < L.ndim; ++i) {
        r[n + 1 + i] = g.x1[i];
        r[n + 1 + L.ndim + i] = g.x2[i];
    }
}

bool ForcesReady(ElemFin& m, const BeamLayout& L, Int32 e, double* r)
{
    const double len = r[L.LengthSlot()];
    if (ValidElement(m, e) && len != 0.0 && std::isfinite(len))
        return true;
    Zero(r, 0, L.Order() - 1);
    return false;
}

void LocalForces(ElemFin& m, const BeamLayout& L, double* r)
{
    const Int32 n = L.Order();
    matrice& vee = *m.cVEE;
    EnsureSize(vee, n, 1);
    for (Int32 k = 0; k < n; ++k)
        vee.At(k + 1, 1) = r[k];
    matrice D;
    D.imatrice(n, 1);
    D.Multiplication(*m.cVKE, vee);
    for (Int32 k = 0; k < n; ++k)
        r[k] = D.At(k + 1, 1);
}

double Quotient(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// ---- User elements ----

// A refined beam: node 1 from its first sub-element, node 2 from its last,
// and the length of the whole beam.
void DpltElemU(ElemFin& m, const BeamLayout& L, Int32 e, double* r)
{
    const Mapping map = MappingOrZeroed(m, L, e, r);
    if (map.first == 0)
        return;
    if (!map.refined) {
        m.DpltElem(map.first, r);
        return;
    }
    const Int32 n = L.Order();
    double node1[6], x1[3];
    m.DpltElem(map.first, r);
    for (Int32 k = 0; k < L.ndln; ++k)
        node1[k] = r[k];
    for (Int32 i = 0; i < L.ndim; ++i)
        x1[i] = r[n + 1 + i];
    m.DpltElem(map.first + kSubElements - 1, r);
    double len2 = 0.0;
    for (Int32 i = 0; i < L.ndim; ++i) {
        const double d = r[n + 1 + L.ndim + i] - x1[i];
        len2 += d * d;
    }
    for (Int32 k = 0; k < L.ndln; ++k)
        r[k] = node1[k];
    r[n] = std::sqrt(len2);
}

void EffortElemU(ElemFin& m, const BeamLayout& L, Int32 e, double* r)
{
    const Mapping map = MappingOrZeroed(m, L, e, r);
    if (map.first == 0)
        return;
    if (!map.refined) {
        m.DpltElem(map.first, r);
        m.EffortElem(map.first, r);
        return;
    }
    double node1[6];
    m.DpltElem(map.first, r);
    m.EffortElem(map.first, r);
    for (Int32 k = 0; k < L.ndln; ++k)
        node1[k] = r[k];
    const Int32 last = map.first + kSubElements - 1;
    m.DpltElem(last, r);
    m.EffortElem(last, r);
    for (Int32 k = 0; k < L.ndln; ++k)
        r[k] = node1[k];
}

// ---- Nodal result tables ----

void Deplacements(ElemFin& m, const BeamLayout& L)
{
    cArray& t = *m.cResult;
    const Int32 rows = std::max(m.NNTu, 0);
    t.iArray(rows, L.ndln);
    t.quoi = 11;
    const ColumnFormats f = CurrentFormats();
    const std::string& lg = Module1::PrefUniteLg;
    SetColumn(t, 0, "Displts", f.head, 80);
    const char* axis[3] = {"dx [", "dy [", "dz ["};
    for (Int32 i = 0; i < L.ndim; ++i)
        SetColumn(t, i + 1, axis[i] + lg + "]", f.value, 80);
    if (L.ndim == 2) {
        SetColumn(t, 3, "dMz", f.value, 80);
    } else {
        SetColumn(t, 4, "dMx", f.value, 80);
        SetColumn(t, 5, "dMy", f.value, 80);
        SetColumn(t, 6, "dMz", f.value, 80);
    }
    for (Int32 i = 1; i <= rows; ++i) {
        const Int32 n = MappedNode(m, L, i);
        for (Int32 d = 1; d <= L.ndln; ++d)
            t.Put(i, d, m.SolvedDisplacement(n, d));
    }
}

// R = sum over the free equations of the blocked row times the solution,
// less the point load on that degree of freedom.
void Reactions(ElemFin& m, const BeamLayout& L)
{
    cArray& t = *m.cResult;
    const Int32 rows = std::max(m.NREACu, 0);
    t.iArray(rows, L.ndln + 1);
    t.quoi = 13;
    const ColumnFormats f = CurrentFormats();
    const std::string& F = Module1::PrefUniteF;
    const std::string& lg = Module1::PrefUniteLg;
    SetColumn(t, 0, "Reactions", f.head, 80);
    SetColumn(t, 1, "Node", f.number, 80);
    SetColumn(t, 2, "Rx [" + F + "]", f.value, 80);
    SetColumn(t, 3, "Ry [" + F + "]", f.value, 80);
    if (L.ndim == 2) {
        SetColumn(t, 4, "Rz [" + F + "." + lg + "]", f.moment, 80);
    } else {
        SetColumn(t, 4, "Rz [" + F + "]", f.value, 80);
        SetColumn(t, 5, "RMx [" + F + "." + lg + "]", f.moment, 80);
        SetColumn(t, 6, "RMy [" + F + "." + lg + "]", f.moment, 80);
        SetColumn(t, 7, "RMz [" + F + "." + lg + "]", f.moment, 80);
    }

    for (Int32 i = 1; i <= rows; ++i) {
        const Int32 u = ToInt32(m.cREACu->Get(i, 1));
        t.Put(i, 1, u);
        const Int32 n = MappedNode(m, L, u);
        for (Int32 d = 1; d <= L.ndln; ++d)
            t.Put(i, d + 1, m.SupportReaction(n, d));
    }
}

double FindDeplacementU(const ElemFin& m, const BeamLayout& L, Int32 node, Int32 d)
{
    return m.SolvedDisplacement(MappedNode(m, L, node), d);
}

} // namespace beam
