#pragma once
// Lines and shapes cut to the canvas before they become pixels. A point far
// outside the canvas is held within +-2^28 one coordinate at a time
// (Pixel.h), which would turn a line between two such points (a beam seen
// from very close runs from the corner at 45 degrees); the part of a segment
// or polygon that lies within the canvas and a margin around it is the same
// whatever lies beyond, and its points convert to pixels as they are.
#include "graph/Pixel.h"

#include <cmath>
#include <vector>

// A point of the screen before its conversion to pixels.
struct ScreenPoint {
    double x = 0.0, y = 0.0;
};

inline bool Drawable(const ScreenPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline Pixel PixelAt(const ScreenPoint& p) { return PixelAt(p.x, p.y); }

struct ClipRect {
    double left, top, right, bottom;
    bool Contains(const ScreenPoint& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// The canvas of that size grown by a margin on every side, so that the cut
// ends of a wide pen and the edges a cut polygon gains along the border
// stay out of sight.
constexpr double kClipMargin = 100.0;
inline ClipRect CanvasClip(Int32 width, Int32 height)
{
    return {-kClipMargin, -kClipMargin, width + kClipMargin, height + kClipMargin};
}

// The part of the segment a-b within r (Liang-Barsky): a and b are moved to
// its ends, and are left as they are when the segment lies wholly within r.
// False when no part of it lies within r. The ends must be drawable.
bool ClipSegment(ScreenPoint& a, ScreenPoint& b, const ClipRect& r);

// The polygon cut to r (Sutherland-Hodgman), in place, its corners in
// order: untouched when it lies wholly within r, empty when nothing of it
// does. The corners must be drawable; `work` is a buffer of the caller's.
void ClipPolygon(std::vector<ScreenPoint>& polygon, const ClipRect& r, std::vector<ScreenPoint>& work);
