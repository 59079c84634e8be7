// The four support glyphs. Offsets are whole pixels from the node's pixel,
// x to the right and y downwards; a turn by t sends (1, 0) towards
// (cos t, sin t), clockwise on the screen for a positive t. Each glyph draws
// red with a 2 x 2 pen and leaves a 1 x 1 pen and black.
#include "graph/cGraphique.h"

#include "core/Module1.h"

void cGraphique::DrawTurned(Int32 x, Int32 y, std::span<const Stroke> strokes, double t)
{
    for (const Stroke& s : strokes) {
        const Pixel p = Turned(x, y, s.x1, s.y1, t), q = Turned(x, y, s.x2, s.y2, t);
        G().DrawLine(p.x, p.y, q.x, q.y);
    }
}

// Struts, cross bar, three rollers, ground line and hatching, turned by +a:
// right of the node at 0, below it at pi/2, left of it at pi.
void cGraphique::DrawAppui(Int32 x, Int32 y, double a)
{
    if (!HasGraphics())
        return;
    static constexpr Stroke kFrame[] = {{3, 1, 10, 5}, {10, -5, 3, -1}, {9, -10, 9, 10}};
    static constexpr double kRollers[][2] = {{13, -8}, {13, 0}, {13, 8}};
    static constexpr Stroke kGround[] = {{16, -10, 16, 10}, {16, -5, 21, -10}, {16, 0, 21, -5},
                                         {16, 5, 21, 0},    {16, 10, 21, 5},   {20, 10, 21, 9}};
    PenSize(2, 2);
    ForeColor(redcolor());
    DrawTurned(x, y, kFrame, a);
    // A roller's box corner is its turned point less 2 pixels along the
    // screen axes, taken off before the conversion.
    for (const auto& r : kRollers) {
        double dx = r[0], dy = r[1];
        Module1::rotation(dx, dy, a);
        G().DrawOval(PixelOf(x + dx - 2), PixelOf(y + dy - 2), 6, 6);
    }
    DrawTurned(x, y, kGround, a);
    PenSize(1, 1);
    ForeColor(BlackColor());
}

// A wall across the node and its hatching, turned by -a: at a = 0 the wall
// stands 3 pixels left of the node, hatched towards the left.
void cGraphique::DrawMasse(Int32 x, Int32 y, double a)
{
    if (!HasGraphics())
        return;
    static constexpr Stroke kWall[] = {{-3, 10, -3, -10}, {-8, 10, -13, 5}, {-3, 10, -13, 0},
                                       {-3, 5, -13, -5},  {-3, 0, -13, -10}, {-3, -5, -8, -10}};
    PenSize(2, 2);
    ForeColor(redcolor());
    DrawTurned(x, y, kWall, -a);
    PenSize(1, 1);
    ForeColor(BlackColor());
}

// A triangle below the node on a hatched ground line, never turned.
void cGraphique::DrawRotule(Int32 x, Int32 y)
{
    if (!HasGraphics())
        return;
    static constexpr Int32 kPin[][4] = {{-1, 3, -5, 10}, {-1, 3, 3, 10},   {-11, 10, 9, 10}, {-6, 10, -11, 15},
                                        {-1, 10, -6, 15}, {4, 10, -1, 15}, {9, 10, 4, 15},   {9, 14, 8, 15}};
    PenSize(2, 2);
    ForeColor(redcolor());
    for (const auto& s : kPin)
        G().DrawLine(x + s[0], y + s[1], x + s[2], y + s[3]);
    PenSize(1, 1);
    ForeColor(BlackColor());
}

// A stem of 14 pixels from the node with a box across it at 7 to 12 pixels.
void cGraphique::DrawRrot(Int32 x, Int32 y, double a)
{
    if (!HasGraphics())
        return;
    static constexpr Stroke kBox[] = {{7, 3, 7, -3}, {7, -3, 12, -3}, {12, -3, 12, 3}, {12, 3, 7, 3}};
    PenSize(2, 2);
    ForeColor(redcolor());
    const Pixel tip = Turned(x, y, 14, 0, a);
    G().DrawLine(x, y, tip.x, tip.y);
    DrawTurned(x, y, kBox, a);
    PenSize(1, 1);
    ForeColor(BlackColor());
}
