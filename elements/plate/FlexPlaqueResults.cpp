// Plate results: node rotations and deflections, bending stresses at the
// most stressed corner of each element, support reactions. All read the
// numbering, solution and calculation tables of the last calculation; what
// that calculation did not cover reads as zero, silently.
#include "elements/plate/FlexPlaque.h"

#include "core/Codes.h"
#include "core/Module1.h"
#include "core/TableBuild.h"

#include <algorithm>
#include <cmath>

namespace {

void ZeroStresses(double* r)
{
    r[ContSlot::PlateTxy] = r[ContSlot::PlateSx] = r[ContSlot::PlateSy] = r[ContSlot::VonMises] = 0.0;
}

} // namespace

void FlexPlaque::Deplacements()
{
    cArray& t = *cResult;
    t.iArray(NNT, NDLN);
    t.quoi = TableKind::Displacements;
    const ColumnFormats f = CurrentFormats();
    const std::string& L = Module1::PrefUniteLg;
    SetColumn(t, 0, "Displts", f.head, 80);
    SetColumn(t, 1, "dMx [" + L + "]", f.value, 80);
    SetColumn(t, 2, "dMy [" + L + "]", f.value, 80);
    SetColumn(t, 3, "dz [" + L + "]", f.value, 80);
    for (Int32 n = 1; n <= NNT; ++n)
        for (Int32 d = 1; d <= NDLN; ++d)
            t.Put(n, d, FindDeplacement(n, d));
}

void FlexPlaque::Reactions()
{
    cArray& t = *cResult;
    t.iArray(NREAC, NDLN + 1);
    t.quoi = TableKind::Reactions;
    const ColumnFormats f = CurrentFormats();
    const std::string& F = Module1::PrefUniteF;
    SetColumn(t, 0, "Reactions", f.head, 80);
    SetColumn(t, 1, "Node", f.number, 80);
    SetColumn(t, 2, "RMx [" + F + "]", f.value, 80);
    SetColumn(t, 3, "RMy [" + F + "]", f.value, 80);
    SetColumn(t, 4, "Rz [" + F + "]", f.value, 80);
    // What each support adds to the loads typed (or weighed) on its node.
    FillReactions(t, NREAC);
}

bool FlexPlaque::CornerMoments(Int32 e)
{
    matrice& m = *cVEE;
    EnsureSize(m, NNEL * NDLN, 1);
    std::fill_n(m.Data(), std::size_t(m.NbLignes), 0.0);
    if (m.NbLignes != 12 || e < 1 || e > NELT || !MaterialValid())
        return false;

    Int32 node[4];
    for (Int32 k = 0; k < 4; ++k) {
        node[k] = ToInt32(cCONEC->Get(e, k + 1));
        if (node[k] < 1 || node[k] > NNT)
            return false;
    }
    cArray& xy = *cCORG;
    const ElementFrame f = Frame(xy.Get(node[0], 1), xy.Get(node[0], 2), xy.Get(node[3], 1), xy.Get(node[3], 2));
    if (!(f.a > 0.0 && f.b > 0.0 && std::isfinite(f.a) && std::isfinite(f.b)))
        return false;

    // Nodal values in the element's own frame.
    double ue[12];
    for (Int32 k = 0; k < 4; ++k)
        for (Int32 d = 1; d <= 3; ++d)
            ue[3 * k + d - 1] = f.DofSign(d) * FindDeplacement(node[k], d);
    // He ue with ConstHe's He (its rows times 1 / (a·b)), term by term in the
    // order of matrice::Multiplication: one element per view colour, so
    // without building matrices.
    double he[12][12];
    HeRows(f.a, f.b, he);
    const double s = 1.0 / (f.a * f.b);
    for (Int32 i = 0; i < 12; ++i) {
        double sum = 0.0;
        for (Int32 j = 0; j < 12; ++j)
            sum += (s * he[i][j]) * ue[j];
        m.At(i + 1, 1) = sum;
    }
    // Bending moments keep their sign in a mirror; the twisting one does not.
    for (Int32 k = 1; k <= 4; ++k)
        m.At(3 * k, 1) *= f.TwistSign();
    return true;
}

// Stresses on the surface z = +t/2: σx = 6·Mx/t², σy = 6·My/t², τxy = 6·Mxy/t².
void FlexPlaque::ContElem(Int32 e, double* r)
{
    if (!CornerMoments(e)) {
        ZeroStresses(r);
        return;
    }
    matrice& m = *cVEE;
    const double t = section;
    for (Int32 k = 1; k <= 4; ++k) {
        const double sx = ((6.0 * m.At(3 * k - 2, 1)) / t) / t;
        const double sy = ((6.0 * m.At(3 * k - 1, 1)) / t) / t;
        const double txy = ((6.0 * -m.At(3 * k, 1)) / t) / t;
        const double vm = VonMises(sx, sy, 0.0, txy, 0.0, 0.0);
        // Ties keep the earlier corner.
        if (k == 1 || vm > r[ContSlot::VonMises]) {
            r[ContSlot::PlateSx] = sx;
            r[ContSlot::PlateSy] = sy;
            r[ContSlot::PlateTxy] = txy;
            r[ContSlot::VonMises] = vm;
        }
    }
}

void FlexPlaque::Contraintes()
{
    cArray& t = *cResult;
    t.iArray(NELT, 4);
    t.quoi = TableKind::Stresses;
    const ColumnFormats f = CurrentFormats();
    const std::string unit = Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "2]";
    SetColumn(t, 0, "Stresses", f.head, 80);
    SetColumn(t, 1, "Cx [" + unit, f.value, 90);
    SetColumn(t, 2, "Cy [" + unit, f.value, 90);
    SetColumn(t, 3, "Cz [" + unit, f.value, 90);
    SetColumn(t, 4, "von Mises [" + unit, f.value, 130);
    for (Int32 e = 1; e <= NELT; ++e) {
        ContElem(e, TorCont.data());
        t.Put(e, 1, TorCont[ContSlot::PlateSx]);
        t.Put(e, 2, TorCont[ContSlot::PlateSy]);
        t.Put(e, 3, TorCont[ContSlot::PlateTxy]);
        t.Put(e, 4, TorCont[ContSlot::VonMises]);
    }
}
