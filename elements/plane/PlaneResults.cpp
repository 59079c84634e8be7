// Results of the plane elasticity models: node displacements, one stress
// state per triangle, support reactions. They read only what the last
// calculation left (calculation tables, cIVK, cUNO, cVKR); anything that
// calculation did not cover reads as zero, silently.
#include "core/Codes.h"
#include "core/Module1.h"
#include "core/TableBuild.h"
#include "elements/plane/PlaneHeads.h"
#include "elements/plane/PlaneModel.h"
#include "elements/plane/Triangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

double PlaneModel::FindDeplacementU(Int32 node, Int32 d) const { return SolvedDisplacement(node, d); }

void PlaneModel::Deplacements()
{
    const ColumnFormats f = CurrentFormats();
    const std::string& L = Module1::PrefUniteLg;
    cArray& t = *cResult;
    t.iArray(NNT, NDLN);
    t.quoi = TableKind::Displacements;
    WriteHeads(t, {{"Displts", f.head, 80}, {"dx [" + L + "]", f.value, 80}, {"dy [" + L + "]", f.value, 80}});
    for (Int32 n = 1; n <= NNT; ++n)
        for (Int32 d = 1; d <= NDLN; ++d)
            t.Put(n, d, SolvedDisplacement(n, d));
}

void PlaneModel::ZeroStresses(double* r) const
{
    r[ContSlot::PlaneSx] = r[ContSlot::PlaneSy] = r[ContSlot::PlaneTxy] = r[ContSlot::VonMises] = 0.0;
}

void PlaneModel::Gather(Int32 e, double c[6], double U[6]) const
{
    triangle::Corners(*cCONEC, *cCORG, e, c);
    for (Int32 k = 1; k <= 3; ++k) {
        const Int32 n = ToInt32(cCONEC->Get(e, k));
        U[2 * k - 2] = SolvedDisplacement(n, 1);
        U[2 * k - 1] = SolvedDisplacement(n, 2);
    }
}

// Constant strain: one stress state per triangle, S = D B U, summed as
// matrice::Multiplication sums.
void PlaneModel::Stresses(const double B[3][6], const double D[3][3], const double U[6], double* r) const
{
    double W[3][6], S[3];
    triangle::Product(D, B, W);
    for (Int32 i = 0; i < 3; ++i) {
        S[i] = 0.0;
        for (Int32 k = 0; k < 6; ++k)
            S[i] += W[i][k] * U[k];
    }
    const double sx = S[0], sy = S[1], txy = S[2];
    // A material edited after the calculation may leave D infinite.
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(txy)) {
        ZeroStresses(r);
        return;
    }
    r[ContSlot::PlaneSx] = sx;
    r[ContSlot::PlaneSy] = sy;
    r[ContSlot::PlaneTxy] = txy;
    const double sz = StressZ(sx, sy);
    r[ContSlot::VonMises] = std::isfinite(sz) ? VonMises(sx, sy, sz, txy, 0.0, 0.0) : 0.0;
}

// cB and cD are left as the element's.
void PlaneModel::ContElem(Int32 e, double* r)
{
    if (e < 1 || e > NELT) {
        ZeroStresses(r);
        return;
    }
    double c[6], U[6], B[3][6], D[3][3];
    Gather(e, c, U);
    ConstB(c[0], c[1], c[2], c[3], c[4], c[5]);
    ConstD();
    triangle::Read(*cB, B);
    triangle::Read(*cD, D);
    Stresses(B, D, U, r);
}

// The stress table's cells, without the table.
bool PlaneModel::StressesFinite()
{
    const triangle::Elasticity law(Coefficients());
    double r[ContSlot::SmallSize] = {};
    for (Int32 e = 1; e <= NELT; ++e) {
        double c[6], U[6], B[3][6];
        Gather(e, c, U);
        triangle::StrainDisplacement(c, B);
        Stresses(B, law.d, U, r);
        for (const int slot : {ContSlot::PlaneSx, ContSlot::PlaneSy, ContSlot::PlaneTxy, ContSlot::VonMises})
            if (!std::isfinite(r[slot]))
                return false;
    }
    return true;
}

void PlaneModel::Contraintes()
{
    const ColumnFormats f = CurrentFormats();
    const std::string unit = Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "2]";
    cArray& t = *cResult;
    t.iArray(NELT, 4);
    t.quoi = TableKind::Stresses;
    WriteHeads(t, {{"Stresses", f.head, 80},
                   {"Cx [" + unit, f.value, 90},
                   {"Cy [" + unit, f.value, 90},
                   {"Cxy [" + unit, f.value, 100},
                   {"von Mises [" + unit, f.value, 130}});
    for (Int32 e = 1; e <= NELT; ++e) {
        ContElem(e, TorCont.data());
        t.Put(e, 1, TorCont[ContSlot::PlaneSx]);
        t.Put(e, 2, TorCont[ContSlot::PlaneSy]);
        t.Put(e, 3, TorCont[ContSlot::PlaneTxy]);
        t.Put(e, 4, TorCont[ContSlot::VonMises]);
    }
}

// A blocked degree of freedom carries minus the load put on it (self-weight
// shares included) plus its stiffness row times the displacements, so that
// the reactions balance every load.
void PlaneModel::Reactions()
{
    const ColumnFormats f = CurrentFormats();
    const std::string& F = Module1::PrefUniteF;
    cArray& t = *cResult;
    t.iArray(NREAC, NDLN + 1);
    t.quoi = TableKind::Reactions;
    WriteHeads(t, {{"Reactions", f.head, 80},
                   {"Node", f.number, 80},
                   {"Rx [" + F + "]", f.value, 80},
                   {"Ry [" + F + "]", f.value, 80}});
    FillReactions(t, NREAC);
}
