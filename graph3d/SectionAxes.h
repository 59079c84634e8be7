#pragma once
// Local axes of a 3-D beam, as the frame model defines them (local z
// horizontal, local y upwards, no roll), in the 4 x 4 matrix the section
// glyph reads:
//
//   rotG = A B,  A = turn about global Y (sa, ca), B = turn about global Z (sb, cb)
//   sb = -dY / L, cb = Lxz / L,  sa = -dZ / Lxz, ca = dX / Lxz
//
// with Lxz = sqrt(dX^2 + dZ^2) the length seen from above and L the length;
// a zero length gives sb = 0, cb = 1 and a zero Lxz sa = 0, ca = 1. Columns 1,
// 2, 3 are then local x = (dX, dY, dZ) / L, local y = (-dX dY, Lxz^2, -dZ dY)
// / (L Lxz) and local z = (-dZ, 0, dX) / Lxz; row and column 4 are zero.
#include "core/matrice.h"

namespace view3d {

void LocalAxes(matrice& rotG, double X1, double Y1, double Z1, double X2, double Y2, double Z2);

} // namespace view3d
