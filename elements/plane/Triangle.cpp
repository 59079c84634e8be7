/*
 * Holds the constant-strain triangle's arithmetic on plain arrays: corner coordinates, the
 * strain-displacement matrix B, the product D·B, the element stiffness, and copies of cB and cD.
 * PlaneModel's results use Corners, StrainDisplacement and Product to recompute stresses without
 * touching cB or cD.
 */
#include "elements/plane/Triangle.h"

#include <algorithm>
#include <cmath>

namespace triangle {

void Corners(const cArray& conec, const cArray& corg, Int32 e, double c[6])
{
    // Connectivity columns 1 to 3 give the corner node numbers; each node's row in corg gives x in
    // column 1 and y in column 2.
    for (Int32 k = 1; k <= 3; ++k) {
        const Int32 n = ToInt32(conec.Get(e, k));
        c[2 * (k - 1)] = corg.Get(n, 1);
        c[2 * (k - 1) + 1] = corg.Get(n, 2);
    }
}

void StrainDisplacement(const double c[6], double B[3][kOrder])
{
    const double x1 = c[0], y1 = c[1], x2 = c[2], y2 = c[3], x3 = c[4], y3 = c[5];
    const double det = PlaneModel::Det(x1, y1, x2, y2, x3, y3);
    const double b[3][kOrder] = {{y2 - y3, 0.0, y3 - y1, 0.0, y1 - y2, 0.0},
                                 {0.0, x3 - x2, 0.0, x1 - x3, 0.0, x2 - x1},
                                 {x3 - x2, y2 - y3, x1 - x3, y3 - y1, x2 - x1, y1 - y2}};
    // Degenerate is tested before dividing, so a zero det never yields an infinite factor and B
    // stays all zero.
    const double k = PlaneModel::Degenerate(det) ? 0.0 : 1.0 / det;
    for (Int32 i = 0; i < 3; ++i)
        for (Int32 j = 0; j < kOrder; ++j)
            B[i][j] = PlaneModel::Degenerate(det) ? 0.0 : k * b[i][j];
}

void Product(const double D[3][3], const double B[3][kOrder], double W[3][kOrder])
{
    for (Int32 j = 0; j < kOrder; ++j)
        for (Int32 i = 0; i < 3; ++i) {
            double s = 0.0;
            for (Int32 m = 0; m < 3; ++m)
                s += D[i][m] * B[m][j];
            W[i][j] = s;
        }
}

void Stiffness(const double B[3][kOrder], const double D[3][3], double det, double t, double k[kOrder * kOrder])
{
    if (PlaneModel::Degenerate(det)) {
        std::fill(k, k + kOrder * kOrder, 0.0);
        return;
    }
    double W[3][kOrder];
    Product(D, B, W);
    // For det = −4 and t = 0.5, the factor is 4 · 0.5 / 2 = 1.
    const double area = std::fabs(det) * t / 2.0;
    for (Int32 j = 0; j < kOrder; ++j)
        for (Int32 i = 0; i < kOrder; ++i) {
            double s = 0.0;
            for (Int32 m = 0; m < 3; ++m)
                s += B[m][i] * W[m][j];
            // Stored by rows: row i, column j at i · 6 + j.
            k[i * kOrder + j] = area * s;
        }
}

void Read(const matrice& cB, double B[3][kOrder])
{
    for (Int32 i = 0; i < 3; ++i)
        for (Int32 j = 0; j < kOrder; ++j)
            B[i][j] = cB.At(i + 1, j + 1);
}

void Read(const matrice& cD, double D[3][3])
{
    for (Int32 i = 0; i < 3; ++i)
        for (Int32 j = 0; j < 3; ++j)
            D[i][j] = cD.At(i + 1, j + 1);
}

} // namespace triangle
