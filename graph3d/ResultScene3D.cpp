// The results view: the amplified deformed shape coloured by von Mises
// stress over the grey undeformed structure. Rows the last calculation does
// not know (added since, or never refined) are left out of the deformed
// layer; their outlines still show in the grey one.
#include "graph3d/cGraphique3D.h"

#include "core/Module1.h"
#include "graph3d/BeamCurve3D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

void cGraphique3D::DrawGraphResult()
{
    if (!HasGraphics())
        return;
    ElemFin& m = *cElFin;
    Graphics& g = G();
    cArray& corg = *m.cCORGu;

    // A calculation that failed after the window opened leaves nothing to
    // deform: only the undeformed structure.
    const bool solved = m.bCalcul;
    if (solved) {
        PlaceDisplacedNodes();
        SizeDots(ShortestDisplacedEdge());
    }
    if (m.PrefAffResinit == 1 || !solved) {
        g.ForeColor(graycolor());
        for (Int32 e = 1; e <= m.NELTu; ++e)
            DrawElemDon(e, 0);
        for (Int32 n = 1; n <= m.NNTu; ++n) {
            Int32 ix, iy;
            if (Project(ix, iy, corg.Get(n, 1), corg.Get(n, 2), corg.Get(n, 3)))
                DrawPoint(ix, iy);
        }
    }
    if (!solved)
        return;

    for (Int32 e = 1; e <= m.NELTu; ++e) {
        if (m.TypePb == 23)
            DrawElemPoutreU(e);
        else
            DrawElemRes(e);
    }

    const NodePosition displaced = [this](Int32 n, double& X, double& Y, double& Z) {
        if (n < 1 || static_cast<std::size_t>(n) >= placed_.size()) {
            DisplacedU(n, X, Y, Z);
            return;
        }
        const Placed& p = placed_[static_cast<std::size_t>(n)];
        X = p.X, Y = p.Y, Z = p.Z;
    };
    DrawNodes(displaced);
    g.ForeColor(BlackColor());
    DrawSupports(displaced);

    if (m.PrefAffFext == 1) {
        DrawPointLoads(displaced);
        cArray& frep = *m.cFREPu;
        for (Int32 r = 1; r <= m.NFREPu; ++r) {
            const Int32 e = ToInt32(frep.Get(r, 1));
            const Int32 first = ToInt32(-m.cCONECu->Get(e, 12));
            if (e < 1 || e > m.NELTu || !KnownCalcElement(first) || !KnownCalcElement(first + 9))
                continue;
            DrawFrepRes(first, frep.Get(r, 2), frep.Get(r, 3), frep.Get(r, 4));
        }
    }
}

void cGraphique3D::DrawElemRes(Int32 e)
{
    if (!HasGraphics())
        return;
    ElemFin& m = *cElFin;
    if (!KnownCalcElement(e))
        return;
    std::array<double, 21> T{};
    m.ContElem(e, T.data());
    SelectCouleur(T[7]);
    // Truss and plate number their calculation nodes as the user does.
    cArray& corg = *m.cCORGu;
    const bool plate = m.TypePb == 41;
    const auto displaced = [&](Int32 node, ScreenPoint& p) {
        double X = corg.Get(node, 1), Y = corg.Get(node, 2), Z = corg.Get(node, 3);
        if (!plate) {
            X += m.ampli * m.FindDeplacement(node, 1);
            Y += m.ampli * m.FindDeplacement(node, 2);
        }
        Z += m.ampli * m.FindDeplacement(node, 3);
        return Screen(p, X, Y, Z);
    };
    if (!ElementCorners(e, displaced, corners_))
        return;
    DrawShape(corners_, corners_.size() > 2);
    if (m.PrefAffNumElem == 1) {
        G().ForeColor(BlackColor());
        Int32 cx, cy;
        MeanPixel(corners_, cx, cy);
        DrawNum(cx - 10, cy + 10, e);
    }
}

void cGraphique3D::PlaceDisplacedNodes()
{
    placed_.assign(static_cast<std::size_t>(std::max(cElFin->NNTu, 0)) + 1, Placed{});
    for (std::size_t n = 1; n < placed_.size(); ++n) {
        Placed& p = placed_[n];
        DisplacedU(static_cast<Int32>(n), p.X, p.Y, p.Z);
        p.drawable = Screen(p.at, p.X, p.Y, p.Z);
    }
}

double cGraphique3D::ShortestDisplacedEdge()
{
    const auto placed = [this](Int32 n, ScreenPoint& p) {
        if (n < 1 || static_cast<std::size_t>(n) >= placed_.size() || !placed_[static_cast<std::size_t>(n)].drawable)
            return false;
        p = placed_[static_cast<std::size_t>(n)].at;
        return true;
    };
    double shortest = std::numeric_limits<double>::infinity();
    for (Int32 e = 1; e <= cElFin->NELTu; ++e)
        if (ElementCorners(e, placed, corners_))
            shortest = std::min(shortest, ShortestEdge(corners_));
    return shortest;
}

// One user beam: its single calculation element, or its ten sub-elements in
// order with the label on the sixth. A beam the last calculation does not
// know (mapping 0, or elements outside the calculation tables) is left out.
void cGraphique3D::DrawElemPoutreU(Int32 eu)
{
    if (!HasGraphics())
        return;
    const Int32 k = ToInt32(cElFin->cCONECu->Get(eu, 12));
    if (k > 0) {
        if (KnownCalcElement(k))
            DrawElemPoutre(k, eu);
    } else if (k < 0) {
        const Int32 f = -k;
        if (KnownCalcElement(f) && KnownCalcElement(f + 9))
            for (Int32 i = 0; i <= 9; ++i)
                DrawElemPoutre(f + i, i == 5 ? eu : 0);
    }
    G().ForeColor(BlackColor());
}

void cGraphique3D::DrawElemPoutre(Int32 e, Int32 num)
{
    if (!HasGraphics())
        return;
    ElemFin& m = *cElFin;
    std::array<double, 21> T{};
    m.ContElem(e, T.data());
    SelectCouleur(T[7]);

    cArray& conec = *m.cCONEC;
    cArray& corg = *m.cCORG;
    auto end = [&](Int32 node) {
        view3d::BeamEnd b;
        b.X = corg.Get(node, 1);
        b.Y = corg.Get(node, 2);
        b.Z = corg.Get(node, 3);
        for (Int32 k = 0; k < 6; ++k)
            b.d[k] = m.FindDeplacement(node, k + 1) * m.ampli;
        return b;
    };
    const view3d::BeamSamples p = DeformedBeam(end(ToInt32(conec.Get(e, 1))), end(ToInt32(conec.Get(e, 2))));

    std::array<ScreenPoint, 11> samples;
    for (Int32 i = 0; i <= 10; ++i)
        if (!Screen(samples[static_cast<std::size_t>(i)], p[i][0], p[i][1], p[i][2]))
            samples[static_cast<std::size_t>(i)] = {NAN, NAN}; // at or behind the eye
    DrawPolyline(samples);
    G().ForeColor(BlackColor());
    if (!Drawable(samples[5]))
        return;
    const Pixel mid = PixelAt(samples[5]);
    const Int32 xm = mid.x, ym = mid.y;
    if (m.PrefAffNumElem == 1 && num != 0)
        DrawNum(xm + 10, ym - 10, num);
    // The glyph of the calculation element itself, oriented by its own nodes.
    if (NearCanvas(samples[5]))
        DrawSection(e, xm, ym);
}

// Eleven arrows on the displaced nodes of a refined beam, aimed as the load
// is seen from the model origin.
void cGraphique3D::DrawFrepRes(Int32 first, double qx, double qy, double qz)
{
    ElemFin& m = *cElFin;
    cArray& conec = *m.cCONEC;
    cArray& corg = *m.cCORG;
    double a;
    if (!Aim(0, 0, 0, qx, qy, qz, a))
        return;
    auto arrow = [&](Int32 node) {
        const double X = corg.Get(node, 1) + m.ampli * m.FindDeplacement(node, 1);
        const double Y = corg.Get(node, 2) + m.ampli * m.FindDeplacement(node, 2);
        const double Z = corg.Get(node, 3) + m.ampli * m.FindDeplacement(node, 3);
        Int32 x, y;
        if (GlyphPixel(X, Y, Z, x, y))
            DrawComRep(x, y, qx, a);
    };
    for (Int32 i = 0; i <= 9; ++i)
        arrow(ToInt32(conec.Get(first + i, 1)));
    arrow(ToInt32(conec.Get(first + 9, 2)));
}
