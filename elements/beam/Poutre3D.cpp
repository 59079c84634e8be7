// Space frame: the example model, its tables, the calculation tables and the
// nodal results.
#include "elements/beam/Poutre3D.h"

#include "core/Module1.h"
#include "elements/beam/BeamCommon.h"

namespace {

const beam::BeamLayout& L3 = beam::kSpace;

} // namespace

void Poutre3D::iElemFin()
{
    iElemFin0();
    TypePb = 23;
    TitrePb = "Beams 3D";
    NDIM = 3;
    NNEL = 2;
    NDLN = 6;
    // A cantilever 1000 long along x, clamped at node 1, loaded at node 2
    // along -y and -z.
    ExampleTables ex;
    ex.nodes = {{0, 0, 0, 0}, {1000, 0, 0, 0}};
    ex.elements = {{1, 2, 200000, 80000, 400, 13333, 13333, 14, 10, 10}};
    ex.loads = {{2, 0, -10, -10, 0, 0, 0}};
    ex.supports = {{1, 1, 1, 1, 1, 1, 1}};
    beam::MakeModel(*this, L3, ex);
    InitEntete();
}

void Poutre3D::InitEntete()
{
    TitrePb = "Beams 3D";
    const ColumnFormats f = CurrentFormats();
    const std::string& F = Module1::PrefUniteF;
    const std::string& Lg = Module1::PrefUniteLg;
    beam::TitleNodes(*this, L3, f);

    // The 13th column stays untitled and hidden.
    cArray& elems = *cCONECu;
    SetColumn(elems, 0, "Elements", f.head, 80);
    SetColumn(elems, 1, "Node 1", f.number, 80);
    SetColumn(elems, 2, "Node 2", f.number, 80);
    SetColumn(elems, 3, "Young [" + F + "/" + Lg + "2]", f.number, 120);
    SetColumn(elems, 4, "G modulus [" + F + "/" + Lg + "2]", f.number, 130);
    SetColumn(elems, 5, "Section [" + Lg + "2]", f.value, 100);
    SetColumn(elems, 6, " Inertia to v [" + Lg + "4]", f.moment, 115);
    SetColumn(elems, 7, " Inertia to w [" + Lg + "4]", f.moment, 115);
    SetColumn(elems, 8, "Ext. fibre/u [" + Lg + "]", f.value, 110);
    SetColumn(elems, 9, "Ext. fibre/v [" + Lg + "]", f.value, 110);
    SetColumn(elems, 10, "Ext. fibre/w [" + Lg + "]", f.value, 110);
    SetColumn(elems, 11, "SpecG", f.value, 80);
    SetColumn(elems, 12, "1er elem", f.number, 0);

    cArray& loads = *cFEXTu;
    SetColumn(loads, 0, "Pt Load", f.head, 80);
    SetColumn(loads, 1, "Node", f.number, 80);
    SetColumn(loads, 2, "Fx [" + F + "]", f.value, 80);
    SetColumn(loads, 3, "Fy [" + F + "]", f.value, 80);
    SetColumn(loads, 4, "Fz [" + F + "]", f.value, 80);
    SetColumn(loads, 5, "Mx", f.moment, 80);
    SetColumn(loads, 6, "My", f.moment, 80);
    SetColumn(loads, 7, "Mz", f.moment, 80);

    beam::TitleDistributedLoads(*this, L3, f);

    cArray& reac = *cREACu;
    SetColumn(reac, 0, "Reactions", f.head, 80);
    SetColumn(reac, 1, "Node", f.number, 80);
    const char* flags[6] = {"Rx", "Ry", "Rz", "RMx", "RMy", "RMz"};
    for (Int32 d = 0; d < 6; ++d)
        SetColumn(reac, d + 2, flags[d], f.head, 40);
}

bool Poutre3D::GetFrom(DocStream& s) { return beam::GetFrom(*this, L3, s); }

bool Poutre3D::DimMatCalcul() { return beam::DimMatCalcul(*this, L3); }
void Poutre3D::ConstDonnees() { beam::ConstDonnees(*this, L3); }
bool Poutre3D::VerifCarac() { return beam::VerifCarac(*this, L3); }
bool Poutre3D::VerifDDL() { return beam::VerifDDL(*this, L3); }

void Poutre3D::Deplacements() { beam::Deplacements(*this, L3); }
void Poutre3D::Reactions() { beam::Reactions(*this, L3); }
double Poutre3D::FindDeplacementU(Int32 node, Int32 d) const { return beam::FindDeplacementU(*this, L3, node, d); }

void Poutre3D::DpltElemU(Int32 e, double* r) { beam::DpltElemU(*this, L3, e, r); }
void Poutre3D::EffortElemU(Int32 e, double* r) { beam::EffortElemU(*this, L3, e, r); }

void Poutre3D::ConstElem(Int32 e) { beam::ConstElem(*this, L3, e); }

void Poutre3D::ConstElemDecomp(Int32 e, double qx, double qy, double qz, bool weight)
{
    const double q[3] = {qx, qy, qz};
    beam::ConstElemDecomp(*this, L3, e, q, weight);
}

void Poutre3D::AddFext(Int32 node, double fx, double fy, double fz, double mx, double my, double mz)
{
    const double load[6] = {fx, fy, fz, mx, my, mz};
    beam::AddFext(*this, L3, node, load);
}

void Poutre3D::AddReac(Int32 node, double rx, double ry, double rz, double rmx, double rmy, double rmz)
{
    const double flags[6] = {rx, ry, rz, rmx, rmy, rmz};
    beam::AddReac(*this, L3, node, flags);
}

void Poutre3D::ConstFext() { beam::ConstFext(*this, L3); }
void Poutre3D::ConstReac() { beam::ConstReac(*this, L3); }
