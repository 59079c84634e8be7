#include "elements/truss/Barre3D.h"

#include "elements/Segment.h"

#include <cmath>

// The tables keep the nodes and bars of the last calculation.
Barre3D::Barre3D()
    : BarModel({13,
                  "Bars 3D",
                  3,
                  6,
                  {{{0, 400, 200}, {0, 400, -200}, {400, 200, 0}, {0, 0, 0}},
                   {{1, 3}, {2, 3}, {4, 3}},
                   {{3, 0, -1000, 0}},
                   {{1, 1, 1, 1}, {2, 1, 1, 1}, {4, 1, 1, 1}}},
                  false,
                  130})
{
}

// Local axes x' = (b d, a, -c b) along the bar, y' = (-a d, b, c a) in the
// vertical plane through it, z' = (c, 0, d) horizontal.
void Barre3D::ConstB(double a, double b, double c, double d)
{
    const double R[3][3] = {
        {b * d, a, -c * b},
        {-a * d, b, c * a},
        {c, 0.0, d},
    };
    BlockRotation(R, 3);
}

// a = dy / L, b = Lxz / L, c = (z1 - z2) / Lxz, d = dx / Lxz with Lxz the
// length of the bar's plan. A vertical bar has no horizontal direction: its
// transverse axes stay zero, and only its axial row enters the stiffness.
double Barre3D::Rotation(Int32 e)
{
    const Segment g = SegmentOf(*cCORG, ToInt32(cCONEC->Get(e, 1)), ToInt32(cCONEC->Get(e, 2)), 3);
    const double dx = g.d[0], dy = g.d[1], dz = g.d[2];
    const double Lxz = std::sqrt(dx * dx + dz * dz);
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
    if (IsBarLength(g.L)) {
        a = dy / g.L;
        b = Lxz / g.L;
        if (Lxz != 0.0) {
            c = (g.x1[2] - g.x2[2]) / Lxz;
            d = dx / Lxz;
        }
    }
    ConstB(a, b, c, d);
    return g.L;
}
