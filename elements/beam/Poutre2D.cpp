// Plane frame: the example model, its tables, the calculation tables and the
// nodal results.
#include "elements/beam/Poutre2D.h"

#include "core/Module1.h"
#include "elements/beam/BeamCommon.h"

namespace {

const beam::BeamLayout& L2 = beam::kPlane;

} // namespace

void Poutre2D::iElemFin()
{
    iElemFin0();
    TypePb = 22;
    TitrePb = "Beams 2D";
    NDIM = 2;
    NNEL = 2;
    NDLN = 3;
    // A cantilever 1000 long, clamped at node 1, loaded downwards at node 2.
    ExampleTables ex;
    ex.nodes = {{0, 0, 0}, {1000, 0, 0}};
    ex.elements = {{1, 2, 200000, 400, 13333, 10}};
    ex.loads = {{2, 0, -100, 0}};
    ex.supports = {{1, 1, 1, 1}};
    beam::MakeModel(*this, L2, ex);
    InitEntete();
}

void Poutre2D::InitEntete()
{
    TitrePb = "Beams 2D";
    const ColumnFormats f = CurrentFormats();
    const std::string& F = Module1::PrefUniteF;
    const std::string& Lg = Module1::PrefUniteLg;
    beam::TitleNodes(*this, L2, f);

    cArray& elems = *cCONECu;
    SetColumn(elems, 0, "Elements", f.head, 80);
    SetColumn(elems, 1, "Node 1", f.number, 80);
    SetColumn(elems, 2, "Node 2", f.number, 80);
    SetColumn(elems, 3, "Young [" + F + "/" + Lg + "2]", f.number, 110);
    SetColumn(elems, 4, "Section [" + Lg + "2]", f.value, 105);
    SetColumn(elems, 5, " Inertia to w [" + Lg + "4]", f.number, 110);
    SetColumn(elems, 6, "Ext. fibre/v [" + Lg + "]", f.value, 115);
    SetColumn(elems, 7, "SpecG", f.value, 80);
    SetColumn(elems, 8, "1er elem", f.number, 0);

    cArray& loads = *cFEXTu;
    SetColumn(loads, 0, "Pt Load", f.head, 80);
    SetColumn(loads, 1, "Node", f.number, 80);
    SetColumn(loads, 2, "Fx [" + F + "]", f.value, 80);
    SetColumn(loads, 3, "Fy [" + F + "]", f.value, 80);
    SetColumn(loads, 4, "Mz [" + F + "." + Lg + "]", f.moment, 80);

    beam::TitleDistributedLoads(*this, L2, f);

    cArray& reac = *cREACu;
    SetColumn(reac, 0, "Reactions", f.head, 80);
    SetColumn(reac, 1, "Node", f.number, 80);
    SetColumn(reac, 2, "Rx", f.number, 40);
    SetColumn(reac, 3, "Ry", f.number, 40);
    SetColumn(reac, 4, "RMz", f.number, 40);
}

bool Poutre2D::GetFrom(DocStream& s) { return beam::GetFrom(*this, L2, s); }

bool Poutre2D::DimMatCalcul() { return beam::DimMatCalcul(*this, L2); }
void Poutre2D::ConstDonnees() { beam::ConstDonnees(*this, L2); }
bool Poutre2D::VerifCarac() { return beam::VerifCarac(*this, L2); }
bool Poutre2D::VerifDDL() { return beam::VerifDDL(*this, L2); }

void Poutre2D::Deplacements() { beam::Deplacements(*this, L2); }
void Poutre2D::Reactions() { beam::Reactions(*this, L2); }
double Poutre2D::FindDeplacementU(Int32 node, Int32 d) const { return beam::FindDeplacementU(*this, L2, node, d); }

void Poutre2D::DpltElemU(Int32 e, double* r) { beam::DpltElemU(*this, L2, e, r); }
void Poutre2D::EffortElemU(Int32 e, double* r) { beam::EffortElemU(*this, L2, e, r); }

void Poutre2D::ConstElemDecomp(Int32 e, double qx, double qy, bool weight)
{
    const double q[3] = {qx, qy, 0.0};
    beam::ConstElemDecomp(*this, L2, e, q, weight);
}

void Poutre2D::ConstFext() { beam::ConstFext(*this, L2); }
void Poutre2D::ConstReac() { beam::ConstReac(*this, L2); }

void Poutre2D::AddFext(Int32 node, double fx, double fy, double mz)
{
    const double load[3] = {fx, fy, mz};
    beam::AddFext(*this, L2, node, load);
}

void Poutre2D::AddReac(Int32 node, Int32 rx, Int32 ry, Int32 rz)
{
    const double flags[3] = {double(rx), double(ry), double(rz)};
    beam::AddReac(*this, L2, node, flags);
}

void Poutre2D::ConstElem(Int32 e) { beam::ConstElem(*this, L2, e); }
