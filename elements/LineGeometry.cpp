/*
 * Builds the geometry of a straight two-node element from coordinates or from a node table, and
 * fills the plane and space rotation matrices whose rows are the local axes.
 */
#include "elements/LineGeometry.h"

#include <cmath>

// Uses only dx and dz; for a 2-D segment d[2] stays 0, so Plan is |dx|.
double Segment::Plan() const { return std::sqrt(d[0] * d[0] + d[2] * d[2]); }

Segment SegmentBetween(const double* x1, const double* x2, Int32 ndim)
{
    Segment s;
    double L2 = 0.0;
    for (Int32 i = 0; i < ndim && i < 3; ++i) {
        s.x1[i] = x1[i];
        s.x2[i] = x2[i];
        s.d[i] = x2[i] - x1[i];
        L2 += s.d[i] * s.d[i];
    }
    s.L = std::sqrt(L2);
    return s;
}

Segment SegmentOf(const cArray& nodes, Int32 n1, Int32 n2, Int32 ndim)
{
    double x1[3] = {}, x2[3] = {};
    for (Int32 i = 0; i < ndim && i < 3; ++i) {
        x1[i] = nodes.Get(n1, i + 1);
        x2[i] = nodes.Get(n2, i + 1);
    }
    return SegmentBetween(x1, x2, ndim);
}

void PlaneAxes(double s, double c, double rz, double R[3][3])
{
    const double A[3][3] = {{c, s, 0.0}, {-s, c, 0.0}, {0.0, 0.0, rz}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            R[i][j] = A[i][j];
}

void SpaceAxes(double sb, double cb, double sa, double ca, double R[3][3])
{
    // For example, sb 0, cb 1, sa 0, ca 1 (a horizontal element along X) gives the identity
    // matrix.
    const double A[3][3] = {
        {cb * ca, sb, cb * sa},
        {-sb * ca, cb, -sb * sa},
        {-sa, 0.0, ca},
    };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            R[i][j] = A[i][j];
}
