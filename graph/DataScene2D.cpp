// The 2-D data scene: element outlines, node dots and numbers, support
// glyphs, point loads and distributed loads, from the user tables.
#include "graph/cGraphique2D.h"

#include "core/Codes.h"
#include "core/Module1.h"
#include "graph/Cells.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Glyph turns in radians; a turn by t sends (1, 0) towards (cos t, sin t) with y downwards, so
// kHalfPi points down the screen and -kHalfPi up.
constexpr double kPi = 3.141592654, kHalfPi = 1.570796327, kQuarterPi = 0.7853981635;

// The corner count is clamped to this, so an element type with more nodes per element shows only
// its first four.
constexpr Int32 kMaxCorners = 4;

} // namespace

// Projects every node once into a table indexed by node number and raises the flag that lets
// NodePoint or DisplacedPoint read it instead of projecting again; the displaced table adds ampli
// times each displacement.
void cGraphique2D::GatherNodes(bool displaced)
{
    ElemFin& m = *cElFin;
    // A missing coordinate table counts as zero rows, leaving a table of one slot.
    const Int32 rows = m.cCORGu ? m.cCORGu->NbLignes : 0;
    std::vector<ScreenPoint>& out = displaced ? displaced_ : nodes_;
    // Slot 0 is a placeholder so that node n sits at index n: three rows give four entries.
    out.assign(static_cast<std::size_t>(std::max(rows, 0)) + 1, Screen(0.0, 0.0));
    for (Int32 n = 1; n <= rows; ++n) {
        double x = Cell(m.cCORGu, n, 1), y = Cell(m.cCORGu, n, 2);
        if (displaced) {
            x += m.ampli * m.FindDeplacementU(n, 1);
            y += m.ampli * m.FindDeplacementU(n, 2);
        }
        out[static_cast<std::size_t>(n)] = Screen(x, y);
    }
    (displaced ? gatheredDisplaced_ : gathered_) = true;
}

// Outside a gathered scene, or for node 0 or a node beyond the table, the point is projected
// afresh from the coordinate table.
ScreenPoint cGraphique2D::NodePoint(Int32 node)
{
    if (gathered_ && node >= 1 && static_cast<std::size_t>(node) < nodes_.size())
        return nodes_[static_cast<std::size_t>(node)];
    return Screen(Cell(cElFin->cCORGu, node, 1), Cell(cElFin->cCORGu, node, 2));
}

void cGraphique2D::DrawGraphDonnee()
{
    ElemFin& m = *cElFin;
    // Gathered first so that every element outline and node dot below reads the table.
    GatherNodes(false);
    ForeColor(BlackColor());
    for (Int32 e = 1; e <= m.NELTu; ++e)
        DrawElemDon(e, m.PrefAffNumElem);
    ForeColor(blueColor());
    DrawNodes(m.PrefAffNumNoeud == 1, false);
    ForeColor(BlackColor());
    if (m.PrefAffReac == 1)
        DrawSupports(false);
    if (m.PrefAffFext == 1) {
        DrawPointLoads(false);
        for (Int32 i = 1; i <= m.NFREPu; ++i)
            DrawFrep(ToInt32(Cell(m.cFREPu, i, 1)), Cell(m.cFREPu, i, 2), Cell(m.cFREPu, i, 3));
    }
    // Lowered so that a later lookup outside this paint projects afresh rather than reading points
    // of an older model or view.
    gathered_ = false;
}

// A whole element is one closed shape; otherwise only edges with both ends drawable are stroked,
// so one non-finite corner drops its two edges, and a single corner draws nothing.
void cGraphique2D::DrawOutline(const Corners& c)
{
    if (c.whole) {
        DrawShape(c.All(), false);
        return;
    }
    for (Int32 i = 0; c.count > 1 && i < c.count; ++i) {
        const ScreenPoint& p = c.points[i];
        const ScreenPoint& q = c.points[(i + 1) % c.count];
        if (Drawable(p) && Drawable(q))
            DrawSegment(p, q);
    }
}

cGraphique2D::Corners cGraphique2D::ElementCorners(Int32 e, bool displaced)
{
    const ElemFin& m = *cElFin;
    const Int32 n = std::clamp(m.NNEL, 0, kMaxCorners);
    Corners c;
    c.count = n;
    for (Int32 i = 1; i <= n; ++i) {
        const Int32 node = ToInt32(Cell(m.cCONECu, e, i));
        const ScreenPoint p = displaced ? DisplacedPoint(node) : NodePoint(node);
        c.points[static_cast<std::size_t>(i - 1)] = p;
        c.whole = c.whole && Drawable(p);
    }
    // An element with no nodes is never whole, so it is neither drawn as a shape nor labelled.
    c.whole = c.whole && n > 0;
    return c;
}

// The corners as whole pixels taken before they are held within the pixel
// limit, so that the number stays with the element however far they lie.
void cGraphique2D::Corners::Label(Int32& x, Int32& y) const
{
    // Only called on whole corners, so count is above 0. Corners at x 10.4 and 19.6 round to 10
    // and 20 and label at 15; y sits one pixel above the mean.
    double sx = 0.0, sy = 0.0;
    for (const ScreenPoint& p : All())
        sx += std::round(p.x), sy += std::round(p.y);
    x = PixelOf(sx / count);
    y = PixelOf(sy / count) - 1;
}

void cGraphique2D::DrawElemDon(Int32 e, Int32 showNum)
{
    if (!HasGraphics())
        return;
    const Corners c = ElementCorners(e, false);
    DrawOutline(c);
    // A label needs every corner finite, since one infinite corner would move the mean without
    // bound.
    if (showNum != 0 && c.whole) {
        Int32 x, y;
        c.Label(x, y);
        DrawNum(x, y, e);
        ForeColor(BlackColor());
    }
}

void cGraphique2D::DrawNodes(bool numbers, bool displaced)
{
    const ElemFin& m = *cElFin;
    for (Int32 k = 1; k <= m.NNTu; ++k) {
        // A node with a coordinate that is not finite gets no dot, rather than one at pixel 0.
        const Pixel p = PixelAt(displaced ? DisplacedPoint(k) : NodePoint(k));
        if (!p.drawable)
            continue;
        DrawPoint(p.x, p.y);
        if (numbers)
            DrawNum(p.x + 4, p.y - 1, k);
    }
}

// The direction, in model axes, from the node to the other end of the first
// element that uses it (element 0 and node 0 read as the origin).
double cGraphique2D::SupportAngle(Int32 node)
{
    ElemFin& m = *cElFin;
    const Int32 e = m.FindElement(node);
    // The other end is node 1 of that element unless node 1 is this support, in which case node 2.
    Int32 other = ToInt32(Cell(m.cCONECu, e, 1));
    if (other == node)
        other = ToInt32(Cell(m.cCONECu, e, 2));
    return Module1::angle(Cell(m.cCORGu, other, 1) - Cell(m.cCORGu, node, 1),
                          Cell(m.cCORGu, other, 2) - Cell(m.cCORGu, node, 2));
}

// Only the clamp of a frame turns with the support angle, so it is looked up
// for that glyph alone (FindElement runs through every element).
void cGraphique2D::DrawSupports(bool displaced)
{
    ElemFin& m = *cElFin;
    for (Int32 i = 1; i <= m.NREACu; ++i) {
        const Int32 node = ToInt32(Cell(m.cREACu, i, 1));
        const Int32 rx = ToInt32(Cell(m.cREACu, i, 2)), ry = ToInt32(Cell(m.cREACu, i, 3));
        // The rotation column is read only with three degrees of freedom per node; otherwise the
        // rotation counts as free.
        const Int32 rrot = m.NDLN == 3 ? ToInt32(Cell(m.cREACu, i, 4)) : 0;
        const bool clamp = m.TypePb == TypeCode::Frame2D && rx == 1 && ry == 1 && rrot == 1;
        // The angle is computed only for the glyph that uses it, matching the test in DrawReact.
        const double a = clamp ? SupportAngle(node) : 0.0;
        double x = Cell(m.cCORGu, node, 1), y = Cell(m.cCORGu, node, 2);
        if (displaced) {
            x += m.ampli * m.FindDeplacementU(node, 1);
            y += m.ampli * m.FindDeplacementU(node, 2);
        }
        DrawReact(x, y, rx, ry, rrot, a);
    }
}

void cGraphique2D::DrawPointLoads(bool displaced)
{
    ElemFin& m = *cElFin;
    for (Int32 i = 1; i <= m.NFEXTu; ++i) {
        const Int32 node = ToInt32(Cell(m.cFEXTu, i, 1));
        double x = Cell(m.cCORGu, node, 1), y = Cell(m.cCORGu, node, 2);
        if (displaced) {
            x += m.ampli * m.FindDeplacementU(node, 1);
            y += m.ampli * m.FindDeplacementU(node, 2);
        }
        const double M = m.NDLN == 3 ? Cell(m.cFEXTu, i, 4) : 0.0;
        DrawFext(x, y, Cell(m.cFEXTu, i, 2), Cell(m.cFEXTu, i, 3), M);
    }
}

void cGraphique2D::DrawReact(double x, double y, Int32 rx, Int32 ry, Int32 rrot, double a)
{
    // An unknown problem type is reported once per paint through the unforeseen flag and draws
    // nothing.
    const Int32 type = cElFin->TypePb;
    if (type != TypeCode::Truss2D && type != TypeCode::Frame2D && type != TypeCode::PlaneStress &&
        type != TypeCode::PlaneStrain) {
        ReportUnforeseen();
        return;
    }
    Int32 ix = 0, iy = 0;
    if (!Project(ix, iy, x, y))
        return;
    if (type == TypeCode::Frame2D && rx == 1 && ry == 1 && rrot == 1) {
        DrawMasse(ix, iy, a);
    } else if (rx == 1 && ry == 1) {
        // Fully pinned plane elements show a wall, unturned; pinned truss or frame nodes show a
        // triangle.
        if (type == TypeCode::PlaneStress || type == TypeCode::PlaneStrain)
            DrawMasse(ix, iy, 0.0);
        else
            DrawRotule(ix, iy);
    } else {
        // Each fixed direction gets its own roller glyph: left of the node for x, below it for y.
        if (rx == 1)
            DrawAppui(ix, iy, kPi);
        if (ry == 1)
            DrawAppui(ix, iy, kHalfPi);
        if (type == TypeCode::Frame2D && rrot == 1)
            DrawRrot(ix, iy, kQuarterPi);
    }
}

void cGraphique2D::DrawFext(double x, double y, double Fx, double Fy, double M)
{
    Int32 ix = 0, iy = 0;
    if (!Project(ix, iy, x, y))
        return;
    // One arrow per nonzero component, so a zero load draws nothing; a positive Fy turns by
    // -kHalfPi and points up the screen.
    if (Fx > 0)
        DrawCom(ix, iy, Fx, 0.0);
    if (Fx < 0)
        DrawCom(ix, iy, Fx, kPi);
    if (Fy > 0)
        DrawCom(ix, iy, Fy, -kHalfPi);
    if (Fy < 0)
        DrawCom(ix, iy, Fy, kHalfPi);
    if (M != 0)
        DrawMomZ(ix, iy, M, 0.0);
}

// Eleven arrows from the first end to the second, one at every tenth, the
// ends as whole pixels taken before they are held within the pixel limit.
void cGraphique2D::DrawFrep(Int32 e, double q1, double q2)
{
    const ElemFin& m = *cElFin;
    // Distributed loads on the data view use undisplaced nodes 1 and 2 of the element.
    const ScreenPoint p1 = NodePoint(ToInt32(Cell(m.cCONECu, e, 1)));
    const ScreenPoint p2 = NodePoint(ToInt32(Cell(m.cCONECu, e, 2)));
    if (!Drawable(p1) || !Drawable(p2))
        return;
    // Ends are rounded before interpolating, so the arrows fall on the same pixels the outline
    // ends on.
    const double x1 = std::round(p1.x), y1 = std::round(p1.y), x2 = std::round(p2.x), y2 = std::round(p2.y);
    const double a = Module1::angle(q1, -q2);
    // With x1 = 0 and x2 = 100 the tails sit at 0, 10, ..., 100, eleven arrows all turned by the
    // same a.
    for (Int32 i = 0; i <= 10; ++i) {
        const double f = i / 10.0;
        DrawComRep(PixelOf(x1 + f * (x2 - x1)), PixelOf(y1 + f * (y2 - y1)), q1, a);
    }
}
