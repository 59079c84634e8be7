// The deformed 2-D beam: a cubic per axis in the parameter s along the
// displaced chord of length L, through the displaced ends PA and PB, with
// end slopes tA and tB the undisplaced chord turned by the amplified end
// rotations and divided by L:
//   c0 = PA, c1 = tA, c2 = (3 PB - 3 PA - 2 tA L - tB L) / L^2,
//   c3 = (tB - tA - 2 c2 L) / (3 L^2),  p(s) = c3 s^3 + c2 s^2 + c1 s + c0,
// sampled at eleven values of s, accumulated in steps of L / 10.
// A chord of length 0 (or coefficients that are not finite) gives the
// constant curve at PA. Degrees of freedom of a node: u, v, rotation about z.
#include "graph/cGraphique2D.h"

#include "core/Codes.h"
#include "graph/Cells.h"

#include <array>
#include <cmath>
#include <cstdint>

void cGraphique2D::DrawElemPoutreU(Int32 eu)
{
    const ElemFin& m = *cElFin;
    const Int32 k = ToInt32(Cell(m.cCONECu, eu, 8));
    auto known = [&](std::int64_t first, std::int64_t last) { return first >= 1 && last <= m.NELT; };
    if (k >= 1) {
        if (known(k, k))
            DrawElemPoutre(k, eu);
    } else if (k < 0) {
        const std::int64_t f = -std::int64_t(k);
        if (known(f, f + 9)) {
            const Int32 first = static_cast<Int32>(f);
            for (Int32 j = 0; j <= 3; ++j)
                DrawElemPoutre(first + j, 0);
            DrawElemPoutre(first + 4, eu);
            for (Int32 j = 5; j <= 9; ++j)
                DrawElemPoutre(first + j, 0);
        }
    }
    ForeColor(BlackColor());
}

void cGraphique2D::DrawElemPoutre(Int32 e, Int32 num)
{
    ElemFin& m = *cElFin;
    if (!HasGraphics() || e < 1 || e > m.NELT)
        return;
    std::array<double, ContSlot::Size> T{};
    matrice V, W;
    V.imatrice(3, 1);
    W.imatrice(3, 1);
    m.ContElem(e, T.data());
    SelectCouleur(T[ContSlot::VonMises]);
    const double intervals = 10.0;

    const Int32 a = ToInt32(Cell(m.cCONEC, e, 1)), b = ToInt32(Cell(m.cCONEC, e, 2));
    const double XA = Cell(m.cCORG, a, 1), YA = Cell(m.cCORG, a, 2);
    const double uA = m.FindDeplacement(a, 1) * m.ampli, wA = m.FindDeplacement(a, 2) * m.ampli;
    const double rA = m.FindDeplacement(a, 3) * m.ampli;
    const double XB = Cell(m.cCORG, b, 1), YB = Cell(m.cCORG, b, 2);
    const double uB = m.FindDeplacement(b, 1) * m.ampli, wB = m.FindDeplacement(b, 2) * m.ampli;
    const double rB = m.FindDeplacement(b, 3) * m.ampli;

    const double dX = XB + uB - XA - uA, dY = YB + wB - YA - wA;
    const double L = std::sqrt(dX * dX + dY * dY);

    V.Put(1, 1, XB - XA);
    V.Put(2, 1, YB - YA);
    V.Put(3, 1, 1.0);
    MakeRotZ(rA);
    W.Multiplication(*cRotZ, V);
    const double tAx = W.Get(1, 1) / W.Get(3, 1) / L, tAy = W.Get(2, 1) / W.Get(3, 1) / L;
    MakeRotZ(rB);
    W.Multiplication(*cRotZ, V);
    const double tBx = W.Get(1, 1) / W.Get(3, 1) / L, tBy = W.Get(2, 1) / W.Get(3, 1) / L;

    struct Cubic {
        double c0, c1, c2, c3;
        double At(double s) const { return c3 * s * s * s + c2 * s * s + c1 * s + c0; }
        bool Finite() const
        {
            return std::isfinite(c0) && std::isfinite(c1) && std::isfinite(c2) && std::isfinite(c3);
        }
    };
    auto cubic = [L](double pA, double pB, double tA, double tB) {
        Cubic c{pA, tA, 0.0, 0.0};
        c.c2 = (3 * pB - 3 * pA - 2 * tA * L - tB * L) / (L * L);
        c.c3 = (tB - tA - 2 * c.c2 * L) / (3 * L * L);
        return c;
    };
    Cubic cx = cubic(XA + uA, XB + uB, tAx, tBx);
    Cubic cy = cubic(YA + wA, YB + wB, tAy, tBy);
    const bool constant = L == 0.0 || !std::isfinite(L) || !cx.Finite() || !cy.Finite();
    if (constant) {
        cx = {XA + uA, 0.0, 0.0, 0.0};
        cy = {YA + wA, 0.0, 0.0, 0.0};
    }
    const double step = constant ? 0.0 : L / intervals;

    std::array<ScreenPoint, 11> samples;
    double s = 0.0;
    for (ScreenPoint& p : samples) {
        p = Screen(cx.At(s), cy.At(s));
        s += step;
    }
    DrawPolyline(samples);
    ForeColor(BlackColor());
    // Beside the middle of the chord, from its ends as whole pixels.
    const ScreenPoint &first = samples.front(), &last = samples.back();
    if (m.PrefAffNumElem == 1 && num != 0 && Drawable(first) && Drawable(last))
        DrawNum(PixelOf((std::round(first.x) + std::round(last.x)) / 2.0 + 10),
                PixelOf((std::round(first.y) + std::round(last.y)) / 2.0 - 10), num);
}
