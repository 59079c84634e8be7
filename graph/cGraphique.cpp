#include "graph/cGraphique.h"

#include "core/Module1.h"
#include "widgets/ModelChanges.h"

#include <QPalette>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

// The canvas erases to white: on the window's grey the grey undeformed
// layer and the yellow band would be hard to read.
cGraphique::cGraphique(QWidget* parent) : Canvas(parent)
{
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    // Qt would keep the last picture of a changed model until something
    // else forces a paint.
    ModelChanges::Follow(this, [this] { return cElFin.get(); }, [this] { Refresh(); });
}

// Released in the order the view state was declared.
cGraphique::~cGraphique()
{
    cElFin.reset();
    cTrans.reset();
    cRotX.reset();
    cRotZ.reset();
    cRotY.reset();
    cEch.reset();
    cProj.reset();
    cPint.reset();
    cRotG.reset();
}

void cGraphique::DrawScene(Graphics& g)
{
    // The context of this paint is forgotten however the drawing ends (a
    // drawing that runs out of memory throws).
    struct Current {
        Graphics*& g;
        Graphics* const previous;
        ~Current() { g = previous; }
    } current{g_, g_};
    g_ = &g;
    widestDigit_ = -1;
    dotSize_ = 6;
    clip_ = CanvasClip(g.Width(), g.Height());
    if (TypeAff == 1)
        DrawGraphDonnee();
    if (TypeAff == 2)
        DrawGraphResult();
}

void cGraphique::Event_Paint(Graphics& g)
{
    DrawScene(g);
    // A modal box inside a paint would re-enter painting at every expose.
    if (unforeseen_ && !unforeseenShown_) {
        unforeseenShown_ = true;
        QTimer::singleShot(0, this, [] { Module1::MessageErreur("Error unforeseen by the programmer."); });
    }
}

void cGraphique::iGraphique(ElemFinRef, Int32) {}

void cGraphique::DrawPict(Int32) {}

void cGraphique::DrawPoint(Int32 x, Int32 y)
{
    if (HasGraphics())
        G().FillOval(x - dotSize_ / 2, y - dotSize_ / 2, dotSize_, dotSize_);
}

void cGraphique::SizeDots(double shortestEdge)
{
    dotSize_ = static_cast<Int32>(std::clamp(std::floor(shortestEdge / 3), 2.0, 6.0));
}

double cGraphique::ShortestEdge(std::span<const ScreenPoint> corners)
{
    double shortest = std::numeric_limits<double>::infinity(); // squared
    const std::size_t n = corners.size();
    for (std::size_t i = 0; n > 1 && i < (n > 2 ? n : 1); ++i) {
        const ScreenPoint& p = corners[i];
        const ScreenPoint& q = corners[(i + 1) % n];
        const double d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
        // Nodes that coincide make no edge a dot could hide.
        if (Drawable(p) && Drawable(q) && d > 0)
            shortest = std::min(shortest, d);
    }
    return std::sqrt(shortest);
}

void cGraphique::DrawPointGray(Int32 x, Int32 y)
{
    ForeColor(graycolor());
    DrawPoint(x, y);
}

void cGraphique::DrawNum(Int32 x, Int32 y, Int32 n) { DrawLabel(std::to_string(n), x, y); }

void cGraphique::DrawVal(Int32 x, Int32 y, double v) { DrawLabel(Module1::FormatNum(v), x, y); }

void cGraphique::DrawLabel(const std::string& text, Int32 x, Int32 y)
{
    if (!HasGraphics())
        return;
    constexpr double kWrap = 100.0;
    Graphics& g = G();
    // Numbers are labelled by the thousand and measuring text is slow: a
    // number no wider than its count of widest characters is drawn unmeasured
    // when that bound fits.
    const bool digits = text.find_first_not_of("0123456789-") == std::string::npos;
    if (digits && widestDigit_ < 0) {
        widestDigit_ = 0;
        for (const char c : std::string("0123456789-"))
            widestDigit_ = std::max(widestDigit_, g.StringWidth(std::string(1, c)));
    }
    if ((digits && static_cast<double>(text.size()) * widestDigit_ <= kWrap) || g.StringWidth(text) <= kWrap) {
        g.DrawString(text, x, y);
        return;
    }
    const Int32 lineHeight = g.TextHeight();
    Int32 baseline = y;
    std::string line;
    for (char c : text) {
        if (!line.empty() && g.StringWidth(line + c) > kWrap) {
            g.DrawString(line, x, baseline);
            baseline += lineHeight;
            line.clear();
        }
        line += c;
    }
    g.DrawString(line, x, baseline);
}

// The first threshold that is not below v chooses the band; a value that is
// not a number fails the first test and is magenta.
void cGraphique::SelectCouleur(double v)
{
    const ElemFin& m = *cElFin;
    if (!(m.contrainte1 < v))
        ForeColor(magentacolor());
    else if (!(m.contrainte2 < v))
        ForeColor(blueColor());
    else if (!(m.contrainte3 < v))
        ForeColor(GreenColor());
    else if (!(m.contrainte4 < v))
        ForeColor(yellowColor());
    else
        ForeColor(redcolor());
}

void cGraphique::DrawGraphDonnee() {}

void cGraphique::DrawGraphResult() {}

Color cGraphique::redcolor() { return RGB(255, 0, 0); }
Color cGraphique::graycolor() { return RGB(190, 190, 190); }
Color cGraphique::BlackColor() { return RGB(0, 0, 0); }
Color cGraphique::GreenColor() { return RGB(0, 255, 0); }
Color cGraphique::magentacolor() { return RGB(130, 84, 209); }
Color cGraphique::blueColor() { return RGB(22, 33, 204); }
Color cGraphique::yellowColor() { return RGB(255, 234, 22); }

void cGraphique::PenSize(Int32 w, Int32 h)
{
    if (!HasGraphics())
        return;
    G().PenWidth(w);
    G().PenHeight(h);
}

// Samples every 18 degrees from a1 while not past a2; the angle is
// accumulated, so the count of samples is that of the sums, not of (a2-a1)/18.
void cGraphique::DrawArc(Int32 xc, Int32 yc, Int32 r, Int32 a1, Int32 a2)
{
    if (!HasGraphics())
        return;
    const double pi = 3.141592654;
    const double step = 6.283185308 / 20;
    const double end = (a2 / 180.0) * pi;
    bool first = true;
    Int32 px = 0, py = 0;
    for (double t = (a1 / 180.0) * pi; t <= end; t += step) {
        const Int32 x = PixelOf(xc + r * std::cos(t));
        const Int32 y = PixelOf(yc - r * std::sin(t));
        if (!first)
            G().DrawLine(px, py, x, y);
        first = false;
        px = x;
        py = y;
    }
}

void cGraphique::initGraph() {}

void cGraphique::DrawSegment(ScreenPoint a, ScreenPoint b)
{
    if (!HasGraphics() || !ClipSegment(a, b, clip_))
        return;
    const Pixel p = PixelAt(a), q = PixelAt(b);
    G().DrawLine(p.x, p.y, q.x, q.y);
}

void cGraphique::DrawPolyline(std::span<const ScreenPoint> points)
{
    if (!HasGraphics())
        return;
    // Each point becomes a pixel once; a stroke with an end beyond the
    // canvas is cut first.
    Pixel from;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ScreenPoint& p = points[i];
        if (!Drawable(p))
            continue;
        const Pixel to = PixelAt(p);
        if (i > 0 && Drawable(points[i - 1])) {
            if (clip_.Contains(points[i - 1]) && clip_.Contains(p))
                G().DrawLine(from.x, from.y, to.x, to.y);
            else
                DrawSegment(points[i - 1], p);
        }
        from = to;
    }
}

void cGraphique::DrawShape(std::span<const ScreenPoint> corners, bool filled)
{
    if (!HasGraphics())
        return;
    flat_.clear();
    if (corners.size() == 2) {
        ScreenPoint a = corners[0], b = corners[1];
        if (!ClipSegment(a, b, clip_))
            return;
        const Pixel p = PixelAt(a), q = PixelAt(b);
        flat_.insert(flat_.end(), {p.x, p.y, q.x, q.y});
    } else {
        std::span<const ScreenPoint> shape = corners;
        if (!std::all_of(corners.begin(), corners.end(), [this](const ScreenPoint& c) { return clip_.Contains(c); })) {
            cut_.assign(corners.begin(), corners.end());
            ClipPolygon(cut_, clip_, work_);
            shape = cut_;
        }
        if (shape.empty())
            return;
        for (const ScreenPoint& c : shape) {
            const Pixel p = PixelAt(c);
            flat_.push_back(p.x);
            flat_.push_back(p.y);
        }
    }
    if (filled)
        G().FillPolygon(flat_);
    G().DrawPolygon(flat_);
}

Pixel cGraphique::Turned(Int32 x, Int32 y, double dx, double dy, double t)
{
    Module1::rotation(dx, dy, t);
    return PixelAt(static_cast<double>(x) + dx, static_cast<double>(y) + dy);
}
