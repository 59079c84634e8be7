/*
 * Computes the sampled deformed shape of one 3-D beam. DeformedBeam displaces both ends and turns
 * the undisplaced chord by each end's rotations through TurnedChord. It then fits one cubic per
 * model axis and evaluates it at eleven stations. Product is the plain 4 x 4 matrix product
 * TurnedChord uses, and no state is kept between calls.
 */
#include "graph3d/BeamCurve3D.h"

#include <cmath>

namespace view3d {

namespace {

using Mat4 = std::array<std::array<double, 4>, 4>;

Mat4 Product(const Mat4& A, const Mat4& B)
{
    // C starts zeroed and every cell is then overwritten with the full sum over k.
    Mat4 C{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += A[i][k] * B[k][j];
            C[i][j] = s;
        }
    return C;
}

} // namespace

Point3 TurnedChord(const Point3& V, double rx, double ry, double rz)
{
    const double cx = std::cos(rx), sx = std::sin(rx);
    const double cy = std::cos(ry), sy = std::sin(ry);
    const double cz = std::cos(rz), sz = std::sin(rz);
    const Mat4 X{{{1, 0, 0, 0}, {0, cx, -sx, 0}, {0, sx, cx, 0}, {0, 0, 0, 1}}};
    const Mat4 Y{{{cy, 0, sy, 0}, {0, 1, 0, 0}, {-sy, 0, cy, 0}, {0, 0, 0, 1}}};
    const Mat4 Z{{{cz, -sz, 0, 0}, {sz, cz, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // R = X Y Z, so on a column the Z turn acts first and the X turn last; for turns about two
    // axes a different order gives a different end slope.
    const Mat4 R = Product(Product(X, Y), Z);
    const double v[4] = {V[0], V[1], V[2], 1.0};
    double W[4];
    for (int i = 0; i < 4; ++i) {
        double s = 0.0;
        for (int k = 0; k < 4; ++k)
            s += R[i][k] * v[k];
        W[i] = s;
    }
    // Every factor's last row is (0, 0, 0, 1) and v[3] is 1, so W[3] is 1 and this division leaves
    // the turned chord as it is.
    return {W[0] / W[3], W[1] / W[3], W[2] / W[3]};
}

BeamSamples DeformedBeam(const BeamEnd& a, const BeamEnd& b)
{
    const Point3 PA{a.X + a.d[0], a.Y + a.d[1], a.Z + a.d[2]};
    const Point3 PB{b.X + b.d[0], b.Y + b.d[1], b.Z + b.d[2]};
    const double L = std::sqrt((PB[0] - PA[0]) * (PB[0] - PA[0]) + (PB[1] - PA[1]) * (PB[1] - PA[1]) +
                               (PB[2] - PA[2]) * (PB[2] - PA[2]));
    const Point3 V{b.X - a.X, b.Y - a.Y, b.Z - a.Z};
    Point3 tA = TurnedChord(V, a.d[3], a.d[4], a.d[5]);
    Point3 tB = TurnedChord(V, b.d[3], b.d[4], b.d[5]);

    double c[3][4];
    // A zero length stops the loop before any division by L, and c is then never read.
    bool finite = L > 0.0;
    for (int k = 0; k < 3 && finite; ++k) {
        tA[k] /= L;
        tB[k] /= L;
        c[k][0] = PA[k];
        c[k][1] = tA[k];
        // Example: PA = 0, PB = (2, 0, 0), no turns, so tA = tB = (1, 0, 0) and L = 2. Then c2 =
        // (6 - 0 - 4 - 2) / 4 = 0 and c3 = (1 - 1 - 0) / 12 = 0, which is the straight line along
        // X.
        c[k][2] = (3 * PB[k] - 3 * PA[k] - 2 * tA[k] * L - tB[k] * L) / (L * L);
        c[k][3] = (tB[k] - tA[k] - 2 * c[k][2] * L) / (3 * L * L);
        for (double v : c[k])
            finite = finite && std::isfinite(v);
    }

    BeamSamples out;
    if (!finite) {
        out.fill(PA);
        return out;
    }
    double s = 0.0;
    for (int i = 0; i <= 10; ++i) {
        for (int k = 0; k < 3; ++k)
            out[i][k] = c[k][3] * s * s * s + c[k][2] * s * s + c[k][1] * s + c[k][0];
        // s grows by repeated addition of L / 10, so the last station equals L only up to
        // rounding.
        s += L / 10.0;
    }
    return out;
}

} // namespace view3d
