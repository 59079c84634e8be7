#include "elements/truss/Barre3D.h"

#include "core/DocStream.h"
#include "elements/truss/TrussCommon.h"

#include <cmath>

namespace {

// The ends of a bar and the arguments of its rotation.
struct Bar {
    Int32 n1 = 0, n2 = 0;
    double L = 0.0;
    double a = 0.0, b = 0.0;  // sine and cosine of the slope above the XZ plane
    double c = 0.0, d = 0.0;  // -Z and X of the unit horizontal direction
};

Bar BarOf(ElemFin& m, Int32 e)
{
    Bar bar;
    bar.n1 = ToInt32(m.cCONEC->Get(e, 1));
    bar.n2 = ToInt32(m.cCONEC->Get(e, 2));
    const double x1 = m.cCORG->Get(bar.n1, 1), y1 = m.cCORG->Get(bar.n1, 2), z1 = m.cCORG->Get(bar.n1, 3);
    const double x2 = m.cCORG->Get(bar.n2, 1), y2 = m.cCORG->Get(bar.n2, 2), z2 = m.cCORG->Get(bar.n2, 3);
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    bar.L = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double Lxz = std::sqrt(dx * dx + dz * dz);
    if (truss::IsBarLength(bar.L)) {
        bar.a = dy / bar.L;
        bar.b = Lxz / bar.L;
        // A vertical bar has no horizontal direction: its transverse axes stay
        // zero, and only its axial row enters the stiffness.
        if (Lxz != 0.0) {
            bar.c = (z1 - z2) / Lxz;
            bar.d = dx / Lxz;
        }
    }
    return bar;
}

} // namespace

void Barre3D::iElemFin()
{
    iElemFin0();
    TypePb = 13;
    TitrePb = "Bars 3D";
    NDIM = 3;
    NNEL = 2;
    NDLN = 3;
    truss::Example ex;
    ex.nodes = {{0, 400, 200}, {0, 400, -200}, {400, 200, 0}, {0, 0, 0}};
    ex.bars = {{1, 3}, {2, 3}, {4, 3}};
    ex.loads = {{3, 0, -1000, 0}};
    ex.supports = {{1, 1, 1, 1}, {2, 1, 1, 1}, {4, 1, 1, 1}};
    truss::MakeModel(*this, ex);
    InitEntete();
}


void Barre3D::InitEntete()
{
    TitrePb = "Bars 3D";
    truss::TitleUserTables(*this);
}

void Barre3D::ConstDonnees() { truss::ConstDonnees(*this); }
bool Barre3D::DimMatCalcul() { return truss::DimMatCalcul(*this); }
bool Barre3D::VerifDDL() { return truss::VerifDDL(*this); }
bool Barre3D::VerifCarac() { return truss::VerifCarac(*this); }

void Barre3D::CalculKe(Int32 e)
{
    const Bar bar = BarOf(*this, e);
    const Int32 n = NNEL * NDLN;
    matrice T;
    T.imatrice(n, n);
    ConstKe(e, bar.L);
    ConstB(bar.a, bar.b, bar.c, bar.d);
    T.Multiplication(*cVKE, *cB);
    cVKE->Multiplication(*cBT, T);
}

void Barre3D::ConstKe(Int32 e, double L) { truss::ConstKe(*this, e, L); }

void Barre3D::ConstB(double a, double b, double c, double d)
{
    const Int32 n = NNEL * NDLN;
    truss::Ensure(*cB, n, n);
    truss::Ensure(*cBT, n, n);
    cB->Zero();
    cBT->Zero();
    const double R[3][3] = {
        {b * d, a, -c * b},
        {-a * d, b, c * a},
        {c, 0.0, d},
    };
    for (const Int32 o : {0, NDLN})
        for (Int32 i = 0; i < 3; ++i)
            for (Int32 j = 0; j < 3; ++j)
                cB->Put(o + i + 1, o + j + 1, R[i][j]);
    cBT->Copie(*cB);
    cBT->Transpose();
}

void Barre3D::DpltElem(Int32 e, double* r)
{
    const Bar bar = BarOf(*this, e);
    const Int32 n = NNEL * NDLN;
    truss::Ensure(*cVEE, n, 1);
    const Int32 ends[2] = {bar.n1, bar.n2};
    for (Int32 a = 0; a < 2; ++a)
        for (Int32 d = 1; d <= NDLN; ++d)
            cVEE->Put(a * NDLN + d, 1, truss::Displacement(*this, ends[a], d));
    ConstB(bar.a, bar.b, bar.c, bar.d);
    matrice U;
    U.imatrice(n, 1);
    U.Multiplication(*cB, *cVEE);
    for (Int32 i = 0; i < 3; ++i) {
        r[i] = U.Get(i + 1, 1);
        r[i + 3] = 0.0;
        r[i + 6] = U.Get(i + 4, 1);
        r[i + 9] = 0.0;
    }
    r[12] = bar.L;
}

void Barre3D::EffortElem(Int32 e, double* r)
{
    const Int32 n = NNEL * NDLN;
    truss::Ensure(*cVEE, n, 1);
    for (Int32 i = 0; i < 3; ++i) {
        cVEE->Put(i + 1, 1, r[i]);
        cVEE->Put(i + 4, 1, r[i + 6]);
    }
    ConstKe(e, r[12]);
    matrice U;
    U.imatrice(n, 1);
    U.Multiplication(*cVKE, *cVEE);
    for (Int32 i = 0; i < 3; ++i) {
        r[i] = U.Get(i + 1, 1);
        r[i + 3] = 0.0;
        r[i + 6] = U.Get(i + 4, 1);
        r[i + 9] = 0.0;
    }
}

void Barre3D::ContElem(Int32 e, double* r) { truss::ContElem(*this, e, r, 6); }

// The 3-D tables keep the nodes and bars of the last calculation.
void Barre3D::Deplacements() { truss::Deplacements(*this, truss::Rows(NNT, *cCORG)); }
void Barre3D::Contraintes() { truss::Contraintes(*this, truss::Rows(NELT, *cCONEC), 130); }
void Barre3D::Reactions() { truss::Reactions(*this); }

double Barre3D::FindDeplacementU(Int32 node, Int32 d) { return truss::Displacement(*this, node, d); }
