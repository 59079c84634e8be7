#include "elements/truss/Barre3D.h"

#include "core/Codes.h"
#include "elements/LineGeometry.h"

// The tables keep the nodes and bars of the last calculation.
Barre3D::Barre3D()
    : BarModel({.typeCode = TypeCode::Truss3D,
                .title = "Bars 3D",
                .ndim = 3,
                .slotsPerNode = EndSlot::End2_3D,
                .example = {.nodes = {{0, 400, 200}, {0, 400, -200}, {400, 200, 0}, {0, 0, 0}},
                            .elements = {{1, 3}, {2, 3}, {4, 3}},
                            .loads = {{3, 0, -1000, 0}},
                            .supports = {{1, 1, 1, 1}, {2, 1, 1, 1}, {4, 1, 1, 1}}},
                .resultsFollowUserTables = false,
                .stressWidth = 130})
{
}

// The space axes of LineGeometry.h with sb = a, cb = b, sa = -c, ca = d:
// x' = (b d, a, -c b), y' = (-a d, b, c a), z' = (c, 0, d).
void Barre3D::ConstB(double a, double b, double c, double d)
{
    double R[3][3];
    SpaceAxes(a, b, -c, d, R);
    BlockRotation(R, 3);
}

// a = dy / L, b = Lxz / L, c = (z1 - z2) / Lxz, d = dx / Lxz with Lxz the
// length of the bar's plan. A vertical bar has no horizontal direction: its
// transverse axes stay zero, and only its axial row enters the stiffness.
double Barre3D::Rotation(Int32 e)
{
    const Segment g = SegmentOf(*cCORG, ToInt32(cCONEC->Get(e, 1)), ToInt32(cCONEC->Get(e, 2)), 3);
    const double dx = g.d[0], dy = g.d[1];
    const double Lxz = g.Plan();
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
