#pragma once
// The graphics context handed to paint code: a canvas, a printer page or an
// image. Coordinates are whole pixels from the top left, y downwards.
//
// Pixel rules every implementation keeps:
// - DrawRect and FillRect (x, y, w, h) cover exactly w x h pixels;
// - the pen is a w x h block that hangs right of and below each point it
//   passes through, so a line with a 1 x 1 pen covers both end pixels;
// - DrawString puts the text's baseline at y and its left end at x.
#include "core/Types.h"

#include <functional>
#include <string>
#include <vector>

struct Color {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color RGB(int r, int g, int b) { return Color{r, g, b}; }

class Graphics {
public:
    virtual ~Graphics() = default;

    virtual Int32 Width() const = 0;
    virtual Int32 Height() const = 0;

    virtual void ForeColor(Color c) = 0;
    virtual Color ForeColor() const = 0;
    virtual void PenWidth(Int32 w) = 0;
    virtual Int32 PenWidth() const = 0;
    virtual void PenHeight(Int32 h) = 0;
    virtual Int32 PenHeight() const = 0;

    virtual void DrawLine(Int32 x1, Int32 y1, Int32 x2, Int32 y2) = 0;
    virtual void DrawRect(Int32 x, Int32 y, Int32 w, Int32 h) = 0;
    virtual void FillRect(Int32 x, Int32 y, Int32 w, Int32 h) = 0;
    virtual void DrawOval(Int32 x, Int32 y, Int32 w, Int32 h) = 0;
    virtual void FillOval(Int32 x, Int32 y, Int32 w, Int32 h) = 0;
    // Points as a flat list x1, y1, x2, y2, ...; the outline is closed.
    virtual void DrawPolygon(const std::vector<Int32>& xy) = 0;
    virtual void FillPolygon(const std::vector<Int32>& xy) = 0;

    // wrapWidth > 0 breaks the text into lines no wider than that, the first
    // line on the baseline y and each further one a TextHeight lower.
    virtual void DrawString(const std::string& text, Int32 x, Int32 y, Int32 wrapWidth = 0) = 0;
    virtual double StringWidth(const std::string& text) = 0;
    // Height of one line of text in the current font.
    virtual Int32 TextHeight() = 0;
    // Height of a text broken at wrapWidth (one line when wrapWidth <= 0).
    virtual Int32 TextHeight(const std::string& text, Int32 wrapWidth) = 0;

    // Pages of a printed report; a screen context is a single page.
    virtual Int32 FirstPage() const { return 1; }
    virtual Int32 LastPage() const { return 1; }
    virtual void NextPage() {}
};

// The width of a text in pixels, in some font.
using TextMeasure = std::function<double(const std::string&)>;

// What a cell shows instead of a text wider than its `room` pixels: a run of
// '#' as wide as fits, so that a cut number never reads as another number.
std::string Hashes(Int32 room, const TextMeasure& width);

// The lines a text breaks into at a wrap width, given a measure of widths.
// Words longer than the width stand on a line of their own; explicit line
// breaks (CR, LF, CR LF) are kept. wrapWidth <= 0 gives the text as one line.
std::vector<std::string> WrapLines(const std::string& text, Int32 wrapWidth,
                                   const std::function<double(const std::string&)>& width);
