/*
 * Builds a Segment from rows n1 and n2 of a node table, reading at most three coordinate columns,
 * and computes its length.
 */
#include "elements/Segment.h"

#include <cmath>

Segment SegmentOf(cArray& nodes, Int32 n1, Int32 n2, Int32 ndim)
{
    Segment s;
    double L2 = 0.0;
    for (Int32 i = 0; i < ndim && i < 3; ++i) {
        s.x1[i] = nodes.Get(n1, i + 1);
        s.x2[i] = nodes.Get(n2, i + 1);
        s.d[i] = s.x2[i] - s.x1[i];
        L2 += s.d[i] * s.d[i];
    }
    s.L = std::sqrt(L2);
    return s;
}
