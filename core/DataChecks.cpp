// Checks of the user tables before a calculation. Each shows its own
// messages at the moment it finds a fault and answers false when the data
// cannot be calculated; the counts, not the row counts, bound every scan.
#include "core/ElemFin.h"

#include "core/EqualPairs.h"
#include "core/Module1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

using Module1::MessageErreur;
using Module1::MessageErreur1;
using Module1::MessageErreur2;

namespace {

Int32 Num(cArray& t, Int32 i, Int32 j) { return ToInt32(t.Get(i, j)); }

bool Within(Int32 n, Int32 last) { return n >= 1 && n <= last; }

// The scan shared by the point-load, distributed-load and support checks:
// the last row out of range, then the first duplicate pair of a scan by i,
// then j, stopping at the first comparison after which either is known.
struct RowScan {
    Int32 faulty = 0;
    Int32 dupI = 0, dupJ = 0;
};

RowScan ScanRows(cArray& t, Int32 count, Int32 last, bool rangeInPairPass)
{
    RowScan s;
    if (count < 1)
        return s;
    std::vector<Int32> key(static_cast<std::size_t>(count));
    for (Int32 r = 1; r <= count; ++r) {
        key[static_cast<std::size_t>(r - 1)] = Num(t, r, 1);
        if (!Within(key[static_cast<std::size_t>(r - 1)], last))
            s.faulty = r;
    }
    if (count < 2)
        return s;
    if (s.faulty != 0) {
        // Known already: the pair scan stops after comparing rows 1 and 2.
        if (rangeInPairPass && !Within(key[0], last))
            s.faulty = 1;
        if (key[0] == key[1]) {
            s.dupI = 1;
            s.dupJ = 2;
        }
        return s;
    }
    const EqualPairs p = FindEqualPairs(key);
    s.dupI = p.firstI;
    s.dupJ = p.firstJ;
    return s;
}

} // namespace

std::pair<Int32, Int32> ElemFin::FirstTwinNodes() const
{
    cArray& t = *cCORGu;
    const Int32 dims = NDIM >= 3 ? 3 : NDIM == 2 ? 2 : 1;
    std::vector<std::array<double, 3>> key(static_cast<std::size_t>(std::max<Int32>(NNTu, 0)), {0.0, 0.0, 0.0});
    std::vector<bool> apart(key.size());
    for (Int32 i = 1; i <= NNTu; ++i) {
        auto& k = key[static_cast<std::size_t>(i - 1)];
        for (Int32 d = 0; d < dims; ++d) {
            const double v = t.Get(i, d + 1);
            k[static_cast<std::size_t>(d)] = v == 0.0 ? 0.0 : v;  // -0.0 equals 0.0
            if (std::isnan(v))
                apart[static_cast<std::size_t>(i - 1)] = true;
        }
    }
    const EqualPairs p = FindEqualPairs(key, apart);
    return {p.firstI, p.firstJ};
}

bool ElemFin::VerifNoeud()
{
    if (NNTu < 2) {
        MessageErreur("You must define two nodes");
        return false;
    }
    if (const auto [i, j] = FirstTwinNodes(); i != 0) {
        MessageErreur2("Two nodes have same the co-ordinates.", i, j);
        return false;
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
    // Every element's node numbers, read once.
    const Int32 nnel = std::max<Int32>(NNEL, 0);
    std::vector<Int32> numbers;
    numbers.reserve(static_cast<std::size_t>(NELTu) * static_cast<std::size_t>(nnel));
    for (Int32 e = 1; e <= NELTu; ++e)
        for (Int32 c = 1; c <= nnel; ++c)
            numbers.push_back(Num(t, e, c));
    const auto number = [&](Int32 e, Int32 c) {
        return numbers[static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(nnel) +
                       static_cast<std::size_t>(c - 1)];
    };

    for (Int32 e = 1; e <= NELTu; ++e) {
        for (Int32 c = 1; c <= nnel; ++c) {
            const Int32 n = number(e, c);
            bool bad = !Within(n, NNTu);
            for (Int32 c2 = c + 1; c2 <= nnel && !bad; ++c2)
                bad = number(e, c2) == n;
            if (bad)
                faulty = e;
        }
    }

    // The pairs of elements on the same nodes in any order. The scan of the
    // pairs (i, j) that this replaces ran to its end when no element was
    // faulty, keeping the last pair it met; otherwise it stopped at the first
    // pair, each element it met on the way being the faulty one when its
    // nodes were out of range or repeated.
    if (NELTu >= 2) {
        if (NNEL > 3) {
            MessageErreur("Error unforeseen by the programmer.");
            return false;
        }
        std::vector<std::array<Int32, 3>> sets(static_cast<std::size_t>(NELTu), {0, 0, 0});
        for (Int32 e = 1; e <= NELTu; ++e) {
            auto& set = sets[static_cast<std::size_t>(e - 1)];
            for (Int32 c = 1; c <= nnel; ++c)
                set[static_cast<std::size_t>(c - 1)] = number(e, c);
            std::sort(set.begin(), set.begin() + nnel);
        }
        const EqualPairs pairs = FindEqualPairs(sets);
        if (faulty == 0) {
            dupI = pairs.lastI;
            dupJ = pairs.lastJ;
        } else {
            // Element i met as the first of a pair: a repeated node, or its third out of range.
            const auto selfBad = [&](Int32 i) {
                return (nnel >= 2 && number(i, 1) == number(i, 2)) ||
                       (nnel == 3 && (!Within(number(i, 3), NNTu) || number(i, 1) == number(i, 3) ||
                                      number(i, 2) == number(i, 3)));
            };
            // Element j met as the second: a node out of range.
            const auto outside = [&](Int32 j) {
                for (Int32 c = 1; c <= nnel; ++c)
                    if (!Within(number(j, c), NNTu))
                        return true;
                return false;
            };
            Int32 lastOutside = 0;
            for (Int32 j = NELTu; j >= 2 && lastOutside == 0; --j)
                if (outside(j))
                    lastOutside = j;
            const Int32 iEnd = pairs.firstI != 0 ? pairs.firstI : NELTu - 1;
            for (Int32 i = 1; i <= iEnd; ++i) {
                if (selfBad(i))
                    faulty = i;
                if (i == pairs.firstI) {
                    for (Int32 j = pairs.firstJ; j > i; --j)
                        if (outside(j)) {
                            faulty = j;
                            break;
                        }
                } else if (lastOutside > i) {
                    faulty = lastOutside;
                }
            }
            dupI = pairs.firstI;
            dupJ = pairs.firstJ;
        }
    }

    if (NNEL == 3) {
        cArray& xy = *cCORGu;
        for (Int32 e = 1; e <= NELTu; ++e) {
            const Int32 n1 = number(e, 1), n2 = number(e, 2), n3 = number(e, 3);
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
