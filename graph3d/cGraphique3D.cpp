// Binding, transform and aiming of the 3-D view (formulas in Transform3D.h).
#include "graph3d/cGraphique3D.h"

#include "core/Module1.h"
#include "graph3d/SectionAxes.h"

#include <cmath>

cGraphique3D::cGraphique3D(QWidget* parent) : cGraphique(parent) {}

cGraphique3D::~cGraphique3D() { cPers.reset(); }

view3d::ProjMatrices cGraphique3D::Matrices()
{
    return {*cTrans, *cRotX, *cRotY, *cRotZ, *cEch, *cProj, *cPint, *cPers};
}

void cGraphique3D::MakeProj(double rx, double ry, double rz, double vx, double vy, double d, double e)
{
    view3d::MakeProj(Matrices(), rx, ry, rz, vx, vy, d, e);
}

void cGraphique3D::Recompose() { MakeProj(ROTX, ROTY, ROTZ, VUEX * echX, VUEY * echX, VUEZ * echX, echX); }

bool cGraphique3D::Project(Int32& x, Int32& y, double X, double Y, double Z)
{
    return view3d::Project(*cProj, XEcran, YEcran, X, Y, Z, x, y);
}

bool cGraphique3D::Screen(ScreenPoint& p, double X, double Y, double Z) const
{
    return view3d::ProjectExact(*cProj, XEcran, YEcran, X, Y, Z, p.x, p.y);
}

void cGraphique3D::MakeTrans(double tx, double ty, double tz) { view3d::MakeTrans(*cTrans, tx, ty, tz); }
void cGraphique3D::MakeEch(double sx, double sy, double sz) { view3d::MakeEch(*cEch, sx, sy, sz); }
void cGraphique3D::MakeRotX(double a) { view3d::MakeRotX(*cRotX, a); }
void cGraphique3D::MakeRotY(double a) { view3d::MakeRotY(*cRotY, a); }
void cGraphique3D::MakeRotZ(double a) { view3d::MakeRotZ(*cRotZ, a); }
void cGraphique3D::MakePers(double d) { view3d::MakePers(*cPers, d); }

void cGraphique3D::iGraphique3D(ElemFinRef model, Int32 mode)
{
    cElFin = std::move(model);
    TypeAff = mode;
    dXEg = dXEd = dYEh = dYEb = 40;
    auto make = [] {
        auto m = std::make_shared<matrice>();
        m->imatrice(4, 4);
        return m;
    };
    cTrans = make();
    cRotX = make();
    cRotY = make();
    cRotZ = make();
    cRotG = make();
    cEch = make();
    cProj = make();
    cPint = make();
    cPers = make();
    cElFin->ScanMinMax();
    initGraph();
}

void cGraphique3D::initGraph()
{
    const ElemFin& m = *cElFin;
    const view3d::Box box{m.Xmini, m.Ymini, m.Zmini, m.Xmaxi, m.Ymaxi, m.Zmaxi};
    const view3d::Fit f = view3d::FitView(Matrices(), box, Width(), Height(), dXEg, dXEd, dYEh, dYEb);
    dXEcran = f.dXEcran;
    dYEcran = f.dYEcran;
    XEcran = f.XEcran;
    YEcran = f.YEcran;
    echX = f.echX;
    echY = f.echY;
    ROTX = f.ROTX;
    ROTY = f.ROTY;
    ROTZ = f.ROTZ;
    VUEX = f.VUEX;
    VUEY = f.VUEY;
    VUEZ = f.VUEZ;
}

bool cGraphique3D::Aim(double X, double Y, double Z, double dX, double dY, double dZ, double& a) const
{
    double dx, dy, w;
    if (!view3d::ProjectDirection(*cProj, X, Y, Z, dX, dY, dZ, dx, dy, w))
        return false;
    // Seen face-on at depth w, a unit of length measures echX / w pixels; the
    // tangent is w^2 times the projected one.
    const double length = std::sqrt(dX * dX + dY * dY + dZ * dZ);
    if (!(std::hypot(dx, dy) > kEndOn * length * echX * w))
        dx = dy = 0.0;
    a = Module1::angle(dx, dy);
    return true;
}

bool cGraphique3D::GlyphPixel(double X, double Y, double Z, Int32& xs, Int32& ys) const
{
    ScreenPoint p;
    if (!Screen(p, X, Y, Z) || !NearCanvas(p))
        return false;
    const Pixel at = PixelAt(p);
    xs = at.x;
    ys = at.y;
    return true;
}

bool cGraphique3D::KnownCalcElement(Int32 e) const
{
    return e >= 1 && e <= cElFin->NELT && e <= cElFin->cCONEC->NbLignes;
}

void cGraphique3D::DisplacedU(Int32 n, double& X, double& Y, double& Z)
{
    ElemFin& m = *cElFin;
    cArray& corg = *m.cCORGu;
    X = corg.Get(n, 1);
    Y = corg.Get(n, 2);
    Z = corg.Get(n, 3);
    if (m.TypePb == 41) {
        Z += m.ampli * m.FindDeplacementU(n, 3);
        return;
    }
    X += m.ampli * m.FindDeplacementU(n, 1);
    Y += m.ampli * m.FindDeplacementU(n, 2);
    Z += m.ampli * m.FindDeplacementU(n, 3);
}

// ---- Section glyph ----

void cGraphique3D::CalculRotG(Int32 e)
{
    ElemFin& m = *cElFin;
    const bool results = TypeAff == 2;
    cArray& conec = results ? *m.cCONEC : *m.cCONECu;
    cArray& corg = results ? *m.cCORG : *m.cCORGu;
    const Int32 n1 = ToInt32(conec.Get(e, 1)), n2 = ToInt32(conec.Get(e, 2));
    view3d::LocalAxes(*cRotG, corg.Get(n1, 1), corg.Get(n1, 2), corg.Get(n1, 3), corg.Get(n2, 1), corg.Get(n2, 2),
                      corg.Get(n2, 3));
}

// An I in the section plane, seen with the perspective of the model origin:
// each local axis turned by the tangent of the projection there (at the
// origin w = 1), J y and J z in pixels per model unit. With
// S = sqrt(|J y|^2 + |J z|^2), the half-web is 10 |J y| / S pixels and the
// half-flange 10 |J z| / S, so their squares add up to 100 at every zoom; no
// far point is projected, so the glyph keeps its shape however far the view
// is zoomed.
void cGraphique3D::DrawSection(Int32 e, Int32 xs, Int32 ys)
{
    if (!HasGraphics())
        return;
    CalculRotG(e);
    const matrice& R = *cRotG;
    double yx, yy, zx, zy, w;
    if (!view3d::ProjectDirection(*cProj, 0, 0, 0, R.At(1, 2), R.At(2, 2), R.At(3, 2), yx, yy, w) ||
        !view3d::ProjectDirection(*cProj, 0, 0, 0, R.At(1, 3), R.At(2, 3), R.At(3, 3), zx, zy, w))
        return;
    const double S = std::sqrt(yx * yx + yy * yy + zx * zx + zy * zy);
    if (!(S > 0) || !std::isfinite(S))
        return;
    const double h = 10 / S;
    // Web, first flange, second flange: (vy, vz) from and to, in units of h.
    const double ends[3][4] = {{1, 0, -1, 0}, {1, 1, 1, -1}, {-1, 1, -1, -1}};
    for (const auto& end : ends) {
        auto at = [&](double vy, double vz, Int32& x, Int32& y) {
            x = PixelOf(xs + h * (vy * yx + vz * zx));
            y = PixelOf(ys + h * (vy * yy + vz * zy));
        };
        Int32 x1, y1, x2, y2;
        at(end[0], end[1], x1, y1);
        at(end[2], end[3], x2, y2);
        G().DrawLine(x1, y1, x2, y2);
    }
}
