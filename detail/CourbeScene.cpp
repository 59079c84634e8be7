#include "detail/CourbeScene.h"

#include "core/Module1.h"

#include <algorithm>
#include <cmath>

namespace detail {

namespace {

constexpr Int32 kMargin = 80;      // each end of the axis
constexpr Int32 kNodeSize = 12;    // end-node discs
constexpr double kHeadroom = 30;   // between the largest value and the edge
constexpr Int32 kCursorInset = 20; // cursor line short of top and bottom
constexpr Int32 kLabelWrap = 200;  // wrap width the label heights are measured at
constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kBlack = RGB(0, 0, 0);

// A label centred on xc, its baseline one text height (measured at the
// wrap width) below `top`, drawn without wrapping. Near an end of the axis
// it moves in so as to stay inside the canvas.
void CentredLabel(Graphics& g, const std::string& s, Int32 xc, Int32 top)
{
    const Int32 w = ToInt32(g.StringWidth(s));
    const Int32 y = top + g.TextHeight(s, kLabelWrap);
    g.DrawString(s, std::max(std::min(ToInt32(xc - w / 2.0), g.Width() - w), 0), y);
}

} // namespace

void DessinFond(Graphics& g)
{
    const Int32 W = g.Width(), H = g.Height();
    g.PenHeight(3);
    const Int32 ya = ToInt32(H / 2.0);
    g.DrawLine(kMargin, ya, W - kMargin, ya);
    const Int32 yo = ToInt32(H / 2.0 - kNodeSize / 2);
    g.FillOval(kMargin - kNodeSize / 2, yo, kNodeSize, kNodeSize);
    g.FillOval(W - kMargin - kNodeSize / 2, yo, kNodeSize, kNodeSize);
}

void DessinDef(Graphics& g, const std::array<double, 11>& X, const std::array<double, 11>& Y, double lg)
{
    if (lg == 0.0 || !std::isfinite(lg))
        return;
    for (std::size_t i = 0; i <= 10; ++i)
        if (!std::isfinite(X[i]) || !std::isfinite(Y[i]))
            return;
    const double W = g.Width(), H = g.Height();
    g.ForeColor(kRed);
    double m = 0.0;
    for (const double y : Y)
        if (std::abs(y) > m)
            m = std::abs(y);
    const double k = m != 0.0 ? (H / 2 - kHeadroom) / m : 1.0;
    auto px = [&](std::size_t i) { return ToInt32(kMargin + X[i] * (W - 2 * kMargin) / lg); };
    auto py = [&](std::size_t i) { return ToInt32(H / 2 - Y[i] * k); };
    for (std::size_t i = 1; i <= 10; ++i)
        g.DrawLine(px(i - 1), py(i - 1), px(i), py(i));
    g.ForeColor(kBlack);
}

void DessinIndex(Graphics& g, Int32 i, double x, double y, const std::string& nomX, const std::string& uniteX,
                 const std::string& nomY, const std::string& uniteY)
{
    const Int32 H = g.Height();
    g.ForeColor(kRed);
    const Int32 xc = ToInt32((g.Width() - 2.0 * kMargin) / 100 * i + kMargin);
    g.DrawLine(xc, kCursorInset, xc, H - kCursorInset);
    if (std::isfinite(x))
        CentredLabel(g, nomX + Module1::FormatNum(x) + uniteX, xc, 2);
    if (std::isfinite(y))
        CentredLabel(g, nomY + Module1::FormatNum(y) + uniteY, xc, H - kCursorInset);
    g.ForeColor(kBlack);
}

CurvePoint PointAt(const Curve& c, Int32 i)
{
    const double t = 10.0 * std::clamp(i, 0, 100) / 100;
    const double f = std::floor(t), ce = std::ceil(t);
    const auto fi = static_cast<std::size_t>(f), ci = static_cast<std::size_t>(ce);
    if (f == ce)
        return {c.CourbeX[fi], c.CourbeY[fi]};
    auto lerp = [&](const std::array<double, 11>& v) { return (v[fi] - v[ci]) / (f - ce) * (t - f) + v[fi]; };
    return {lerp(c.CourbeX), lerp(c.CourbeY)};
}

void DessinRepere(Graphics& g, const Curve& c, Int32 i)
{
    if (!c.bPoints)
        return;
    const CurvePoint p = PointAt(c, i);
    DessinIndex(g, i, p.x, p.y, c.NomX, c.UniteX, c.NomY, c.UniteY);
}

void PaintCurve(Graphics& g, const Curve& c, Int32 slider)
{
    DessinFond(g);
    if (c.bPoints)
        DessinDef(g, c.CourbeX, c.CourbeY, c.lg);
    DessinRepere(g, c, slider);
}

} // namespace detail
