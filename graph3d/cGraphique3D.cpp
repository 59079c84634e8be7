// Binding, transform and aiming of the 3-D view (formulas in Transform3D.h).
#include "graph3d/cGraphique3D.h"

#include "core/Module1.h"
#include "graph3d/SectionAxes.h"

#include <algorithm>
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

bool cGraphique3D::Aim(double X, double Y, double Z, Int32 xs, Int32 ys, double dX, double dY, double dZ, double& a)
{
    const double len = std::sqrt(dX * dX + dY * dY + dZ * dZ);
    const double reach = VUEZ / 100;
    if (len > reach && len > 0) {
        const double k = std::max(reach, 0.0) / len;
        dX *= k;
        dY *= k;
        dZ *= k;
    }
    Int32 xd, yd;
    if (!Project(xd, yd, X + dX, Y + dY, Z + dZ))
        return false;
    a = Module1::angle(static_cast<double>(xd - xs), static_cast<double>(yd - ys));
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

// An I of half-size h in the section plane, seen with the perspective of the
// model origin: the half-web measures 10 |Ay| / S pixels and the half-flange
// 10 |Az| / S, so their squares add up to 100 whatever the zoom. S is measured
// on the unconverted projections: whole-pixel probes of a view zoomed out
// would size the glyph by their rounding.
void cGraphique3D::DrawSection(Int32 e, Int32 xs, Int32 ys)
{
    if (!HasGraphics())
        return;
    CalculRotG(e);
    const matrice& R = *cRotG;
    auto model = [&](double vy, double vz, Int32 i) { return R.At(i, 2) * vy + R.At(i, 3) * vz; };
    auto exact = [&](double vy, double vz, double& x, double& y) {
        return view3d::ProjectExact(*cProj, XEcran, YEcran, model(vy, vz, 1), model(vy, vz, 2), model(vy, vz, 3), x,
                                    y);
    };
    const double probe = std::clamp(VUEZ / 100, 0.0, 100.0);
    double ox, oy, yx, yy, zx, zy;
    if (!exact(0, 0, ox, oy) || !exact(probe, 0, yx, yy) || !exact(0, probe, zx, zy))
        return;
    const double S = std::sqrt((yx - ox) * (yx - ox) + (yy - oy) * (yy - oy) + (zx - ox) * (zx - ox) +
                               (zy - oy) * (zy - oy));
    if (!(S > 0))
        return;
    const double h = 10 * (probe / S);
    // Web, first flange, second flange: (vy, vz) from and to. Each end is
    // put beside (xs, ys) as it stands beside the origin, in whole pixels
    // taken before they are held within the pixel limit (the origin may lie
    // far outside the canvas).
    const double ends[3][4] = {{h, 0, -h, 0}, {h, h, h, -h}, {-h, h, -h, -h}};
    Int32 px[3][4];
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 2; ++j) {
            double x, y;
            if (!exact(ends[k][2 * j], ends[k][2 * j + 1], x, y))
                return;
            px[k][2 * j] = PixelOf(xs + (std::round(x) - std::round(ox)));
            px[k][2 * j + 1] = PixelOf(ys + (std::round(y) - std::round(oy)));
        }
    for (int k = 0; k < 3; ++k)
        G().DrawLine(px[k][0], px[k][1], px[k][2], px[k][3]);
}
