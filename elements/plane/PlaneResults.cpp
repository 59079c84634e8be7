// Results of the plane elasticity models: node displacements, one stress
// state per triangle, support reactions. They read only what the last
// calculation left (calculation tables, cIVK, cUNO, cVKR); anything that
// calculation did not cover reads as zero, silently.
#include "core/Module1.h"
#include "elements/plane/PlaneHeads.h"
#include "elements/plane/PlaneModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using Module1::MadeFormatCol;

namespace {

struct ResultFormats {
    std::string count, number, value;
};

ResultFormats Formats()
{
    const Int32 ent = Module1::ClampDigitEntier(Module1::prefNbDigitEntier);
    return {MadeFormatCol(ent, 0), MadeFormatCol(ent + 4, 0), MadeFormatCol(ent, Module1::prefNbDigitDeci)};
}

} // namespace

Int32 PlaneModel::Equation(Int32 n, Int32 d) const
{
    if (n < 1 || n > NNT || d < 1 || d > NDLN)
        return 0;
    const std::int64_t k = (std::int64_t(n) - 1) * NDLN + d;
    const matrice& ivk = *cIVK;
    if (k > ivk.NbLignes || ivk.NbColonnes < 1)
        return 0;
    return ToInt32(ivk.At(static_cast<Int32>(k), 1));
}

double PlaneModel::Displacement(Int32 n, Int32 d) const
{
    const Int32 q = Equation(n, d);
    const matrice& uno = *cUNO;
    if (q < 1 || q > uno.NbLignes || uno.NbColonnes < 1)
        return 0.0;
    return uno.At(q, 1);
}

double PlaneModel::FindDeplacementU(Int32 node, Int32 d) { return Displacement(node, d); }

void PlaneModel::Deplacements()
{
    const ResultFormats f = Formats();
    const std::string& L = Module1::PrefUniteLg;
    cArray& t = *cResult;
    t.iArray(NNT, NDLN);
    t.quoi = 11;
    WriteHeads(t, {{"Displts", f.count, 80}, {"dx [" + L + "]", f.value, 80}, {"dy [" + L + "]", f.value, 80}});
    for (Int32 n = 1; n <= NNT; ++n)
        for (Int32 d = 1; d <= NDLN; ++d)
            t.Put(n, d, Displacement(n, d));
}

void PlaneModel::ZeroStresses(double* r) const
{
    r[0] = r[1] = r[3] = r[7] = 0.0;
}

// Constant strain: one stress state per triangle, S = D B U.
void PlaneModel::ContElem(Int32 e, double* r)
{
    if (e < 1 || e > NELT) {
        ZeroStresses(r);
        return;
    }
    double c[6];
    matrice U;
    U.imatrice(6, 1);
    for (Int32 k = 1; k <= 3; ++k) {
        const Int32 n = ToInt32(cCONEC->Get(e, k));
        c[2 * (k - 1)] = cCORG->Get(n, 1);
        c[2 * (k - 1) + 1] = cCORG->Get(n, 2);
        U.At(2 * k - 1, 1) = Displacement(n, 1);
        U.At(2 * k, 1) = Displacement(n, 2);
    }
    ConstB(c[0], c[1], c[2], c[3], c[4], c[5]);
    ConstD();
    matrice DB, S;
    DB.imatrice(3, 6);
    S.imatrice(3, 1);
    DB.Multiplication(*cD, *cB);
    S.Multiplication(DB, U);
    const double sx = S.At(1, 1), sy = S.At(2, 1), txy = S.At(3, 1);
    // A material edited after the calculation may leave cD infinite.
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(txy)) {
        ZeroStresses(r);
        return;
    }
    r[0] = sx;
    r[1] = sy;
    r[3] = txy;
    const double sz = StressZ(sx, sy);
    r[7] = std::isfinite(sz) ? VonMises(sx, sy, sz, txy, 0.0, 0.0) : 0.0;
}

void PlaneModel::Contraintes()
{
    const ResultFormats f = Formats();
    const std::string unit = Module1::PrefUniteF + "/" + Module1::PrefUniteLg + "2]";
    cArray& t = *cResult;
    t.iArray(NELT, 4);
    t.quoi = 12;
    WriteHeads(t, {{"Stresses", f.count, 80},
                   {"Cx [" + unit, f.value, 90},
                   {"Cy [" + unit, f.value, 90},
                   {"Cxy [" + unit, f.value, 100},
                   {"von Mises [" + unit, f.value, 130}});
    for (Int32 e = 1; e <= NELT; ++e) {
        ContElem(e, TorCont.data());
        t.Put(e, 1, TorCont[0]);
        t.Put(e, 2, TorCont[1]);
        t.Put(e, 3, TorCont[3]);
        t.Put(e, 4, TorCont[7]);
    }
}

// A blocked degree of freedom carries minus the load put on it (self-weight
// shares included) plus its stiffness row times the displacements, so that
// the reactions balance every load.
void PlaneModel::Reactions()
{
    const ResultFormats f = Formats();
    const std::string& F = Module1::PrefUniteF;
    cArray& t = *cResult;
    t.iArray(NREAC, NDLN + 1);
    t.quoi = 13;
    WriteHeads(t, {{"Reactions", f.count, 80},
                   {"Node", f.number, 80},
                   {"Rx [" + F + "]", f.value, 80},
                   {"Ry [" + F + "]", f.value, 80}});
    const matrice& vkr = *cVKR;
    const matrice& uno = *cUNO;
    const Int32 neq = uno.NbColonnes < 1 ? 0 : std::min(uno.NbLignes, vkr.NbColonnes);
    for (Int32 r = 1; r <= NREAC; ++r) {
        const Int32 node = ToInt32(cREAC->Get(r, 1));
        t.Put(r, 1, static_cast<double>(node));
        for (Int32 d = 1; d <= NDLN; ++d) {
            const Int32 p = Equation(node, d);
            double R = 0.0;
            if (p < 0 && -p <= vkr.NbLignes) {
                R = -FindFext(node, d);
                for (Int32 q = 1; q <= neq; ++q)
                    R = R + uno.At(q, 1) * vkr.At(-p, q);
            }
            t.Put(r, d + 1, R);
        }
    }
}
