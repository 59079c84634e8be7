// Force arrows, distributed-load arrows and moment glyphs. Offsets as in the
// support glyphs (x right, y down, a positive turn clockwise on the screen).
// A moment under 1e-05 in size draws nothing and leaves pen and colour alone;
// every other glyph leaves black, and all but DrawComRep a 1 x 1 pen.
#include "graph/cGraphique.h"

#include "core/Module1.h"

#include <cmath>

namespace {

bool MomentShown(double v) { return !(std::fabs(v) < 1e-05); }

} // namespace

// Tail on the node, tip 40 pixels away in the direction a; the value has no effect.
void cGraphique::DrawArrow(Int32 x, Int32 y, double a)
{
    static constexpr Stroke kHead[] = {{40, 0, 30, 3}, {40, 0, 30, -3}};
    const Pixel tip = Turned(x, y, 40, 0, a);
    G().DrawLine(x, y, tip.x, tip.y);
    DrawTurned(x, y, kHead, a);
}

void cGraphique::DrawCom(Int32 x, Int32 y, double, double a)
{
    if (!HasGraphics())
        return;
    PenSize(2, 2);
    ForeColor(GreenColor());
    DrawArrow(x, y, a);
    PenSize(1, 1);
    ForeColor(BlackColor());
}

void cGraphique::DrawComRep(Int32 x, Int32 y, double, double a)
{
    if (!HasGraphics())
        return;
    PenSize(1, 1);
    ForeColor(blueColor());
    DrawArrow(x, y, a);
    ForeColor(BlackColor());
}

// An arc from 45 over the top to 270 degrees; the head at its start, not turned.
void cGraphique::DrawMom(Int32 x, Int32 y, double v, double)
{
    if (!HasGraphics() || !MomentShown(v))
        return;
    static constexpr Int32 kPositive[][4] = {{8, -9, 17, -7}, {8, -9, 13, -1}};
    static constexpr Int32 kNegative[][4] = {{-9, -9, -18, -7}, {-9, -9, -14, -1}};
    PenSize(2, 2);
    ForeColor(GreenColor());
    DrawArc(x, y, 18, 45, 270);
    for (const auto& s : v < 0 ? kNegative : kPositive)
        G().DrawLine(x + s[0], y + s[1], x + s[2], y + s[3]);
    PenSize(1, 1);
    ForeColor(BlackColor());
}

void cGraphique::DrawMomY(Int32 x, Int32 y, double v, double a) { DrawMom(x, y, v, a); }

// An arc from 120 to 300 degrees; the negative head is not the mirror of the positive one.
void cGraphique::DrawMomX(Int32 x, Int32 y, double v, double)
{
    if (!HasGraphics() || !MomentShown(v))
        return;
    static constexpr Int32 kPositive[][4] = {{8, 8, 5, 17}, {8, 8, 0, 13}};
    static constexpr Int32 kNegative[][4] = {{9, -8, 6, -17}, {8, -8, -11, -13}};
    PenSize(2, 2);
    ForeColor(GreenColor());
    DrawArc(x, y, 18, 120, 300);
    for (const auto& s : v < 0 ? kNegative : kPositive)
        G().DrawLine(x + s[0], y + s[1], x + s[2], y + s[3]);
    PenSize(1, 1);
    ForeColor(BlackColor());
}

// The arc starts at 120 degrees plus a and always ends at 300; the head sits
// 18 pixels from the node at a +- 0.5236 and is turned with it.
void cGraphique::DrawMomZ(Int32 x, Int32 y, double v, double a)
{
    if (!HasGraphics() || !MomentShown(v))
        return;
    PenSize(2, 2);
    ForeColor(GreenColor());
    DrawArc(x, y, 18, PixelOf(120 + (180 * a) / 3.141592654), 300);
    const bool positive = !(v < 0);
    const double t = positive ? a + 0.5236 : a - 0.5236;
    const double bx = static_cast<double>(x) + 18 * std::cos(t);
    const double by = static_cast<double>(y) + 18 * std::sin(t);
    const double side = positive ? 1.0 : -1.0;
    const double heads[][2] = {{0, 10 * side}, {-7, 8 * side}};
    for (const auto& h : heads) {
        double dx = h[0], dy = h[1];
        Module1::rotation(dx, dy, t);
        G().DrawLine(PixelOf(bx), PixelOf(by), PixelOf(bx + dx), PixelOf(by + dy));
    }
    PenSize(1, 1);
    ForeColor(BlackColor());
}
