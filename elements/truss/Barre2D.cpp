#include "elements/truss/Barre2D.h"

#include "core/Codes.h"
#include "elements/LineGeometry.h"

// Rows follow the user tables, so nodes and bars added since the last
// calculation show up (with zeros).
Barre2D::Barre2D()
    : BarModel({.typeCode = TypeCode::Truss2D,
                .title = "Bars 2D",
                .ndim = 2,
                .slotsPerNode = EndSlot::End2_2D,
                .example = {.nodes = {{0, 0}, {400, 200}, {0, 400}},
                            .elements = {{1, 2}, {2, 3}, {3, 1}},
                            .loads = {{2, 0, -1000}},
                            .supports = {{1, 1, 0}, {3, 1, 1}}},
                .resultsFollowUserTables = true,
                .stressWidth = 120})
{
}

// The plane axes of LineGeometry.h; a node has no third dof.
void Barre2D::ConstB(double s, double c)
{
    double R[3][3];
    PlaneAxes(s, c, 0.0, R);
    BlockRotation(R, 2);
}

// s = dy / L, c = dx / L; 0 for a bar without length.
double Barre2D::Rotation(Int32 e)
{
    const Segment g = SegmentOf(*cCORG, ToInt32(cCONEC->Get(e, 1)), ToInt32(cCONEC->Get(e, 2)), 2);
    double s = 0.0, c = 0.0;
    if (IsBarLength(g.L)) {
        s = g.d[1] / g.L;
        c = g.d[0] / g.L;
    }
    ConstB(s, c);
    return g.L;
}
