#pragma once
// The deformed shape of a 3-D beam element: along each model axis the cubic
// in s (0 to L, the displaced chord's length) through the displaced ends with
// the end slopes
//
//   t = R V / L,  R = RotX(rx) RotY(ry) RotZ(rz),  V = the undisplaced chord
//
// (the chord turned first about Z, then Y, then X by the amplified end
// rotations), sampled at eleven points s = 0, L/10, ... accumulated as sums.
//   c0 = PA, c1 = tA, c2 = (3 PB - 3 PA - 2 tA L - tB L) / L^2,
//   c3 = (tB - tA - 2 c2 L) / (3 L^2).
// A displaced chord of length 0, or coefficients that are not finite, give
// the constant curve at the first displaced end.
#include <array>

namespace view3d {

struct BeamEnd {
    double X = 0, Y = 0, Z = 0; // the undisplaced node
    double d[6] = {};           // amplified u, v, w, rx, ry, rz
};

using Point3 = std::array<double, 3>;
using BeamSamples = std::array<Point3, 11>;

BeamSamples DeformedBeam(const BeamEnd& a, const BeamEnd& b);

// The chord V turned by R = RotX(rx) RotY(ry) RotZ(rz), as the product forms it.
Point3 TurnedChord(const Point3& V, double rx, double ry, double rz);

} // namespace view3d
