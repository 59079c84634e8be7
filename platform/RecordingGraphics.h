#pragma once
// A graphics context for tests: draws nothing and logs every call, with its
// arguments, as one text line, e.g. "DrawLine 0,0,99,0", "ForeColor 180,180,180",
// "DrawString \"1.5\" 40,17", "StringWidth \"1.5\"", "TextHeight".
// Text is measured as charWidth pixels a byte, unless `measure` is set, and
// lineHeight pixels a line.
#include "platform/Graphics.h"

class RecordingGraphics final : public Graphics {
public:
    RecordingGraphics(Int32 width, Int32 height, double charWidth = 7.0, Int32 lineHeight = 14);

    std::vector<std::string> log;
    // The page range a report sees.
    Int32 firstPage = 1, lastPage = 1;
    // When set, texts are measured by it instead (a real font's widths).
    TextMeasure measure;

    // The log without the measuring calls (StringWidth, TextHeight).
    std::vector<std::string> Draws() const;

    Int32 Width() const override { return width_; }
    Int32 Height() const override { return height_; }

    void ForeColor(Color c) override;
    Color ForeColor() const override { return color_; }
    void PenWidth(Int32 w) override;
    Int32 PenWidth() const override { return penW_; }
    void PenHeight(Int32 h) override;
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

    Int32 FirstPage() const override { return firstPage; }
    Int32 LastPage() const override { return lastPage; }
    void NextPage() override;

private:
    double Measure(const std::string& text) const;
    void Add(const std::string& name, std::initializer_list<Int32> args);

    Int32 width_, height_;
    double charWidth_;
    Int32 lineHeight_;
    Color color_{0, 0, 0};
    Int32 penW_ = 1, penH_ = 1;
};
