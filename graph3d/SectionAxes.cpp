/*
 * Fills rotG with the local axes of the beam from (X1, Y1, Z1) to (X2, Y2, Z2) as the product A B.
 * Each cell is written through Put with 1-based indices.
 */
#include "graph3d/SectionAxes.h"

#include <cmath>

namespace view3d {

void LocalAxes(matrice& rotG, double X1, double Y1, double Z1, double X2, double Y2, double Z2)
{
    const double dX = X2 - X1, dY = Y2 - Y1, dZ = Z2 - Z1;
    const double Lxz = std::sqrt(dX * dX + dZ * dZ);
    const double L = std::sqrt(dX * dX + dY * dY + dZ * dZ);
    double sb = 0, cb = 1, sa = 0, ca = 1;
    if (L != 0) {
        sb = -dY / L;
        cb = Lxz / L;
    }
    // A vertical beam (dX = dZ = 0) keeps sa = 0 and ca = 1, so A is the identity and local z is
    // global Z.
    if (Lxz != 0) {
        sa = -dZ / Lxz;
        ca = dX / Lxz;
    }
    const double A[4][4] = {{ca, 0, sa, 0}, {0, 1, 0, 0}, {-sa, 0, ca, 0}, {0, 0, 0, 0}};
    const double B[4][4] = {{cb, sb, 0, 0}, {-sb, cb, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}};
    for (Int32 i = 0; i < 4; ++i)
        for (Int32 j = 0; j < 4; ++j) {
            double s = 0.0;
            for (Int32 k = 0; k < 4; ++k)
                s += A[i][k] * B[k][j];
            rotG.Put(i + 1, j + 1, s);
        }
}

} // namespace view3d
