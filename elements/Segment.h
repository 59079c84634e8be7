#pragma once
// A straight element between two nodes, as the bars and the beams see it:
// the end coordinates x1 and x2, the difference d = x2 - x1 and the length
// L = |d| = sqrt(d1² + d2² (+ d3²)), in `ndim` (2 or 3) dimensions. The
// entries past ndim stay 0.0.
#include "core/cArray.h"

struct Segment {
    double x1[3] = {}, x2[3] = {};
    double d[3] = {};
    double L = 0.0;
};

// Nodes n1 and n2 of a node table (coordinates in columns 1..ndim).
Segment SegmentOf(cArray& nodes, Int32 n1, Int32 n2, Int32 ndim);
