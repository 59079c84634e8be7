#include "platform/QtGraphics.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QColor ToQColor(Color c) { return QColor(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255)); }

QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

double Cross(const QPointF& o, const QPointF& a, const QPointF& b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Convex hull (monotone chain) of a few points, counter-clockwise.
QPolygonF Hull(std::vector<QPointF> pts)
{
    std::sort(pts.begin(), pts.end(), [](const QPointF& a, const QPointF& b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    std::vector<QPointF> h(2 * pts.size());
    std::size_t k = 0;
    for (const QPointF& p : pts) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p) <= 0)
            --k;
        h[k++] = p;
    }
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        const QPointF& p = pts[i];
        while (k >= t && Cross(h[k - 2], h[k - 1], p) <= 0)
            --k;
        h[k++] = p;
    }
    h.resize(k > 1 ? k - 1 : k);
    return QPolygonF(QList<QPointF>(h.begin(), h.end()));
}

// The pixels of row j of the oval inscribed in a w x h box: columns
// [first, last) from the box's left. Measured at pixel centres and rounded the
// same way on both sides, so the oval is symmetric and touches its four sides.
struct Span {
    int first, last;
};

Span OvalRow(int w, int h, int j)
{
    const double rx = w / 2.0, ry = h / 2.0;
    const double dy = std::min(1.0, std::fabs((j + 0.5 - ry) / ry));
    const double half = std::max(0.5, rx * std::sqrt(1.0 - dy * dy));
    const int first = static_cast<int>(std::lround(rx - half));
    return {first, w - first};
}

// The runs of pixels of an oval in a w x h box, row by row, as (row, first,
// last) with last excluded: the whole oval, or its outline (a pixel of the
// filled oval whose row ends there or whose row above or below does not
// reach it).
template <class Run>
void OvalRuns(int w, int h, bool outline, Run&& run)
{
    for (int j = 0; j < h; ++j) {
        const Span row = OvalRow(w, h, j);
        if (!outline) {
            run(j, row.first, row.last);
            continue;
        }
        const Span up = j > 0 ? OvalRow(w, h, j - 1) : Span{w, 0};
        const Span down = j + 1 < h ? OvalRow(w, h, j + 1) : Span{w, 0};
        const int inFirst = std::max({row.first + 1, up.first, down.first});
        const int inLast = std::min({row.last - 1, up.last, down.last});
        if (inLast <= inFirst) {
            run(j, row.first, row.last);
        } else {
            run(j, row.first, inFirst);
            run(j, inLast, row.last);
        }
    }
}

} // namespace

QtGraphics::QtGraphics(QPainter& painter, Int32 width, Int32 height, QPrinter* printer)
    : p_(painter), width_(width), height_(height), printer_(printer)
{
    p_.setRenderHint(QPainter::Antialiasing, false);
}

void QtGraphics::DrawLine(Int32 x1, Int32 y1, Int32 x2, Int32 y2)
{
    if (penW_ <= 0 || penH_ <= 0)
        return;
    if (penW_ == 1 && penH_ == 1) {
        // An aliased one-pixel pen covers the pixel right of and below each point.
        // Lines come in thousands: the pen is set again only when it changed.
        if (!linePen_ || linePenColor_ != color_) {
            p_.setPen(QPen(ToQColor(color_), 1, Qt::SolidLine, Qt::SquareCap));
            p_.setBrush(Qt::NoBrush);
            linePen_ = true;
            linePenColor_ = color_;
        }
        p_.drawLine(x1, y1, x2, y2);
        return;
    }
    // A larger pen: the area its block sweeps from one end to the other.
    const double w = penW_, h = penH_;
    std::vector<QPointF> corners;
    for (const QPointF& o : {QPointF(x1, y1), QPointF(x2, y2)}) {
        corners.push_back(o);
        corners.emplace_back(o.x() + w, o.y());
        corners.emplace_back(o.x(), o.y() + h);
        corners.emplace_back(o.x() + w, o.y() + h);
    }
    linePen_ = false;
    p_.setPen(Qt::NoPen);
    p_.setBrush(ToQColor(color_));
    p_.drawPolygon(Hull(std::move(corners)));
}

void QtGraphics::DrawRect(Int32 x, Int32 y, Int32 w, Int32 h)
{
    if (w <= 0 || h <= 0 || penW_ <= 0 || penH_ <= 0)
        return;
    const Int32 pw = std::min(penW_, w), ph = std::min(penH_, h);
    const QColor c = ToQColor(color_);
    p_.fillRect(QRect(x, y, w, ph), c);
    p_.fillRect(QRect(x, y + h - ph, w, ph), c);
    p_.fillRect(QRect(x, y, pw, h), c);
    p_.fillRect(QRect(x + w - pw, y, pw, h), c);
}

void QtGraphics::FillRect(Int32 x, Int32 y, Int32 w, Int32 h)
{
    if (w <= 0 || h <= 0)
        return;
    p_.fillRect(QRect(x, y, w, h), ToQColor(color_));
}

// Small ovals (node dots, rollers) are many: each is stamped from an image of
// the oval, opaque in its colour and transparent around it, made once per
// size, colour and kind for this context. The pixels are those of the runs.
void QtGraphics::Oval(Int32 x, Int32 y, Int32 w, Int32 h, bool outline)
{
    const QColor c = ToQColor(color_);
    constexpr Int32 kStampMax = 64;
    if (w > kStampMax || h > kStampMax) {
        OvalRuns(w, h, outline, [&](int j, int first, int last) { p_.fillRect(QRect(x + first, y + j, last - first, 1), c); });
        return;
    }
    const StampKey key{w, h, c.rgb(), outline};
    auto it = stamps_.find(key);
    if (it == stamps_.end()) {
        QImage stamp(w, h, QImage::Format_ARGB32_Premultiplied);
        stamp.fill(Qt::transparent);
        OvalRuns(w, h, outline, [&](int j, int first, int last) {
            for (int i = first; i < last; ++i)
                stamp.setPixelColor(i, j, c);
        });
        it = stamps_.emplace(key, std::move(stamp)).first;
    }
    p_.drawImage(x, y, it->second);
}

void QtGraphics::DrawOval(Int32 x, Int32 y, Int32 w, Int32 h)
{
    if (w <= 0 || h <= 0 || penW_ <= 0 || penH_ <= 0)
        return;
    if (penW_ == 1 && penH_ == 1) {
        Oval(x, y, w, h, true);
        return;
    }
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(QRectF(x, y, w, h));
    if (w > 2 * penW_ && h > 2 * penH_)
        ring.addEllipse(QRectF(x + penW_, y + penH_, w - 2 * penW_, h - 2 * penH_));
    p_.fillPath(ring, ToQColor(color_));
}

void QtGraphics::FillOval(Int32 x, Int32 y, Int32 w, Int32 h)
{
    if (w <= 0 || h <= 0)
        return;
    Oval(x, y, w, h, false);
}

void QtGraphics::DrawPolygon(const std::vector<Int32>& xy)
{
    const std::size_t n = xy.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        DrawLine(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]);
    }
}

void QtGraphics::FillPolygon(const std::vector<Int32>& xy)
{
    QPolygon poly;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2)
        poly << QPoint(xy[i], xy[i + 1]);
    if (poly.size() < 3)
        return;
    linePen_ = false;
    p_.setPen(Qt::NoPen);
    p_.setBrush(ToQColor(color_));
    p_.drawPolygon(poly);
}

void QtGraphics::DrawString(const std::string& text, Int32 x, Int32 y, Int32 wrapWidth)
{
    linePen_ = false;
    p_.setPen(ToQColor(color_));
    const Int32 lineHeight = TextHeight();
    Int32 baseline = y;
    for (const std::string& line : WrapLines(text, wrapWidth, [this](const std::string& s) { return StringWidth(s); })) {
        p_.drawText(QPointF(x, baseline), ToQString(line));
        baseline += lineHeight;
    }
}

double QtGraphics::StringWidth(const std::string& text)
{
    return Metrics().f.horizontalAdvance(ToQString(text));
}

Int32 QtGraphics::TextHeight() { return Metrics().i.height(); }

// Labels are measured by the thousand: the metrics are made again only when
// the painter's font changed.
const QtGraphics::FontMetrics& QtGraphics::Metrics()
{
    if (!metrics_ || metrics_->font != p_.font())
        metrics_.emplace(FontMetrics{p_.font(), QFontMetricsF(p_.font(), p_.device()), QFontMetrics(p_.font(), p_.device())});
    return *metrics_;
}

Int32 QtGraphics::TextHeight(const std::string& text, Int32 wrapWidth)
{
    const auto lines = WrapLines(text, wrapWidth, [this](const std::string& s) { return StringWidth(s); });
    return TextHeight() * static_cast<Int32>(lines.size());
}

Int32 QtGraphics::FirstPage() const
{
    if (!printer_ || printer_->fromPage() <= 0)
        return 1;
    return printer_->fromPage();
}

Int32 QtGraphics::LastPage() const
{
    if (!printer_)
        return 1;
    if (printer_->toPage() <= 0)
        return std::numeric_limits<Int32>::max();
    return printer_->toPage();
}

void QtGraphics::NextPage()
{
    if (printer_)
        printer_->newPage();
}
