// Checks of the user tables before a calculation. Each shows its own
// messages at the moment it finds a fault and answers false when the data
// cannot be calculated; the counts, not the row counts, bound every scan.
#include "core/ElemFin.h"

#include "core/Module1.h"

using Module1::MessageErreur;
using Module1::MessageErreur1;
using Module1::MessageErreur2;

namespace {

Int32 Num(cArray& t, Int32 i, Int32 j) { return ToInt32(t.Get(i, j)); }

bool Within(Int32 n, Int32 last) { return n >= 1 && n <= last; }

// The scan shared by the point-load, distributed-load and support checks:
// the last row out of range, then the first duplicate pair, stopping at the
// first comparison after which either is known.
struct RowScan {
    Int32 faulty = 0;
    Int32 dupI = 0, dupJ = 0;
};

RowScan ScanRows(cArray& t, Int32 count, Int32 last, bool rangeInPairPass)
{
    RowScan s;
    if (count < 1)
        return s;
    for (Int32 r = 1; r <= count; ++r)
        if (!Within(Num(t, r, 1), last))
            s.faulty = r;
    for (Int32 i = 1; i <= count - 1; ++i) {
        if (rangeInPairPass && !Within(Num(t, i, 1), last))
            s.faulty = i;
        for (Int32 j = i + 1; j <= count; ++j) {
            if (Num(t, i, 1) == Num(t, j, 1)) {
                s.dupI = i;
                s.dupJ = j;
            }
            if (s.dupI != 0 || s.faulty != 0)
                return s;
        }
    }
    return s;
}

bool SameNodes(const Int32 a[3], const Int32 b[3], Int32 nnel)
{
    switch (nnel) {
    case 1:
        return b[0] == a[0];
    case 2:
        return (a[0] == b[0] && a[1] == b[1]) || (a[0] == b[1] && a[1] == b[0]);
    default: {
        const int perm[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (const auto& p : perm)
            if (a[0] == b[p[0]] && a[1] == b[p[1]] && a[2] == b[p[2]])
                return true;
        return false;
    }
    }
}

} // namespace

Int32 ElemFin::LaterTwin(Int32 i) const
{
    cArray& t = *cCORGu;
    for (Int32 j = i + 1; j <= NNTu; ++j) {
        bool same = t.Get(i, 1) == t.Get(j, 1);
        if (same && NDIM >= 2)
            same = t.Get(i, 2) == t.Get(j, 2);
        if (same && NDIM == 3)
            same = t.Get(i, 3) == t.Get(j, 3);
        if (same)
            return j;
    }
    return 0;
}

bool ElemFin::VerifNoeud()
{
    if (NNTu < 2) {
        MessageErreur("You must define two nodes");
        return false;
    }
    for (Int32 i = 1; i <= NNTu - 1; ++i) {
        if (const Int32 j = LaterTwin(i); j != 0) {
            MessageErreur2("Two nodes have same the co-ordinates.", i, j);
            return false;
        }
    }
    return true;
}

bool ElemFin::VerifElem()
{
    if (NELTu < 1) {
        MessageErreur("You must define one elem");
        return false;
    }
    cArray& t = *cCONECu;
    Int32 faulty = 0, dupI = 0, dupJ = 0, misnumbered = 0;

    for (Int32 e = 1; e <= NELTu; ++e) {
        for (Int32 c = 1; c <= NNEL; ++c) {
            const Int32 n = Num(t, e, c);
            bool bad = !Within(n, NNTu);
            for (Int32 c2 = c + 1; c2 <= NNEL && !bad; ++c2)
                bad = Num(t, e, c2) == n;
            if (bad)
                faulty = e;
        }
    }

    for (Int32 i = 1; i <= NELTu - 1; ++i) {
        const Int32 a[3] = {Num(t, i, 1), NNEL >= 2 ? Num(t, i, 2) : 0, NNEL == 3 ? Num(t, i, 3) : 0};
        if (NNEL >= 2 && a[0] == a[1])
            faulty = i;
        if (NNEL == 3 && (!Within(a[2], NNTu) || a[0] == a[2] || a[1] == a[2]))
            faulty = i;
        if (dupI != 0 && faulty != 0)
            break;
        if (NNEL > 3) {
            MessageErreur("Error unforeseen by the programmer.");
            return false;
        }
        bool done = false;
        for (Int32 j = i + 1; j <= NELTu && !done; ++j) {
            const Int32 b[3] = {Num(t, j, 1), NNEL >= 2 ? Num(t, j, 2) : 0, NNEL == 3 ? Num(t, j, 3) : 0};
            if (!Within(b[0], NNTu) || (NNEL >= 2 && !Within(b[1], NNTu)) || (NNEL == 3 && !Within(b[2], NNTu)))
                faulty = j;
            if (SameNodes(a, b, NNEL)) {
                dupI = i;
                dupJ = j;
            }
            done = dupI != 0 && faulty != 0;
        }
        if (done)
            break;
    }

    if (NNEL == 3) {
        cArray& xy = *cCORGu;
        for (Int32 e = 1; e <= NELTu; ++e) {
            const Int32 n1 = Num(t, e, 1), n2 = Num(t, e, 2), n3 = Num(t, e, 3);
            const double x1 = xy.Get(n1, 1), y1 = xy.Get(n1, 2);
            const double x2 = xy.Get(n2, 1), y2 = xy.Get(n2, 2);
            const double x3 = xy.Get(n3, 1), y3 = xy.Get(n3, 2);
            const double area = ((x2 * y3 - x3 * y2) - (x1 * y3 - x3 * y1) + (x1 * y2 - x2 * y1)) / 2.0;
            if (area < 0.0) {
                misnumbered = e;
                break;
            }
        }
    }

    if (misnumbered != 0)
        MessageErreur1("The element is not enumerate properly", misnumbered);
    if (dupI != 0)
        MessageErreur2("There are two elements defined with same nodes.", dupI, dupJ);
    if (faulty != 0)
        MessageErreur1("A elem is fixed with a impossible node.", faulty);
    // A clockwise triangle would enter the calculation with a negative stiffness.
    return misnumbered == 0 && dupI == 0 && faulty == 0;
}

bool ElemFin::VerifFext()
{
    if (NFEXTu < 1 && NFREPu < 1) {
        MessageErreur("You must define one force");
        return true;
    }
    if (NFEXTu == 0)
        return true;
    const RowScan s = ScanRows(*cFEXTu, NFEXTu, NNTu, false);
    if (s.dupI != 0)
        MessageErreur2("There are two point loads fixed on the same node.", s.dupI, s.dupJ);
    if (s.faulty != 0)
        MessageErreur1("A point load has a impossible node number.", s.faulty);
    return s.dupI == 0 && s.faulty == 0;
}

bool ElemFin::VerifFrep()
{
    if (NFREPu == 0)
        return true;
    const RowScan s = ScanRows(*cFREPu, NFREPu, NELTu, true);
    if (s.dupI != 0)
        MessageErreur2("There are two repartee forces fixed on the same elem.", s.dupI, s.dupJ);
    if (s.faulty != 0)
        MessageErreur1("A repartee force has a impossible elem number.", s.faulty);
    return s.dupI == 0 && s.faulty == 0;
}

bool ElemFin::Verifreac()
{
    if (NREACu < 1) {
        MessageErreur("You must define one reaction");
        return false;
    }
    cArray& t = *cREACu;
    Int32 sx = 0, sy = 0, sz = 0;
    for (Int32 r = 1; r <= NREACu; ++r) {
        sx = ToInt32(sx + t.Get(r, 2));
        sy = ToInt32(sy + t.Get(r, 3));
        if (NDIM == 3)
            sz = ToInt32(sz + t.Get(r, 4));
    }
    if (sx == 0) {
        MessageErreur("Shortage of blockage of structure following X");
        return false;
    }
    if (sy == 0) {
        MessageErreur("Shortage of blockage of structure following Y");
        return false;
    }
    if (NDIM == 3 && sz == 0) {
        MessageErreur("Shortage of blockage of structure following Z");
        return false;
    }
    return VerifReacRows();
}

bool ElemFin::VerifReacRows()
{
    const RowScan s = ScanRows(*cREACu, NREACu, NNTu, false);
    if (s.dupI != 0)
        MessageErreur2("There are two Reactions fixed on a same node", s.dupI, s.dupJ);
    if (s.faulty != 0)
        MessageErreur1("A reaction has an impossible number of node", s.faulty);
    return s.dupI == 0 && s.faulty == 0;
}
