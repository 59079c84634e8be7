#include "elements/truss/Barre2D.h"

#include "elements/Segment.h"

// Rows follow the user tables, so nodes and bars added since the last
// calculation show up (with zeros).
Barre2D::Barre2D()
    : BarModel({12,
                  "Bars 2D",
                  2,
                  3,
                  {{{0, 0}, {400, 200}, {0, 400}},
                   {{1, 2}, {2, 3}, {3, 1}},
                   {{2, 0, -1000}},
                   {{1, 1, 0}, {3, 1, 1}}},
                  true,
                  120})
{
}

// Local axes: x' = (c, s) along the bar, y' = (-s, c) a quarter turn on.
void Barre2D::ConstB(double s, double c)
{
    const double R[3][3] = {{c, s, 0.0}, {-s, c, 0.0}, {0.0, 0.0, 0.0}};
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
