// The 2-D results scene: the grey undeformed structure, the deformed
// elements in their stress colours, the displaced nodes, supports and loads.
//
// Rows the last calculation does not know (elements numbered beyond it, beams
// it did not map or refine) get no deformed drawing; their undeformed
// outlines still show in the grey layer. After a failed calculation only the
// grey layer is drawn: its tables are never drawn with a stored solution.
#include "graph/cGraphique2D.h"

#include "core/Codes.h"
#include "core/Module1.h"
#include "graph/Cells.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

ScreenPoint cGraphique2D::DisplacedPoint(Int32 node)
{
    if (gatheredDisplaced_ && node >= 1 && static_cast<std::size_t>(node) < displaced_.size())
        return displaced_[static_cast<std::size_t>(node)];
    ElemFin& m = *cElFin;
    return Screen(Cell(m.cCORGu, node, 1) + m.ampli * m.FindDeplacementU(node, 1),
                  Cell(m.cCORGu, node, 2) + m.ampli * m.FindDeplacementU(node, 2));
}

void cGraphique2D::DrawGraphResult()
{
    ElemFin& m = *cElFin;
    GatherNodes(false);
    if (m.bCalcul) {
        GatherNodes(true);
        double shortest = std::numeric_limits<double>::infinity();
        for (Int32 e = 1; e <= m.NELTu; ++e)
            shortest = std::min(shortest, ShortestEdge(ElementCorners(e, true).All()));
        SizeDots(shortest);
    }
    if (m.PrefAffResinit == 1 || !m.bCalcul) {
        ForeColor(graycolor());
        for (Int32 e = 1; e <= m.NELTu; ++e)
            DrawElemDon(e, 0);
        DrawNodes(false, false);
    }
    if (m.bCalcul) {
        for (Int32 e = 1; e <= m.NELTu; ++e) {
            if (m.TypePb == TypeCode::Frame2D)
                DrawElemPoutreU(e);
            else
                DrawElemRes(e);
        }
        ForeColor(blueColor());
        DrawNodes(m.PrefAffNumNoeud == 1, true);
        ForeColor(BlackColor());
        if (m.PrefAffReac == 1)
            DrawSupports(true);
        if (m.PrefAffFext == 1) {
            DrawPointLoads(true);
            for (Int32 r = 1; r <= m.NFREPu; ++r) {
                const Int32 e = ToInt32(Cell(m.cFREPu, r, 1));
                DrawFrepRes(ToInt32(-Cell(m.cCONECu, e, 8)), Cell(m.cFREPu, r, 2), Cell(m.cFREPu, r, 3));
            }
        }
    }
    ForeColor(BlackColor());
    gathered_ = gatheredDisplaced_ = false;
}

// A truss bar or a triangle (calculation numbers equal user numbers there,
// and FindDeplacementU answers what FindDeplacement does).
void cGraphique2D::DrawElemRes(Int32 e)
{
    ElemFin& m = *cElFin;
    if (!HasGraphics() || e < 1 || e > m.NELT)
        return;
    std::array<double, ContSlot::Size> T{};
    m.ContElem(e, T.data());
    SelectCouleur(T[ContSlot::VonMises]);
    const Corners c = ElementCorners(e, true);
    if (c.whole)
        DrawShape(c.All(), c.count > 2);
    else
        DrawOutline(c);
    ForeColor(BlackColor());
    if (m.PrefAffNumElem == 1 && c.whole) {
        Int32 x, y;
        c.Label(x, y);
        DrawNum(x, y, e);
    }
}

// Eleven arrows on the displaced nodes of a refined beam: the first node of
// each of its ten sub-elements, then the second node of the last.
void cGraphique2D::DrawFrepRes(Int32 first, double q1, double q2)
{
    ElemFin& m = *cElFin;
    if (first < 1 || std::int64_t(first) + 9 > m.NELT)
        return;
    const double a = Module1::angle(q1, -q2);
    auto arrow = [&](Int32 node) {
        Int32 ix = 0, iy = 0;
        if (Project(ix, iy, Cell(m.cCORG, node, 1) + m.ampli * m.FindDeplacement(node, 1),
                    Cell(m.cCORG, node, 2) + m.ampli * m.FindDeplacement(node, 2)))
            DrawComRep(ix, iy, q1, a);
    };
    for (Int32 k = 0; k <= 9; ++k)
        arrow(ToInt32(Cell(m.cCONEC, first + k, 1)));
    arrow(ToInt32(Cell(m.cCONEC, first + 9, 2)));
}
