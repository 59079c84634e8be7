/*
 * Builds the view's 4 x 4 homogeneous matrices, composes them into the projection, and uses it to
 * map model points and directions to the screen. It also fits a bounding box to a canvas. Fill
 * writes a matrix row by row from sixteen values. Row multiplies one row of the projection by a
 * column, with h = 1 for a point and 0 for a direction. MakeProj must run before any projection.
 * FitView leaves the matrices composed at its chosen scale, so later projections use that fit.
 */
#include "graph3d/Transform3D.h"

#include "graph/Pixel.h"

#include <cmath>
#include <initializer_list>

namespace view3d {

namespace {

void Fill(matrice& m, std::initializer_list<double> rowByRow)
{
    Int32 k = 0;
    for (double v : rowByRow) {
        // k / 4 + 1 is the 1-based row and k % 4 + 1 the column; the sixth value (k = 5) lands at
        // row 2, column 2.
        m.Put(k / 4 + 1, k % 4 + 1, v);
        ++k;
    }
}

// Row i of P times the column (X, Y, Z, h), summed from 0.0 over the columns
// in order, as the matrix product forms it.
double Row(const matrice& P, Int32 i, double X, double Y, double Z, double h)
{
    double r = 0.0;
    r += P.At(i, 1) * X;
    r += P.At(i, 2) * Y;
    r += P.At(i, 3) * Z;
    r += P.At(i, 4) * h;
    return r;
}

} // namespace

void MakeTrans(matrice& m, double tx, double ty, double tz)
{
    Fill(m, {1, 0, 0, tx, //
             0, 1, 0, ty, //
             0, 0, 1, tz, //
             0, 0, 0, 1});
}

void MakeEch(matrice& m, double sx, double sy, double sz)
{
    Fill(m, {sx, 0, 0, 0, //
             0, sy, 0, 0, //
             0, 0, sz, 0, //
             0, 0, 0, 1});
}

void MakeRotX(matrice& m, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    Fill(m, {1, 0, 0, 0, //
             0, c, -s, 0, //
             0, s, c, 0,  //
             0, 0, 0, 1});
}

void MakeRotY(matrice& m, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    Fill(m, {c, 0, s, 0,  //
             0, 1, 0, 0,  //
             -s, 0, c, 0, //
             0, 0, 0, 1});
}

void MakeRotZ(matrice& m, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    Fill(m, {c, -s, 0, 0, //
             s, c, 0, 0,  //
             0, 0, 1, 0,  //
             0, 0, 0, 1});
}

void MakePers(matrice& m, double d)
{
    const double p = (d != 0.0 && std::isfinite(d)) ? -1.0 / d : 0.0;
    Fill(m, {1, 0, 0, 0, //
             0, 1, 0, 0, //
             0, 0, 1, 0, //
             0, 0, p, 1});
}

void MakeProj(const ProjMatrices& m, double rx, double ry, double rz, double vx, double vy, double d, double e)
{
    // cProj starts as the identity, so the first product is RotX itself; each later factor
    // multiplies on the right.
    m.cProj.Unite();
    MakeRotX(m.cRotX, rx);
    m.cPint.Multiplication(m.cProj, m.cRotX);
    MakeRotY(m.cRotY, ry);
    m.cProj.Multiplication(m.cPint, m.cRotY);
    MakeRotZ(m.cRotZ, rz);
    m.cPint.Multiplication(m.cProj, m.cRotZ);
    MakeTrans(m.cTrans, -vx, -vy, 0.0);
    m.cProj.Multiplication(m.cPint, m.cTrans);
    MakePers(m.cPers, d);
    m.cPint.Multiplication(m.cProj, m.cPers);
    MakeEch(m.cEch, e, e, e);
    m.cProj.Multiplication(m.cPint, m.cEch);
}

bool ProjectExact(const matrice& P, double XEcran, double YEcran, double X, double Y, double Z, double& x, double& y)
{
    const double w = Row(P, 4, X, Y, Z, 1.0);
    // Written as !(w > 0) so that a NaN w is also rejected; a plain w <= 0 test would let NaN
    // through.
    if (!(w > 0.0))
        return false;
    const double px = XEcran + Row(P, 1, X, Y, Z, 1.0) / w;
    const double py = YEcran - Row(P, 2, X, Y, Z, 1.0) / w;
    if (!std::isfinite(px) || !std::isfinite(py))
        return false;
    x = px;
    y = py;
    return true;
}

bool ProjectDirection(const matrice& P, double X, double Y, double Z, double dX, double dY, double dZ, double& dx,
                      double& dy, double& w)
{
    const double r4 = Row(P, 4, X, Y, Z, 1.0);
    if (!(r4 > 0.0))
        return false;
    const double r1 = Row(P, 1, X, Y, Z, 1.0), r2 = Row(P, 2, X, Y, Z, 1.0);
    const double q1 = Row(P, 1, dX, dY, dZ, 0.0), q2 = Row(P, 2, dX, dY, dZ, 0.0), q4 = Row(P, 4, dX, dY, dZ, 0.0);
    const double tx = q1 * r4 - r1 * q4, ty = -(q2 * r4 - r2 * q4);
    if (!std::isfinite(tx) || !std::isfinite(ty) || !std::isfinite(r4))
        return false;
    dx = tx;
    dy = ty;
    w = r4;
    return true;
}

bool Project(const matrice& cProj, Int32 XEcran, Int32 YEcran, double X, double Y, double Z, Int32& x, Int32& y)
{
    double px, py;
    if (!ProjectExact(cProj, XEcran, YEcran, X, Y, Z, px, py))
        return false;
    x = PixelOf(px);
    y = PixelOf(py);
    return true;
}

Fit FitView(const ProjMatrices& m, const Box& b, Int32 canvasWidth, Int32 canvasHeight, Int32 dXEg, Int32 dXEd,
            Int32 dYEh, Int32 dYEb)
{
    Fit f;
    // The drawable width is the canvas less both margins and 20 more pixels; e.g. a 640-wide
    // canvas with 40-pixel margins leaves 540.
    f.dXEcran = canvasWidth - dXEg - dXEd - 20;
    f.dYEcran = canvasHeight - dYEh - dYEb - 20;
    f.ROTX = DefaultROTX;
    f.ROTY = DefaultROTY;
    f.ROTZ = 0.0;
    f.VUEX = (b.Xmaxi + b.Xmini) / 2;
    f.VUEY = (b.Ymaxi + b.Ymini) / 2;
    f.VUEZ = 10 * std::sqrt((b.Xmaxi - b.Xmini) * (b.Xmaxi - b.Xmini) + (b.Ymaxi - b.Ymini) * (b.Ymaxi - b.Ymini) +
                            (b.Zmaxi - b.Zmini) * (b.Zmaxi - b.Zmini));

    // Composed at scale 1 with unscaled eye and centre, so the corner spans come out in model
    // units.
    MakeProj(m, f.ROTX, f.ROTY, f.ROTZ, f.VUEX, f.VUEY, f.VUEZ, 1.0);
    const double corners[8][3] = {
        {b.Xmini, b.Ymini, b.Zmini}, {b.Xmini, b.Ymini, b.Zmaxi}, {b.Xmini, b.Ymaxi, b.Zmini},
        {b.Xmini, b.Ymaxi, b.Zmaxi}, {b.Xmaxi, b.Ymini, b.Zmini}, {b.Xmaxi, b.Ymini, b.Zmaxi},
        {b.Xmaxi, b.Ymaxi, b.Zmini}, {b.Xmaxi, b.Ymaxi, b.Zmaxi},
    };
    // Spans on the unconverted projections: whole pixels at scale 1 would
    // cut off or shrink a model typed in large units.
    bool first = true;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (const auto& c : corners) {
        double x, y;
        // Corners at or behind the eye are skipped; if all are, every span stays 0 and is then
        // taken as 10.
        if (!ProjectExact(m.cProj, 0, 0, c[0], c[1], c[2], x, y))
            continue;
        if (first) {
            xmin = xmax = x;
            ymin = ymax = y;
            first = false;
            continue;
        }
        if (x < xmin) xmin = x;
        if (x > xmax) xmax = x;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
    }
    double dx = xmax - xmin, dy = ymax - ymin;
    if (dx == 0.0)
        dx = 10.0;
    if (dy == 0.0)
        dy = 10.0;
    f.echX = f.dXEcran / dx;
    f.echY = f.dYEcran / dy;
    // The smaller scale is kept so the box fits both ways; e.g. spans 100 by 50 in a 540 by 380
    // area give 5.4 and 7.6, and 5.4 is used.
    if (f.echY < f.echX)
        f.echX = f.echY;

    // vx, vy and d are multiplied by the chosen scale, so the picture is the scale-1 picture
    // enlarged about the screen origin.
    MakeProj(m, f.ROTX, f.ROTY, f.ROTZ, f.VUEX * f.echX, f.VUEY * f.echX, f.VUEZ * f.echX, f.echX);
    double xc = 0, yc = 0;
    // The result is not checked; a box centre at or behind the eye leaves xc and yc at 0.
    ProjectExact(m.cProj, 0, 0, (b.Xmini + b.Xmaxi) / 2, (b.Ymini + b.Ymaxi) / 2, (b.Zmini + b.Zmaxi) / 2, xc, yc);
    // The origin shift moves the projected box centre to the middle of the drawable area. xc is
    // converted to a pixel before the subtraction.
    f.XEcran = PixelOf(dXEg + f.dXEcran / 2.0 - PixelOf(xc));
    f.YEcran = PixelOf(dYEh + f.dYEcran / 2.0 - PixelOf(yc));
    return f;
}

} // namespace view3d
