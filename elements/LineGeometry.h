#pragma once
// The geometry of a straight two-node element, bar or beam.
//
// Segment: the end coordinates x1 and x2, the difference d = x2 - x1 and the
// length L = |d| = sqrt(d1² + d2² (+ d3²)), in 2 or 3 dimensions (the entries
// past them stay 0.0).
//
// Local axes: x' runs along the element from node 1 to node 2.
//   Plane: x' = (c, s), y' = (-s, c), a quarter turn on from x'.
//   Space (Y vertical): with sb, cb the sine and cosine of the slope above
//   the horizontal XZ plane and sa, ca those of the plan angle from X,
//   x' = (cb ca, sb, cb sa), y' = (-sb ca, cb, -sb sa) in the vertical
//   plane through the element, z' = (-sa, 0, ca) horizontal.
// The rows of R are the local axes in global components, so that R maps
// global components to local ones.
#include "core/cArray.h"

struct Segment {
    double x1[3] = {}, x2[3] = {};
    double d[3] = {};
    double L = 0.0;

    // Length of the plan (the projection on the horizontal XZ plane),
    // sqrt(dx² + dz²); 0 for a vertical segment.
    double Plan() const;
};

Segment SegmentBetween(const double* x1, const double* x2, Int32 ndim);
// Nodes n1 and n2 of a node table (coordinates in columns 1..ndim).
Segment SegmentOf(const cArray& nodes, Int32 n1, Int32 n2, Int32 ndim);

// R := the plane rotation above; R[2][2] := rz, what the third dof of a node
// (the beams' rotation about z) becomes.
void PlaneAxes(double s, double c, double rz, double R[3][3]);
// R := the space rotation above.
void SpaceAxes(double sb, double cb, double sa, double ca, double R[3][3]);
