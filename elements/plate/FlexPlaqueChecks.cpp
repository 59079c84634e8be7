// Plate data checks: nodes in the plane z = 0, rectangles numbered in the
// element node order, supports, blocked unknowns and material. Coordinates
// are compared exactly; every test is written so that a value that is not a
// number fails it.
#include "elements/plate/FlexPlaque.h"

#include "core/EqualPairs.h"
#include "core/Module1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

using Module1::MessageErreur;
using Module1::MessageErreur1;
using Module1::MessageErreur2;

namespace {

Int32 Num(cArray& t, Int32 i, Int32 j) { return ToInt32(t.Get(i, j)); }

bool Within(Int32 n, Int32 last) { return n >= 1 && n <= last; }

struct Corners {
    double x[4], y[4], z[4];
};

// Together the two passes accept the rectangle of the element node order
// and its mirror image along x: node 2 straight above node 1, node 3 level
// with node 1 on either side, node 4 at (x3, y2), no side of zero length.
bool FirstShapePass(const Corners& c)
{
    return c.z[0] == 0.0 && c.z[1] == 0.0 && c.x[1] - c.x[0] == 0.0 && c.y[1] - c.y[0] > 0.0;
}

bool SecondShapePass(const Corners& c)
{
    const double* x = c.x;
    const double* y = c.y;
    const double* z = c.z;
    auto length = [](double dx, double dy) { return std::sqrt(dx * dx + dy * dy); };
    if (!(length(x[3] - x[0], y[3] - y[0]) == length(x[2] - x[1], y[2] - y[1])))
        return false;
    if (!(length(x[1] - x[0], y[1] - y[0]) == length(x[2] - x[3], y[2] - y[3])))
        return false;
    if (!(x[3] - x[0] != 0.0 && y[3] - y[0] != 0.0 && x[2] - x[1] != 0.0 && y[2] - y[1] != 0.0))
        return false;
    const double dot = (x[1] - x[0]) * (x[2] - x[0]) + (y[1] - y[0]) * (y[2] - y[0]) + (z[1] - z[0]) * (z[2] - z[0]);
    if (!(dot == 0.0))
        return false;
    // Node 4 below node 3 passes the tests above but is no rectangle of the
    // node order: the stiffness would treat it as one.
    return x[3] == x[2] && y[3] == y[1];
}

} // namespace

bool FlexPlaque::VerifNoeud()
{
    if (NNTu < 4) {
        MessageErreur("You must define four nodes");
        return false;
    }
    const auto [twin, laterTwin] = FirstTwinNodes();
    for (Int32 i = 1; i <= NNTu; ++i) {
        if (!(cCORGu->Get(i, 3) == 0.0)) {
            MessageErreur("The z coordinate must be null");
            return false;
        }
        if (i == twin) {
            MessageErreur2("Two nodes have same the co-ordinates.", twin, laterTwin);
            return false;
        }
    }
    return true;
}

bool FlexPlaque::VerifElem()
{
    if (NELTu < 1) {
        MessageErreur("You must define one elem");
        return false;
    }
    cArray& t = *cCONECu;
    cArray& xy = *cCORGu;

    std::vector<std::array<Int32, 4>> nodes(static_cast<std::size_t>(NELTu));
    for (Int32 e = 1; e <= NELTu; ++e) {
        auto& n = nodes[static_cast<std::size_t>(e - 1)];
        for (Int32 k = 0; k < 4; ++k)
            n[k] = Num(t, e, k + 1);
        bool bad = false;
        for (Int32 k = 0; k < 4 && !bad; ++k) {
            bad = !Within(n[k], NNTu);
            for (Int32 l = k + 1; l < 4 && !bad; ++l)
                bad = n[k] == n[l];
        }
        if (bad) {
            MessageErreur1("A elem is fixed with a impossible node.", e);
            return false;
        }
    }

    // Repetitions: the same four nodes in any order; the last pair found is kept.
    std::vector<std::array<Int32, 4>> sorted = nodes;
    for (auto& n : sorted)
        std::sort(n.begin(), n.end());
    const EqualPairs pairs = FindEqualPairs(sorted);
    const Int32 dupI = pairs.lastI, dupJ = pairs.lastJ;

    auto corners = [&](Int32 e) {
        Corners c{};
        const auto& n = nodes[static_cast<std::size_t>(e - 1)];
        for (Int32 k = 0; k < 4; ++k) {
            c.x[k] = xy.Get(n[k], 1);
            c.y[k] = xy.Get(n[k], 2);
            c.z[k] = xy.Get(n[k], 3);
        }
        return c;
    };
    for (Int32 e = 1; e <= NELTu; ++e) {
        if (!FirstShapePass(corners(e))) {
            MessageErreur1("The element is not enumerate properly", e);
            return false;
        }
    }
    Int32 misnumbered = 0;
    for (Int32 e = 1; e <= NELTu && misnumbered == 0; ++e)
        if (!SecondShapePass(corners(e)))
            misnumbered = e;

    if (misnumbered != 0)
        MessageErreur1("The element is not enumerate properly", misnumbered);
    if (dupI != 0)
        MessageErreur2("There are two elements defined with same nodes.", dupI, dupJ);
    return misnumbered == 0 && dupI == 0;
}

bool FlexPlaque::Verifreac()
{
    if (NREACu < 1) {
        MessageErreur("You must define one reaction");
        return false;
    }
    // Only the deflection needs blocking: the rotations of a plate may all be free.
    if (CountBlockedUser(3, 3) == 0) {
        MessageErreur("Shortage of blockage of structure following Z");
        return false;
    }
    return VerifReacRows();
}

bool FlexPlaque::VerifDDL()
{
    if (CountBlockedUser(1, NDLN) < 3) {
        MessageErreur("The structure is deformable.");
        return false;
    }
    return true;
}

bool FlexPlaque::VerifCarac()
{
    if (!MaterialValid()) {
        MessageErreur("One of elem characteristic is incorrect.");
        return false;
    }
    return true;
}
