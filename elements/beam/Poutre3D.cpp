// Space frame: its kind and example (a cantilever 1000 long along x,
// clamped at node 1, loaded at node 2 along -y and -z), the titles of its
// own tables, its own operations in array form and its stress table.
#include "elements/beam/Poutre3D.h"

#include "core/Codes.h"
#include "core/Module1.h"

#include <cmath>

Poutre3D::Poutre3D()
    : FrameModel({.typeCode = TypeCode::Frame3D,
                  .title = "Beams 3D",
                  .ndim = 3,
                  .ndln = 6,
                  .elementColumns = 13,
                  .colNodeMap = 4,
                  .colSection = 5,
                  .colSpecG = 11,
                  .colElemMap = 12,
                  .lastCarac = 10,
                  .wholeFlags = false,
                  .example = {.nodes = {{0, 0, 0, 0}, {1000, 0, 0, 0}},
                              .elements = {{1, 2, 200000, 80000, 400, 13333, 13333, 14, 10, 10}},
                              .loads = {{2, 0, -10, -10, 0, 0, 0}},
                              .supports = {{1, 1, 1, 1, 1, 1, 1}}}})
{
}

// Element columns 3 to 10 hold the characteristics read by Carac. The twist stiffness takes J = Iv
// + Iw from columns 6 and 7.
void Poutre3D::TitleOwnTables(const ColumnFormats& f)
{
    const std::string& F = Module1::PrefUniteF;
    const std::string& Lg = Module1::PrefUniteLg;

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

    cArray& reac = *cREACu;
    SetColumn(reac, 0, "Reactions", f.head, 80);
    SetColumn(reac, 1, "Node", f.number, 80);
    // The six support flags fill reaction columns 2 to 7 in this order, each in the head format
    // and 40 wide.
    const char* flags[6] = {"Rx", "Ry", "Rz", "RMx", "RMy", "RMz"};
    for (Int32 d = 0; d < 6; ++d)
        SetColumn(reac, d + 2, flags[d], f.head, 40);
}

void Poutre3D::ConstElemDecomp(Int32 e, double qx, double qy, double qz, bool weight)
{
    // All three load components reach Refine, whereas the plane frame zeroes z.
    const double q[3] = {qx, qy, qz};
    Refine(e, q, weight);
}

void Poutre3D::AddFext(Int32 node, double fx, double fy, double fz, double mx, double my, double mz)
{
    // The order matches load columns 2 to 7.
    const double load[6] = {fx, fy, fz, mx, my, mz};
    AddLoad(node, load);
}

void Poutre3D::AddReac(Int32 node, double rx, double ry, double rz, double rmx, double rmy, double rmz)
{
    // Flags arrive as doubles and pass straight through, in the order of reaction columns 2 to 7.
    const double flags[6] = {rx, ry, rz, rmx, rmy, rmz};
    AddSupport(node, flags);
}

// The slicing column shows the resultant of the two shear stresses.
std::span<const FrameModel::StressColumn> Poutre3D::StressColumns() const
{
    // Static storage keeps the array valid after the span is returned.
    static constexpr StressColumn columns[] = {
        {"normal", 125, [](const double* r) { return r[ContSlot::Axial]; }},
        {"Slicing", 125, [](const double* r) { return std::sqrt(r[ContSlot::Shear] * r[ContSlot::Shear] + r[ContSlot::ShearZ] * r[ContSlot::ShearZ]); }},
        {"Twisting", 125, [](const double* r) { return r[ContSlot::Torsion3D]; }},
        {"Max. bending", 140, [](const double* r) { return r[ContSlot::Bending3D]; }},
        {"von Mises", 125, [](const double* r) { return r[ContSlot::VonMises]; }},
    };
    return columns;
}
