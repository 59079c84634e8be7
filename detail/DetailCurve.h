#pragma once
// The curve of an element detail window: eleven points along one truss bar
// or beam, point 0 at its first node and point 10 at its second, the
// abscissa range lg, and the texts the cursor prints around its two values.
//
// Deflection (CalculDef in 2-D, CalculDefY and CalculDefZ in 3-D), in the
// element's local axes, as computed (not amplified):
//   bar:          Y_i = d1 + i (d2 - d1) / 10, a straight line;
//   single beam:  Y_i = v(i L / 10), v the cubic with v(0) = d1, v'(0) = s1,
//                 v(L) = d2, v'(L) = s2;
//   split beam:   Y_i = d1 of sub-element i, Y_10 = d2 of the last one.
// A bar and a single beam put point 0 at 0 and point i at i (L + u2 - u1) / 10,
// along the stretched element from its displaced first end; a split beam
// puts each point at the sum of the sub-element lengths before it.
// The slope of v (local x-y plane) is the rotation about local z; the slope
// of w (local x-z plane) is minus the rotation about local y.
//
// Von Mises (CalculCont): a bar's one value at every tenth; a single beam
// at its stations i/10; a split beam at the first node of each sub-element
// and the second node of the last.
//
// An element the last calculation did not compute gets no points
// (bPoints false) and the model is not asked; the texts are set in every case.
#include "core/ElemFin.h"
#include "detail/ElementKind.h"

#include <array>
#include <string>

namespace detail {

struct Curve {
    std::array<double, 11> CourbeX{};
    std::array<double, 11> CourbeY{};
    double lg = 0.0;
    std::string NomX, UniteX, NomY, UniteY;
    bool bPoints = false; // the points are the shown element's results
};

// The slots of the DpltElem array one deflection reads.
struct DeflectionSlots {
    WindowKind kind;
    Int32 u1, u2;          // axial displacements
    Int32 d1, d2;          // deflections
    Int32 s1, s2;          // rotations giving the end slopes
    double slopeSign;      // slope = slopeSign x rotation
    Int32 length;
    const char* name;      // the label of the deflection
};

// 2-D: (u, v, rotation) per end; 3-D: (u, v, w, turns about x, y, z) per end.
inline constexpr DeflectionSlots kDeflection2D{k2D, 0, 3, 1, 4, 2, 5, 1.0, EndSlot::Length2D, "dv="};
inline constexpr DeflectionSlots kDeflectionY{k3D, 0, 6, 1, 7, 5, 11, 1.0, EndSlot::Length3D, "dv="};
inline constexpr DeflectionSlots kDeflectionZ{k3D, 0, 6, 2, 8, 4, 10, -1.0, EndSlot::Length3D, "dw="};

void CalculDeflection(ElemFin& m, Int32 userElem, const DeflectionSlots& s, Curve& c);

inline void CalculDef(ElemFin& m, Int32 n, Curve& c) { CalculDeflection(m, n, kDeflection2D, c); }
inline void CalculDefY(ElemFin& m, Int32 n, Curve& c) { CalculDeflection(m, n, kDeflectionY, c); }
inline void CalculDefZ(ElemFin& m, Int32 n, Curve& c) { CalculDeflection(m, n, kDeflectionZ, c); }

void CalculCont(ElemFin& m, Int32 userElem, const WindowKind& k, Curve& c);

} // namespace detail
