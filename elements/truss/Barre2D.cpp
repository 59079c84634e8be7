#include "elements/truss/Barre2D.h"

#include "core/DocStream.h"
#include "elements/truss/TrussCommon.h"

#include <cmath>

namespace {

// The ends of a bar and its direction, as the stiffness and the element ends
// both need them.
struct Bar {
    Int32 n1 = 0, n2 = 0;
    double L = 0.0;
    double s = 0.0, c = 0.0;  // sine and cosine of the angle from X; 0 for no length
};

Bar BarOf(ElemFin& m, Int32 e)
{
    Bar b;
    b.n1 = ToInt32(m.cCONEC->Get(e, 1));
    b.n2 = ToInt32(m.cCONEC->Get(e, 2));
    const double dx = m.cCORG->Get(b.n2, 1) - m.cCORG->Get(b.n1, 1);
    const double dy = m.cCORG->Get(b.n2, 2) - m.cCORG->Get(b.n1, 2);
    b.L = std::sqrt(dx * dx + dy * dy);
    if (truss::IsBarLength(b.L)) {
        b.s = dy / b.L;
        b.c = dx / b.L;
    }
    return b;
}

} // namespace

void Barre2D::iElemFin()
{
    iElemFin0();
    TypePb = 12;
    TitrePb = "Bars 2D";
    NDIM = 2;
    NNEL = 2;
    NDLN = 2;
    ExampleTables ex;
    ex.nodes = {{0, 0}, {400, 200}, {0, 400}};
    ex.elements = {{1, 2}, {2, 3}, {3, 1}};
    ex.loads = {{2, 0, -1000}};
    ex.supports = {{1, 1, 0}, {3, 1, 1}};
    truss::MakeModel(*this, ex);
    InitEntete();
}

void Barre2D::InitEntete()
{
    TitrePb = "Bars 2D";
    truss::TitleUserTables(*this);
}

void Barre2D::ConstDonnees() { truss::ConstDonnees(*this); }
bool Barre2D::DimMatCalcul() { return DimMatCalculSquare(); }
bool Barre2D::VerifDDL() { return truss::VerifDDL(*this); }
bool Barre2D::VerifCarac() { return truss::VerifCarac(*this); }

void Barre2D::CalculKe(Int32 e)
{
    const Bar b = BarOf(*this, e);
    ConstKe(e, b.L);
    ConstB(b.s, b.c);
    RotateKe();
}

void Barre2D::ConstKe(Int32 e, double L) { truss::ConstKe(*this, e, L); }

void Barre2D::ConstB(double s, double c)
{
    const double R[3][3] = {{c, s, 0.0}, {-s, c, 0.0}, {0.0, 0.0, 0.0}};
    BlockRotation(R, 2);
}

void Barre2D::DpltElem(Int32 e, double* r)
{
    const Bar b = BarOf(*this, e);
    truss::GatherEnds(*this, b.n1, b.n2);
    ConstB(b.s, b.c);
    truss::WriteEnds(*this, *cB, r, 3);
    r[6] = b.L;
}

void Barre2D::EffortElem(Int32 e, double* r)
{
    truss::LoadEnds(*this, r, 3);
    ConstKe(e, r[6]);
    truss::WriteEnds(*this, *cVKE, r, 3);
}

void Barre2D::ContElem(Int32 e, double* r) { truss::ContElem(*this, e, r, 3); }

// Rows follow the user tables, so nodes and bars added since the last
// calculation show up (with zeros).
void Barre2D::Deplacements() { truss::Deplacements(*this, UsableRows(NNTu, *cCORGu)); }
void Barre2D::Contraintes() { truss::Contraintes(*this, UsableRows(NELTu, *cCONECu), 120); }
void Barre2D::Reactions() { truss::Reactions(*this); }

double Barre2D::FindDeplacementU(Int32 node, Int32 d) const { return SolvedDisplacement(node, d); }
