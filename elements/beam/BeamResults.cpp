// Reads of the last solution shared by the frame models: the mappings, the
// end values of calculation and user elements, the nodal result tables.
#include "elements/beam/FrameModel.h"

#include "core/Codes.h"
#include "core/Module1.h"
#include "elements/LineGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Reads the hidden mapping column of the user node table as it stands, with no range check.
Int32 FrameModel::MappedNode(Int32 userNode) const
{
    return ToInt32(cCORGu->Get(userNode, kind_.colNodeMap));
}

bool FrameModel::ValidElement(Int32 e) const
{
    // The element is bounded by both NELT and the table's rows, so a count larger than the table
    // never reads past it.
    if (e < 1 || e > NELT || e > cCONEC->NbLignes)
        return false;
    // Both node numbers must fall within NNT and within the node table's rows.
    const Int32 limit = std::min(NNT, cCORG->NbLignes);
    const Int32 p = ToInt32(cCONEC->Get(e, 1));
    const Int32 q = ToInt32(cCONEC->Get(e, 2));
    return p >= 1 && p <= limit && q >= 1 && q <= limit;
}

FrameModel::Mapping FrameModel::MappingOf(Int32 userElem) const
{
    const Int32 k = ToInt32(cCONECu->Get(userElem, kind_.colElemMap));
    if (k >= 1)
        return ValidElement(k) ? Mapping{k, false} : Mapping{};
    // 0 means no mapping; the smallest Int32 is refused because negating it would overflow.
    if (k == 0 || k == std::numeric_limits<Int32>::min())
        return {};
    // Ten sub-elements of one user element, one after the other.
    const Int32 f = -k;
    // The 64-bit sum keeps f + 9 from overflowing. With NELT 30, k -21 gives f 21 and sub-elements
    // 21..30, which is accepted; k -22 would need element 31 and is refused.
    if (std::int64_t(f) + kSubElements - 1 > NELT)
        return {};
    // All ten sub-elements must be valid and must name the same user element in column 3 as the
    // first; any gap or mismatch gives no mapping.
    const double owner = cCONEC->Get(f, 3);
    for (Int32 s = f; s < f + kSubElements; ++s)
        if (!ValidElement(s) || cCONEC->Get(s, 3) != owner)
            return {};
    return {f, true};
}

void FrameModel::Zero(double* r, Int32 from, Int32 to)
{
    for (Int32 i = from; i <= to; ++i)
        r[i] = 0.0;
}

bool FrameModel::ValidOrZeroed(Int32 e, double* r) const
{
    if (ValidElement(e))
        return true;
    // Zeroes every entry a DpltElem call would fill, so the caller reads zeros rather than stale
    // values.
    Zero(r, 0, Slots() - 1);
    return false;
}

FrameModel::Mapping FrameModel::MappingOrZeroed(Int32 userElem, double* r) const
{
    const Mapping map = MappingOf(userElem);
    if (map.first == 0)
        Zero(r, 0, Slots() - 1);
    return map;
}

Segment FrameModel::SegmentOfElement(Int32 e) const
{
    return SegmentOf(*cCORG, ToInt32(cCONEC->Get(e, 1)), ToInt32(cCONEC->Get(e, 2)), kind_.ndim);
}

// Column 3 of a calculation element holds its user element, so column c is read from that user
// element's row.
double FrameModel::Carac(Int32 e, Int32 c) const { return cCONECu->Get(ToInt32(cCONEC->Get(e, 3)), c); }

// D holds node 1's ndln displacements, then node 2's.
void FrameModel::GlobalEnds(Int32 e, double* D) const
{
    for (Int32 j = 0; j < 2; ++j) {
        const Int32 node = ToInt32(cCONEC->Get(e, j + 1));
        for (Int32 d = 1; d <= kind_.ndln; ++d)
            D[j * kind_.ndln + d - 1] = SolvedDisplacement(node, d);
    }
}

// After the Order() local values, r[Order()] holds the length, then node 1's ndim coordinates,
// then node 2's.
void FrameModel::WriteGeometry(const Segment& g, double* r) const
{
    const Int32 n = Order();
    r[n] = g.L;
    for (Int32 i = 0; i < kind_.ndim; ++i) {
        r[n + 1 + i] = g.x1[i];
        r[n + 1 + kind_.ndim + i] = g.x2[i];
    }
}

void FrameModel::WriteLocalEnds(const Segment& g, Int32 e, double* r)
{
    double D[12];
    GlobalEnds(e, D);
    // cB is used as it stands, so it must already be built for e; a cB that is not Order() square
    // gives zeros.
    ProductWith(*cB, D, r, Order());
    WriteGeometry(g, r);
}

bool FrameModel::ForcesReady(Int32 e, double* r) const
{
    const double len = r[LengthSlot()];
    // A zero, infinite or NaN length, or an invalid element, gives no forces; only the force
    // entries are zeroed, and the length and coordinates are kept.
    if (ValidElement(e) && len != 0.0 && std::isfinite(len))
        return true;
    Zero(r, 0, Order() - 1);
    return false;
}

void FrameModel::LocalForces(double* r)
{
    const Int32 n = Order();
    matrice& vee = *cVEE;
    // cVEE is resized and given the local displacements; d is a separate copy because ProductWith
    // must not read the array it writes.
    EnsureSize(vee, n, 1);
    for (Int32 k = 0; k < n; ++k)
        vee.At(k + 1, 1) = r[k];
    double d[12];
    for (Int32 k = 0; k < n; ++k)
        d[k] = r[k];
    ProductWith(*cVKE, d, r, n);
}

// The sums of matrice::Multiplication, term by term in the same order, so
// that the results keep their bits; zeros where it would refuse the sizes.
void FrameModel::ProductWith(const matrice& a, const double* x, double* y, Int32 n)
{
    if (a.NbLignes != n || a.NbColonnes != n)
        Zero(y, 0, n - 1);
    else
        ProductWith(a.Data(), x, y, n);
}

// a is read as n rows of n, one after the other; x and y must not overlap, since y[i] is written
// while later rows still read x.
void FrameModel::ProductWith(const double* a, const double* x, double* y, Int32 n)
{
    const double* row = a;
    for (Int32 i = 0; i < n; ++i, row += n) {
        double s = 0.0;
        for (Int32 k = 0; k < n; ++k)
            s += row[k] * x[k];
        y[i] = s;
    }
}

// ---- User elements ----

// A user element's end values are those of its calculation element; a
// refined beam takes node 1's from its first sub-element, node 2's from its
// last, and (displacements) the length of the whole beam.
void FrameModel::UserEnds(Int32 e, double* r, bool forces)
{
    const Mapping map = MappingOrZeroed(e, r);
    if (map.first == 0)
        return;
    const auto ends = [&](Int32 c) {
        DpltElem(c, r);
        if (forces)
            EffortElem(c, r);
    };
    ends(map.first);
    if (!map.refined)
        return;
    const Int32 n = Order();
    // Keeps the first sub-element's node-1 values and coordinates before the last sub-element's
    // call overwrites r; the arrays hold up to six dofs and three coordinates.
    double node1[6], x1[3];
    for (Int32 k = 0; k < kind_.ndln; ++k)
        node1[k] = r[k];
    for (Int32 i = 0; i < kind_.ndim; ++i)
        x1[i] = r[n + 1 + i];
    ends(map.first + kSubElements - 1);
    // Node-1 entries come back from the first sub-element; node-2 entries stay those of the last.
    for (Int32 k = 0; k < kind_.ndln; ++k)
        r[k] = node1[k];
    if (!forces)
        r[n] = SegmentBetween(x1, r + n + 1 + kind_.ndim, kind_.ndim).L;
}

void FrameModel::DpltElemU(Int32 e, double* r) { UserEnds(e, r, false); }
void FrameModel::EffortElemU(Int32 e, double* r) { UserEnds(e, r, true); }

// ---- Nodal result tables ----

void FrameModel::Deplacements()
{
    cArray& t = *cResult;
    const Int32 rows = std::max(NNTu, 0);
    t.iArray(rows, kind_.ndln);
    t.quoi = TableKind::Displacements;
    const ColumnFormats f = CurrentFormats();
    const std::string& lg = Module1::PrefUniteLg;
    SetColumn(t, 0, "Displts", f.head, 80);
    const char* axis[3] = {"dx [", "dy [", "dz ["};
    for (Int32 i = 0; i < kind_.ndim; ++i)
        SetColumn(t, i + 1, axis[i] + lg + "]", f.value, 80);
    // The rotations take one column in the plane and three in space, after the translations.
    if (kind_.ndim == 2) {
        SetColumn(t, 3, "dMz", f.value, 80);
    } else {
        SetColumn(t, 4, "dMx", f.value, 80);
        SetColumn(t, 5, "dMy", f.value, 80);
        SetColumn(t, 6, "dMz", f.value, 80);
    }
    for (Int32 i = 1; i <= rows; ++i) {
        const Int32 n = MappedNode(i);
        for (Int32 d = 1; d <= kind_.ndln; ++d)
            t.Put(i, d, SolvedDisplacement(n, d));
    }
}

// R = sum over the free equations of the blocked row times the solution,
// less the point load on that degree of freedom.
void FrameModel::Reactions()
{
    cArray& t = *cResult;
    const Int32 rows = std::max(NREACu, 0);
    t.iArray(rows, kind_.ndln + 1);
    t.quoi = TableKind::Reactions;
    const ColumnFormats f = CurrentFormats();
    const std::string& F = Module1::PrefUniteF;
    const std::string& lg = Module1::PrefUniteLg;
    SetColumn(t, 0, "Reactions", f.head, 80);
    SetColumn(t, 1, "Node", f.number, 80);
    SetColumn(t, 2, "Rx [" + F + "]", f.value, 80);
    SetColumn(t, 3, "Ry [" + F + "]", f.value, 80);
    if (kind_.ndim == 2) {
        SetColumn(t, 4, "Rz [" + F + "." + lg + "]", f.moment, 80);
    } else {
        SetColumn(t, 4, "Rz [" + F + "]", f.value, 80);
        SetColumn(t, 5, "RMx [" + F + "." + lg + "]", f.moment, 80);
        SetColumn(t, 6, "RMy [" + F + "." + lg + "]", f.moment, 80);
        SetColumn(t, 7, "RMz [" + F + "." + lg + "]", f.moment, 80);
    }

    const ZeroTerms zero = SolutionZeroTerms();
    for (Int32 i = 1; i <= rows; ++i) {
        // Column 1 of cREACu is the supported user node; it is copied to column 1, and its
        // reactions fill columns 2..ndln+1.
        const Int32 u = ToInt32(cREACu->Get(i, 1));
        t.Put(i, 1, u);
        const Int32 n = MappedNode(u);
        for (Int32 d = 1; d <= kind_.ndln; ++d)
            t.Put(i, d + 1, SupportReaction(n, d, zero));
    }
}

double FrameModel::FindDeplacementU(Int32 node, Int32 d) const
{
    return SolvedDisplacement(MappedNode(node), d);
}
