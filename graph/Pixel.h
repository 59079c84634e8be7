#pragma once
// The one rule by which a Double becomes a pixel of the graph views.
//
// - Every pixel coordinate goes through ToInt32 (round to nearest, saturating).
// - Before that it is held within +-2^28: far outside any screen, yet the Int32
//   sums of a few corner pixels and the offsets of a glyph cannot overflow,
//   whatever the zoom.
// - A point with a coordinate that is not finite is not drawable: whatever
//   needs it (a stroke, a label) is left out rather than landing on pixel 0.
#include "core/Types.h"

#include <algorithm>
#include <cmath>

constexpr double kPixelLimit = 268435456.0; // 2^28

inline Int32 PixelOf(double v) { return ToInt32(std::clamp(v, -kPixelLimit, kPixelLimit)); }

struct Pixel {
    Int32 x = 0, y = 0;
    bool drawable = false;
};

inline Pixel PixelAt(double x, double y) { return {PixelOf(x), PixelOf(y), std::isfinite(x) && std::isfinite(y)}; }
