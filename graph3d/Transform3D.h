#pragma once
// The 3-D view's transform: 4 x 4 homogeneous matrices acting on columns
// (X, Y, Z, 1), the projection of a model point to a pixel and the fit of a
// bounding box to a canvas.
//
//   cProj = RotX(rx) RotY(ry) RotZ(rz) Trans(-vx, -vy, 0) Pers(d) Ech(e, e, e)
//
// so a point is scaled first and turned last, and w = 1 - e Z / d comes from
// the model's own Z. Callers pass vx, vy and d in scaled units (VUEX e,
// VUEY e, VUEZ e): then w = 1 - Z / VUEZ at every scale, the picture at scale
// e is e times the picture at scale 1 about the screen origin, and the model
// point (VUEX, VUEY, 0) is always drawn on (XEcran, YEcran).
#include "core/Types.h"
#include "core/matrice.h"

namespace view3d {

// Each builder writes all sixteen cells of its own 4 x 4 matrix.
void MakeTrans(matrice& m, double tx, double ty, double tz);
void MakeEch(matrice& m, double sx, double sy, double sz);
void MakeRotX(matrice& m, double a);
void MakeRotY(matrice& m, double a);
void MakeRotZ(matrice& m, double a);
// Row 4, column 3 = -1 / d; an eye distance of 0 or not finite gives the
// identity (no perspective) rather than an undefined matrix.
void MakePers(matrice& m, double d);

// The matrices a composition goes through, all 4 x 4.
struct ProjMatrices {
    matrice& cTrans;
    matrice& cRotX;
    matrice& cRotY;
    matrice& cRotZ;
    matrice& cEch;
    matrice& cProj;
    matrice& cPint;
    matrice& cPers;
};

// Composes cProj; each product goes into the other of cProj and cPint so
// that no product writes into one of its operands.
void MakeProj(const ProjMatrices& m, double rx, double ry, double rz, double vx, double vy, double d, double e);

// The screen point of (X, Y, Z) before the conversion to whole pixels:
// (XEcran + r1 / w, YEcran - r2 / w). False, with x and y untouched, when the
// point lies at or behind the eye (w <= 0) or does not project to finite
// numbers: such a point is not drawable.
bool ProjectExact(const matrice& cProj, double XEcran, double YEcran, double X, double Y, double Z, double& x,
                  double& y);
// The same converted to pixels by the graph's pixel rule (graph/Pixel.h).
bool Project(const matrice& cProj, Int32 XEcran, Int32 YEcran, double X, double Y, double Z, Int32& x, Int32& y);

// The screen direction at (X, Y, Z) of the model direction D = (dX, dY, dZ):
// the tangent of the projected line (X, Y, Z) + s D at s = 0, times w^2,
// in screen axes (y down). With r = cProj (X, Y, Z, 1) and q = cProj D (the
// column (dX, dY, dZ, 0)):
//
//   dx = q1 w - r1 q4,   dy = -(q2 w - r2 q4),   w = r4
//
// Both grow with the scale like the picture, so the direction does not
// depend on the zoom, and no far point of the line is projected. False when
// the point lies at or behind the eye or the numbers are not finite.
bool ProjectDirection(const matrice& cProj, double X, double Y, double Z, double dX, double dY, double dZ, double& dx,
                      double& dy, double& w);

// The default view angles: 10 and -20 degrees with pi taken as 3.141592654.
constexpr double DefaultROTX = 0.17453292522222222;
constexpr double DefaultROTY = -0.34906585044444444;

struct Box {
    double Xmini = 0, Ymini = 0, Zmini = 0, Xmaxi = 0, Ymaxi = 0, Zmaxi = 0;
};

// What the fit decides; the matrices are left composed at echX.
struct Fit {
    Int32 dXEcran = 0, dYEcran = 0;
    Int32 XEcran = 0, YEcran = 0;
    double echX = 0, echY = 0;
    double ROTX = 0, ROTY = 0, ROTZ = 0;
    double VUEX = 0, VUEY = 0, VUEZ = 0;
};

// Fits the box to a canvas with the given margins: the default angles, the
// view centre in the middle of the box in X and Y, the eye ten box diagonals
// away, the largest scale at which the projected box fits the drawable area
// (spans measured on the unconverted projections at scale 1, a span of 0
// counting as 10) and the box centre drawn in the middle of that area.
Fit FitView(const ProjMatrices& m, const Box& box, Int32 canvasWidth, Int32 canvasHeight, Int32 dXEg, Int32 dXEd,
            Int32 dYEh, Int32 dYEb);

} // namespace view3d
