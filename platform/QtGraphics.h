#pragma once
// Graphics over a QPainter: a widget being painted, an image or a printer.
// The painter's font is the default font; antialiasing stays off for shapes
// so that the pixel rules hold exactly.
#include "platform/Graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>

#include <map>
#include <optional>
#include <tuple>

class QPainter;
class QPrinter;

class QtGraphics final : public Graphics {
public:
    // width and height: the drawable area in pixels. A printer makes the
    // context a report: its page range and NextPage come from it.
    QtGraphics(QPainter& painter, Int32 width, Int32 height, QPrinter* printer = nullptr);

    Int32 Width() const override { return width_; }
    Int32 Height() const override { return height_; }

    void ForeColor(Color c) override { color_ = c; }
    Color ForeColor() const override { return color_; }
    void PenWidth(Int32 w) override { penW_ = w; }
    Int32 PenWidth() const override { return penW_; }
    void PenHeight(Int32 h) override { penH_ = h; }
    Int32 PenHeight() const override { return penH_; }

    void DrawLine(Int32 x1, Int32 y1, Int32 x2, Int32 y2) override;
    void DrawRect(Int32 x, Int32 y, Int32 w, Int32 h) override;
    void FillRect(Int32 x, Int32 y, Int32 w, Int32 h) override;
    void DrawOval(Int32 x, Int32 y, Int32 w, Int32 h) override;
    void FillOval(Int32 x, Int32 y, Int32 w, Int32 h) override;
    void DrawPolygon(const std::vector<Int32>& xy) override;
    void FillPolygon(const std::vector<Int32>& xy) override;

    void DrawString(const std::string& text, Int32 x, Int32 y, Int32 wrapWidth = 0) override;
    double StringWidth(const std::string& text) override;
    Int32 TextHeight() override;
    Int32 TextHeight(const std::string& text, Int32 wrapWidth) override;

    Int32 FirstPage() const override;
    Int32 LastPage() const override;
    void NextPage() override;

private:
    struct FontMetrics {
        QFont font;
        QFontMetricsF f;
        QFontMetrics i;
    };
    const FontMetrics& Metrics();
    std::optional<FontMetrics> metrics_;

    // A filled oval, or its 1-pixel outline.
    void Oval(Int32 x, Int32 y, Int32 w, Int32 h, bool outline);

    using StampKey = std::tuple<Int32, Int32, unsigned, bool>; // w, h, colour, outline
    std::map<StampKey, QImage> stamps_;
    // The painter holds the 1-pixel line pen of that colour (nothing else
    // has set a pen or brush since).
    bool linePen_ = false;
    Color linePenColor_;
    QPainter& p_;
    Int32 width_, height_;
    QPrinter* printer_;
    Color color_{0, 0, 0};
    Int32 penW_ = 1, penH_ = 1;
};
