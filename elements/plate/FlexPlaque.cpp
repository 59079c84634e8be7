// Plate model: set-up with its example, document reading, table titles,
// calculation tables with the self-weight, and the sizing of the system.
#include "elements/plate/FlexPlaque.h"

#include "core/Codes.h"
#include "core/DocStream.h"
#include "core/Module1.h"
#include "core/TableBuild.h"

#include <cmath>
#include <new>
#include <string>

void FlexPlaque::iElemFin()
{
    iElemFin0();
    TypePb = TypeCode::Plate;
    TitrePb = "Board flexion";
    NDIM = 3;
    NNEL = 4;
    NDLN = 3;
    NewMaterial(*this, 200000.0, 5.0);
    // A rectangle 50 along x by 100 along y, clamped along y = 0, with two
    // upward forces at the corners of the opposite edge.
    ExampleTables ex;
    ex.nodes = {{0, 0, 0}, {0, 100, 0}, {50, 0, 0}, {50, 100, 0}};
    ex.elements = {{1, 2, 3, 4}};
    ex.loads = {{4, 0, 0, 50}, {2, 0, 0, 50}};
    ex.supports = {{1, 1, 1, 1}, {3, 1, 1, 1}};
    NewModelTables(*this, ex, NDIM, NNEL);
    NewCalculationMatrices(*this);
    InitEntete();
}

void FlexPlaque::InitEntete()
{
    TitrePb = "Board flexion";
    const ColumnFormats f = CurrentFormats();
    const std::string& L = Module1::PrefUniteLg;
    const std::string& F = Module1::PrefUniteF;

    cArray& nodes = *cCORGu;
    SetColumn(nodes, 0, "Nodes", f.head, 80);
    SetColumn(nodes, 1, "x [" + L + "]", f.value, 80);
    SetColumn(nodes, 2, "y [" + L + "]", f.value, 80);
    SetColumn(nodes, 3, "z [" + L + "]", f.value, 80);

    cArray& elements = *cCONECu;
    SetColumn(elements, 0, "Elements", f.head, 80);
    for (Int32 k = 1; k <= 4; ++k)
        SetColumn(elements, k, "Node " + std::to_string(k), f.number, 80);

    // The moments carry the force unit alone, like the force.
    cArray& loads = *cFEXTu;
    SetColumn(loads, 0, "Pt Load", f.head, 80);
    SetColumn(loads, 1, "Node", f.number, 80);
    SetColumn(loads, 2, "Rx [" + F + "]", f.value, 80);
    SetColumn(loads, 3, "Ry [" + F + "]", f.value, 80);
    SetColumn(loads, 4, "Fz [" + F + "]", f.value, 80);

    cArray& supports = *cREACu;
    SetColumn(supports, 0, "Reactions", f.head, 80);
    SetColumn(supports, 1, "Node", f.number, 80);
    SetColumn(supports, 2, "RMx", f.number, 40);
    SetColumn(supports, 3, "RMy", f.number, 40);
    SetColumn(supports, 4, "Rz", f.number, 40);
}

void FlexPlaque::ConstDonnees()
{
    CopyUserTables();
    if (Pesanteur == 0.0)
        return;

    // A quarter of each rectangle's weight on each of its nodes, along −z
    // (column 4 of the point loads).
    cArray& conec = *cCONECu;
    cArray& xy = *cCORGu;
    for (Int32 e = 1; e <= NELTu; ++e) {
        Int32 node[4];
        for (Int32 k = 0; k < 4; ++k)
            node[k] = ToInt32(conec.Get(e, k + 1));
        const ElementFrame f = Frame(xy.Get(node[0], 1), xy.Get(node[0], 2), xy.Get(node[3], 1), xy.Get(node[3], 2));
        const double w = Weight(Densite, f.a * f.b * section);
        for (Int32 n : node)
            SubtractLoad(n, 4, w / 4.0);
    }
}

bool FlexPlaque::DimMatCalcul()
{
    ConstDonnees();
    try {
        cVKE->imatrice(NNEL * NDLN, NNEL * NDLN);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return SizeSystem();
}

FlexPlaque::ElementFrame FlexPlaque::Frame(double x1, double y1, double x4, double y4)
{
    ElementFrame f;
    f.a = std::abs(x4 - x1);
    f.b = std::abs(y4 - y1);
    f.sx = x4 < x1 ? -1.0 : 1.0;
    f.sy = y4 < y1 ? -1.0 : 1.0;
    return f;
}

double FlexPlaque::Rigidity() const
{
    const double t = section;
    return Young * t * t * t / (12.0 * (1.0 - poisson * poisson));
}

bool FlexPlaque::MaterialValid() const
{
    // Written so that a value that is not a number fails.
    return Young > 0.0 && section > 0.0 && std::abs(poisson) < 1.0 && std::isfinite(Young) && std::isfinite(section);
}
