// The data view: what the user typed, from the user tables, back to front:
// elements, nodes, supports, loads.
#include "graph3d/cGraphique3D.h"

#include "core/Module1.h"

#include <cmath>
#include <vector>

void cGraphique3D::DrawGraphDonnee()
{
    if (!HasGraphics())
        return;
    ElemFin& m = *cElFin;
    Graphics& g = G();
    cArray& corg = *m.cCORGu;

    g.ForeColor(BlackColor());
    for (Int32 e = 1; e <= m.NELTu; ++e)
        DrawElemDon(e, m.PrefAffNumElem);

    const NodePosition typed = [&corg](Int32 n, double& X, double& Y, double& Z) {
        X = corg.Get(n, 1);
        Y = corg.Get(n, 2);
        Z = corg.Get(n, 3);
    };
    DrawNodes(typed);
    g.ForeColor(BlackColor());
    DrawSupports(typed);

    if (m.PrefAffFext == 1) {
        DrawPointLoads(typed);
        cArray& frep = *m.cFREPu;
        for (Int32 i = 1; i <= m.NFREPu; ++i)
            DrawFrep(ToInt32(frep.Get(i, 1)), frep.Get(i, 2), frep.Get(i, 3), frep.Get(i, 4));
    }
}

// Codes c1..c6 (translations along, rotations about X, Y, Z) and the support
// angle of support row i, as the model's columns give them.
void cGraphique3D::SupportCodes(Int32 i, Int32 node, Int32 c[6], double& a)
{
    ElemFin& m = *cElFin;
    cArray& reac = *m.cREACu;
    a = 0.0;
    if (m.TypePb == 41) {
        c[2] = ToInt32(reac.Get(i, 4));
        c[3] = ToInt32(reac.Get(i, 2));
        c[4] = ToInt32(reac.Get(i, 3));
        return;
    }
    for (Int32 k = 0; k < 3; ++k)
        c[k] = ToInt32(reac.Get(i, k + 2));
    if (m.NDLN > 3)
        for (Int32 k = 3; k < 6; ++k)
            c[k] = ToInt32(reac.Get(i, k + 2));
    // Towards the other end of the first element at the node, in plan X-Y.
    cArray& conec = *m.cCONECu;
    cArray& corg = *m.cCORGu;
    const Int32 el = m.FindElement(node);
    Int32 other = ToInt32(conec.Get(el, 1));
    if (other == node)
        other = ToInt32(conec.Get(el, 2));
    a = Module1::angle(corg.Get(other, 1) - corg.Get(node, 1), corg.Get(other, 2) - corg.Get(node, 2));
}

// Fx, Fy, Fz, Mx, My, Mz of point-load row i.
void cGraphique3D::LoadComponents(Int32 i, double F[6])
{
    ElemFin& m = *cElFin;
    cArray& fext = *m.cFEXTu;
    if (m.TypePb == 41) {
        F[2] = fext.Get(i, 4);
        F[3] = fext.Get(i, 2);
        F[4] = fext.Get(i, 3);
        return;
    }
    for (Int32 k = 0; k < 3; ++k)
        F[k] = fext.Get(i, k + 2);
    if (m.NDLN > 3)
        for (Int32 k = 3; k < 6; ++k)
            F[k] = fext.Get(i, k + 2);
}

void cGraphique3D::MeanPixel(const std::vector<ScreenPoint>& corners, Int32& cx, Int32& cy)
{
    double sx = 0.0, sy = 0.0;
    for (const ScreenPoint& p : corners)
        sx += std::round(p.x), sy += std::round(p.y);
    const double n = static_cast<double>(corners.size());
    cx = PixelOf(sx / n);
    cy = PixelOf(sy / n);
}

void cGraphique3D::DrawElemDon(Int32 e, Int32 showNum)
{
    if (!HasGraphics())
        return;
    ElemFin& m = *cElFin;
    cArray& corg = *m.cCORGu;
    const auto typed = [&](Int32 n, ScreenPoint& p) { return Screen(p, corg.Get(n, 1), corg.Get(n, 2), corg.Get(n, 3)); };
    if (!ElementCorners(e, typed, corners_))
        return;
    DrawShape(corners_, false);
    if (showNum != 1)
        return;
    Int32 cx, cy;
    MeanPixel(corners_, cx, cy);
    DrawNum(cx - 10, cy + 10, e);
    if (m.TypePb == 23 && NearCanvas(ScreenPoint{double(cx), double(cy)}))
        DrawSection(e, cx, cy);
}

void cGraphique3D::DrawReact(double X, double Y, double Z, Int32 c1, Int32 c2, Int32 c3, Int32 c4, Int32 c5,
                             Int32 c6, double a)
{
    Int32 xs, ys;
    const Int32 type = cElFin->TypePb;
    if (type != 13 && type != 23 && type != 41) {
        ReportUnforeseen();
        return;
    }
    if (!GlyphPixel(X, Y, Z, xs, ys))
        return;
    double t;
    auto roller = [&](bool blocked, double dX, double dY, double dZ) {
        if (blocked && Aim(X, Y, Z, dX, dY, dZ, t))
            DrawAppui(xs, ys, t);
    };
    auto restraint = [&](bool blocked, double dX, double dY, double dZ) {
        if (blocked && Aim(X, Y, Z, dX, dY, dZ, t))
            DrawRrot(xs, ys, t);
    };
    // A pin when the three translations are blocked (true), else a roller
    // for each blocked one.
    auto translations = [&] {
        if (c1 == 1 && c2 == 1 && c3 == 1) {
            DrawRotule(xs, ys);
            return true;
        }
        roller(c1 == 1, -100, 0, 0);
        roller(c2 == 1, 0, -100, 0);
        roller(c3 == 1, 0, 0, 100);
        return false;
    };
    switch (type) {
    case 13:
        translations();
        return;
    case 23:
        if (c1 == 1 && c2 == 1 && c3 == 1 && c4 == 1 && c5 == 1 && c6 == 1) {
            DrawMasse(xs, ys, a);
            return;
        }
        if (translations())
            return;
        restraint(c4 == 1, 100, 0, 0);
        restraint(c5 == 1, 0, 100, 0);
        restraint(c6 == 1, 0, 0, -100);
        return;
    default: // 41
        if (c3 == 1 && c4 == 1 && c5 == 1) {
            DrawMasse(xs, ys, a);
            return;
        }
        restraint(c4 == 1, -100, 0, 0);
        restraint(c5 == 1, 0, -100, 0);
        roller(c3 == 1, 0, 0, 100);
        return;
    }
}

void cGraphique3D::DrawFext(double X, double Y, double Z, double Fx, double Fy, double Fz, double Mx, double My,
                            double Mz)
{
    Int32 xs, ys;
    if (!GlyphPixel(X, Y, Z, xs, ys))
        return;
    double t;
    if ((Fx != 0 || Fy != 0 || Fz != 0) && Aim(X, Y, Z, Fx, Fy, Fz, t))
        DrawCom(xs, ys, Fx, t);
    // The moment glyphs about X and Y do not turn: their aim is only passed on.
    if (Mx != 0) {
        t = 0.0;
        Aim(X, Y, Z, 1, 0, 0, t);
        DrawMomX(xs, ys, Mx, t);
    }
    if (My != 0) {
        t = 0.0;
        Aim(X, Y, Z, 0, 1, 0, t);
        DrawMomY(xs, ys, My, t);
    }
    if (Mz != 0)
        DrawMomZ(xs, ys, Mz, 0.0);
}

// Eleven arrows at every tenth of the projected element, aimed as the load
// is seen at the first end; those beyond the canvas and its margin are left
// out (GlyphPixel).
void cGraphique3D::DrawFrep(Int32 e, double qx, double qy, double qz)
{
    ElemFin& m = *cElFin;
    cArray& conec = *m.cCONECu;
    cArray& corg = *m.cCORGu;
    const Int32 m1 = ToInt32(conec.Get(e, 1)), m2 = ToInt32(conec.Get(e, 2));
    const double X1 = corg.Get(m1, 1), Y1 = corg.Get(m1, 2), Z1 = corg.Get(m1, 3);
    ScreenPoint p1, p2;
    double a;
    if (!Screen(p1, X1, Y1, Z1) || !Screen(p2, corg.Get(m2, 1), corg.Get(m2, 2), corg.Get(m2, 3)) ||
        !Aim(X1, Y1, Z1, qx, qy, qz, a))
        return;
    // The ends as whole pixels taken before they are held within the pixel
    // limit, and the steps between them in Double.
    const double u1 = std::round(p1.x), v1 = std::round(p1.y), u2 = std::round(p2.x), v2 = std::round(p2.y);
    for (Int32 k = 0; k <= 10; ++k) {
        const ScreenPoint at{u1 + k * (u2 - u1) / 10.0, v1 + k * (v2 - v1) / 10.0};
        if (NearCanvas(at))
            DrawComRep(PixelOf(at.x), PixelOf(at.y), qx, a);
    }
}
