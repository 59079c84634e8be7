#pragma once
// Drawing of the curve canvas on a Graphics of W x H pixels (y downwards):
// the element as an axis from x = 80 to x = W - 80 at mid-height with a disc
// of radius 6 at each end; the curve scaled so that its largest |Y| stands
// 30 pixels from the top or bottom edge (positive values above the axis) and
// its abscissae 0 .. lg fill the axis; a red cursor line at the slider value
// i (0..100), placed at i/100 of the axis, from y = 20 to y = H - 20, with the
// abscissa printed centred above it and the value below it, each moved in
// when it would stand past an edge of the canvas.
#include "detail/DetailCurve.h"
#include "platform/Graphics.h"

#include <array>
#include <string>

namespace detail {

// The axis and the end nodes, in the current colour; the pen height 3 set
// here stays for the rest of the paint.
void DessinFond(Graphics& g);

// The curve in red, then black again. A zero lg or a value that is not
// finite draws nothing.
void DessinDef(Graphics& g, const std::array<double, 11>& X, const std::array<double, 11>& Y, double lg);

// The cursor line at slider value i and the labels nomX + x + uniteX above
// and nomY + y + uniteY below (numbers by Module1::FormatNum) in red, then
// black again. A value that is not finite gets no label.
void DessinIndex(Graphics& g, Int32 i, double x, double y, const std::string& nomX, const std::string& uniteX,
                 const std::string& nomY, const std::string& uniteY);

// The curve read at slider value i: curve parameter t = i/10, linear
// between the points floor(t) and ceil(t).
struct CurvePoint {
    double x = 0.0, y = 0.0;
};
CurvePoint PointAt(const Curve& c, Int32 i);

// The cursor of a detail window: DessinIndex at the point of slider value i;
// nothing for a curve without points.
void DessinRepere(Graphics& g, const Curve& c, Int32 i);

// The paint sequence: axis, curve (when it has points), cursor.
void PaintCurve(Graphics& g, const Curve& c, Int32 slider);

} // namespace detail
