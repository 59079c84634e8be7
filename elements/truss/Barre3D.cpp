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
    ExampleTables ex;
    ex.nodes = {{0, 400, 200}, {0, 400, -200}, {400, 200, 0}, {0, 0, 0}};
    ex.elements = {{1, 3}, {2, 3}, {4, 3}};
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
bool Barre3D::DimMatCalcul() { return DimMatCalculSquare(); }
bool Barre3D::VerifDDL() { return truss::VerifDDL(*this); }
bool Barre3D::VerifCarac() { return truss::VerifCarac(*this); }

void Barre3D::CalculKe(Int32 e)
{
    const Bar bar = BarOf(*this, e);
    ConstKe(e, bar.L);
    ConstB(bar.a, bar.b, bar.c, bar.d);
    RotateKe();
}

void Barre3D::ConstKe(Int32 e, double L) { truss::ConstKe(*this, e, L); }

void Barre3D::ConstB(double a, double b, double c, double d)
{
    const double R[3][3] = {
        {b * d, a, -c * b},
        {-a * d, b, c * a},
        {c, 0.0, d},
    };
    BlockRotation(R, 3);
}

void Barre3D::DpltElem(Int32 e, double* r)
{
    const Bar bar = BarOf(*this, e);
    truss::GatherEnds(*this, bar.n1, bar.n2);
    ConstB(bar.a, bar.b, bar.c, bar.d);
    truss::WriteEnds(*this, *cB, r, 6);
    r[12] = bar.L;
}

void Barre3D::EffortElem(Int32 e, double* r)
{
    truss::LoadEnds(*this, r, 6);
    ConstKe(e, r[12]);
    truss::WriteEnds(*this, *cVKE, r, 6);
}

void Barre3D::ContElem(Int32 e, double* r) { truss::ContElem(*this, e, r, 6); }

// The 3-D tables keep the nodes and bars of the last calculation.
void Barre3D::Deplacements() { truss::Deplacements(*this, UsableRows(NNT, *cCORG)); }
void Barre3D::Contraintes() { truss::Contraintes(*this, UsableRows(NELT, *cCONEC), 130); }
void Barre3D::Reactions() { truss::Reactions(*this); }

double Barre3D::FindDeplacementU(Int32 node, Int32 d) const { return SolvedDisplacement(node, d); }
