// Plane frame: its kind and example (a cantilever 1000 long, clamped at
// node 1, loaded downwards at node 2), the titles of its own tables, its
// own operations in array form and its stress table.
#include "elements/beam/Poutre2D.h"

#include "core/Codes.h"
#include "core/Module1.h"

// The example's element row reads node 1, node 2, then E = 200000, A = 400, Iw = 13333 and fv =
// 10, in the columns titled by TitleOwnTables. At node 1, M1 has magnitude 100 × 1000 = 100000.
// Stresses then gives bending 100000 × 10 / 13333 ≈ 75 and shear 100 / 400 = 0.25.
Poutre2D::Poutre2D()
    : FrameModel({.typeCode = TypeCode::Frame2D,
                  .title = "Beams 2D",
                  .ndim = 2,
                  .ndln = 3,
                  .elementColumns = 8,
                  .colNodeMap = 3,
                  .colSection = 4,
                  .colSpecG = 7,
                  .colElemMap = 8,
                  .lastCarac = 6,
                  .wholeFlags = true,
                  .example = {.nodes = {{0, 0, 0}, {1000, 0, 0}},
                              .elements = {{1, 2, 200000, 400, 13333, 10}},
                              .loads = {{2, 0, -100, 0}},
                              .supports = {{1, 1, 1, 1}}}})
{
}

// Each title embeds the force and length prefixes read at call time. The element table's column 8
// is given width 0.
void Poutre2D::TitleOwnTables(const ColumnFormats& f)
{
    const std::string& F = Module1::PrefUniteF;
    const std::string& Lg = Module1::PrefUniteLg;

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

    cArray& reac = *cREACu;
    SetColumn(reac, 0, "Reactions", f.head, 80);
    SetColumn(reac, 1, "Node", f.number, 80);
    SetColumn(reac, 2, "Rx", f.number, 40);
    SetColumn(reac, 3, "Ry", f.number, 40);
    SetColumn(reac, 4, "RMz", f.number, 40);
}

void Poutre2D::ConstElemDecomp(Int32 e, double qx, double qy, bool weight)
{
    // The plane frame has no out-of-plane load, so z is fixed at zero before Refine takes the
    // three-component vector.
    const double q[3] = {qx, qy, 0.0};
    Refine(e, q, weight);
}

void Poutre2D::AddFext(Int32 node, double fx, double fy, double mz)
{
    // The order Fx, Fy, Mz matches load table columns 2 to 4.
    const double load[3] = {fx, fy, mz};
    AddLoad(node, load);
}

void Poutre2D::AddReac(Int32 node, Int32 rx, Int32 ry, Int32 rz)
{
    // AddSupport takes doubles, so the integer flags are converted, in the order of reaction
    // columns 2 to 4.
    const double flags[3] = {double(rx), double(ry), double(rz)};
    AddSupport(node, flags);
}

std::span<const FrameModel::StressColumn> Poutre2D::StressColumns() const
{
    // Static storage keeps the array alive after the span is returned. Each entry pairs a title
    // and width with a reader of one ContSlot of a stress row.
    static constexpr StressColumn columns[] = {
        {"normal", 125, [](const double* r) { return r[ContSlot::Axial]; }},
        {"Slicing", 130, [](const double* r) { return r[ContSlot::Shear]; }},
        {"Max. bending", 145, [](const double* r) { return r[ContSlot::Bending2D]; }},
        {"von Mises", 135, [](const double* r) { return r[ContSlot::VonMises]; }},
    };
    return columns;
}
