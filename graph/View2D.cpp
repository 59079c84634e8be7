// Binding, fit, composition and projection of the 2-D view.
#include "graph/cGraphique2D.h"

#include <cmath>

cGraphique2D::cGraphique2D(QWidget* parent) : cGraphique(parent) {}

// cProj := cTrans x cEch with tx = -a, ty = -b and sx = sy = s: the scale
// acts first, then the translation, (x, y) -> (s x - a, s y - b).
void cGraphique2D::MakeProj(double a, double b, double s)
{
    cProj->Unite();
    MakeTrans(-a, -b, 0);
    cPint->Multiplication(*cProj, *cTrans);
    MakeEch(s, s);
    cProj->Multiplication(*cPint, *cEch);
}

void cGraphique2D::MakeTrans(double tx, double ty, double)
{
    matrice& m = *cTrans;
    m.Put(1, 1, 1.0), m.Put(1, 2, 0.0), m.Put(1, 3, tx);
    m.Put(2, 1, 0.0), m.Put(2, 2, 1.0), m.Put(2, 3, ty);
    m.Put(3, 1, 0.0), m.Put(3, 2, 0.0), m.Put(3, 3, 1.0);
}

void cGraphique2D::MakeEch(double sx, double sy)
{
    matrice& m = *cEch;
    m.Put(1, 1, sx), m.Put(1, 2, 0.0), m.Put(1, 3, 0.0);
    m.Put(2, 1, 0.0), m.Put(2, 2, sy), m.Put(2, 3, 0.0);
    m.Put(3, 1, 0.0), m.Put(3, 2, 0.0), m.Put(3, 3, 1.0);
}

void cGraphique2D::MakeRotZ(double t)
{
    matrice& m = *cRotZ;
    m.Put(1, 1, std::cos(t)), m.Put(1, 2, -std::sin(t)), m.Put(1, 3, 0.0);
    m.Put(2, 1, std::sin(t)), m.Put(2, 2, std::cos(t)), m.Put(2, 3, 0.0);
    m.Put(3, 1, 0.0), m.Put(3, 2, 0.0), m.Put(3, 3, 1.0);
}

// w = cProj x (x, y, 1), each sum from 0.0 in increasing k as Multiplication
// forms it; the screen origin is added before the one conversion.
ScreenPoint cGraphique2D::Screen(double x, double y) const
{
    const matrice& p = *cProj;
    const double w1 = 0.0 + p.At(1, 1) * x + p.At(1, 2) * y + p.At(1, 3);
    const double w2 = 0.0 + p.At(2, 1) * x + p.At(2, 2) * y + p.At(2, 3);
    return {XEcran + w1, YEcran - w2};
}

Pixel cGraphique2D::ProjectPixel(double x, double y) const
{
    return PixelAt(Screen(x, y));
}

bool cGraphique2D::Project(Int32& ix, Int32& iy, double x, double y)
{
    const Pixel p = ProjectPixel(x, y);
    ix = p.x;
    iy = p.y;
    return p.drawable;
}

void cGraphique2D::iGraphique2D(ElemFinRef model, Int32 mode)
{
    cElFin = std::move(model);
    TypeAff = mode;
    dXEg = dXEd = dYEh = dYEb = 40;
    for (matriceRef* m : {&cTrans, &cRotX, &cRotY, &cRotZ, &cEch, &cProj, &cPint}) {
        *m = std::make_shared<matrice>();
        (*m)->imatrice(3, 3);
    }
    cElFin->ScanMinMax();
    initGraph();
}

// The spans are measured on the projected corners before any conversion, so
// a model typed in metres fits as well as one in millimetres; a span of
// exactly 0 (or one that is not finite) counts as 10.
void cGraphique2D::initGraph()
{
    const ElemFin& m = *cElFin;
    dXEcran = Width() - dXEg - dXEd - 20;
    dYEcran = Height() - dYEh - dYEb - 20;
    XEcran = 0;
    YEcran = 0;
    VUEX = (m.Xmaxi + m.Xmini) / 2;
    VUEY = (m.Ymaxi + m.Ymini) / 2;
    if (!std::isfinite(VUEX))
        VUEX = 0.0;
    if (!std::isfinite(VUEY))
        VUEY = 0.0;
    MakeProj(VUEX, VUEY, 1);
    const ScreenPoint low = Screen(m.Xmini, m.Ymini), high = Screen(m.Xmaxi, m.Ymaxi);
    auto span = [](double a, double b) {
        const double d = std::fabs(std::max(a, b) - std::min(a, b));
        return d == 0.0 || !std::isfinite(d) ? 10.0 : d;
    };
    const double dx = span(low.x, high.x), dy = span(low.y, high.y);
    echX = dXEcran / dx;
    echY = dYEcran / dy;
    if (echY < echX)
        echX = echY;
    MakeProj(VUEX * echX, VUEY * echX, echX);
    XEcran = ToInt32(dXEg + dXEcran / 2.0);
    YEcran = ToInt32(dYEh + dYEcran / 2.0);
}
