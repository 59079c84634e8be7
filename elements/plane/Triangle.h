#pragma once
// The constant-strain triangle's own arithmetic, apart from the model's
// matrices: each product summed as matrice::Multiplication sums it (each
// cell from 0.0 in the order of the inner index), so that the results are
// those computed through cB, cD and cVKE to the bit.
#include "elements/plane/PlaneModel.h"

namespace triangle {

constexpr Int32 kOrder = 6;  // unknowns of a triangle

// D of an isotropic law, (sx, sy, txy) from (ex, ey, gxy).
struct Elasticity {
    double d[3][3];
    explicit Elasticity(const PlaneModel::Law& law)
        : d{{law.d11, law.d12, 0.0}, {law.d12, law.d11, 0.0}, {0.0, 0.0, law.d33}}
    {
    }
};

// Corners x1, y1, x2, y2, x3, y3 of element e of a connectivity and node
// table pair.
void Corners(const cArray& conec, const cArray& corg, Int32 e, double c[6]);
// B of the triangle of corners c: each cell, zeros included, scaled by
// 1 / det as MultipliK scales it; all zero for a triangle without area.
void StrainDisplacement(const double c[6], double B[3][kOrder]);
// W := D B.
void Product(const double D[3][3], const double B[3][kOrder], double W[3][kOrder]);
// The stiffness (|det| t / 2) Bt D B by rows of a triangle of twice the
// signed area det, scaled as MultipliK scales; zero without area. The
// absolute area: a triangle numbered clockwise (let through with the checks
// off) never brings a negative stiffness.
void Stiffness(const double B[3][kOrder], const double D[3][3], double det, double t, double k[kOrder * kOrder]);
// B and D of the model's matrices.
void Read(const matrice& cB, double B[3][kOrder]);
void Read(const matrice& cD, double D[3][3]);

} // namespace triangle
