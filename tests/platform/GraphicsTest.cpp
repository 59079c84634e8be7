/*
 * Checks that QtGraphics puts pixels exactly where the drawing calls say, and that WrapLines and
 * RecordingGraphics follow the same text rules. Paint draws one case into a fresh white 80 x 80
 * image through the Graphics interface and reduces the result to the box and count of non-white
 * pixels, which the PixelRules table compares. Pen wraps a case so the pen size is set before it
 * draws. The oval, text and color tests paint their own images the same way and inspect single
 * pixels.
 */
#include "platform/QtGraphics.h"
#include "platform/RecordingGraphics.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The start values lose to any painted pixel, so a blank image keeps them, which is what the
// zero-pen case expects.
struct Painted {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
};

// Draws into a white image and reports which pixels are no longer white.
Painted Paint(const std::function<void(Graphics&)>& draw)
{
    QImage img(80, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The painter and QtGraphics live in this block so painting has ended before the pixels
        // are read.
        QPainter p(&img);
        QtGraphics g(p, img.width(), img.height());
        draw(g);
    }
    Painted r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                r.minX = std::min(r.minX, x), r.maxX = std::max(r.maxX, x);
                r.minY = std::min(r.minY, y), r.maxY = std::max(r.maxY, y);
                ++r.count;
            }
    return r;
}

// A case's expected box is inclusive; count -1 is used for the ovals and the polygon outline,
// where only the box is checked.
struct PixelCase {
    const char* name;
    std::function<void(Graphics&)> draw;
    int minX, minY, maxX, maxY;
    int count; // -1: not checked
};

std::function<void(Graphics&)> Pen(int w, int h, std::function<void(Graphics&)> draw)
{
    // Captured by value, since the returned drawing runs after Pen has returned.
    return [=](Graphics& g) {
        g.PenWidth(w);
        g.PenHeight(h);
        draw(g);
    };
}

} // namespace

TEST(QtGraphics, PixelRules)
{
    // Boxes are inclusive: FillRect(2, 3, 4, 5) covers x 2 to 5 and y 3 to 7, 4 x 5 = 20 pixels,
    // while its outline is 2 x 4 + 2 x 5 - 4 = 14. The 3 x 2 pen on the line from x 2 to 10 hangs
    // 2 pixels right and 1 below, giving x 2 to 12 and y 2 to 3, 11 x 2 = 22.
    const std::vector<PixelCase> cases = {
        {"FillRect covers w x h", [](Graphics& g) { g.FillRect(2, 3, 4, 5); }, 2, 3, 5, 7, 20},
        {"DrawRect covers w x h", [](Graphics& g) { g.DrawRect(2, 3, 4, 5); }, 2, 3, 5, 7, 14},
        {"DrawRect with a 2x1 pen stays inside", Pen(2, 1, [](Graphics& g) { g.DrawRect(2, 3, 6, 5); }), 2, 3, 7, 7, 24},
        {"horizontal line covers both ends", [](Graphics& g) { g.DrawLine(2, 2, 10, 2); }, 2, 2, 10, 2, 9},
        {"vertical line covers both ends", [](Graphics& g) { g.DrawLine(5, 5, 5, 12); }, 5, 5, 5, 12, 8},
        {"reversed line covers the same pixels", [](Graphics& g) { g.DrawLine(10, 2, 2, 2); }, 2, 2, 10, 2, 9},
        {"diagonal line", [](Graphics& g) { g.DrawLine(0, 0, 10, 10); }, 0, 0, 10, 10, 11},
        {"3x2 pen hangs right and below", Pen(3, 2, [](Graphics& g) { g.DrawLine(2, 2, 10, 2); }), 2, 2, 12, 3, 22},
        {"2x2 pen on a point", Pen(2, 2, [](Graphics& g) { g.DrawLine(4, 4, 4, 4); }), 4, 4, 5, 5, 4},
        {"zero pen draws nothing", Pen(0, 1, [](Graphics& g) { g.DrawLine(2, 2, 10, 2); }), 1 << 30, 1 << 30, -1, -1, 0},
        {"FillOval inside its box", [](Graphics& g) { g.FillOval(2, 2, 10, 6); }, 2, 2, 11, 7, -1},
        {"DrawOval inside its box", [](Graphics& g) { g.DrawOval(2, 2, 10, 6); }, 2, 2, 11, 7, -1},
        {"thick DrawOval inside its box", Pen(2, 2, [](Graphics& g) { g.DrawOval(2, 2, 12, 10); }), 2, 2, 13, 11, -1},
        {"FillPolygon like FillRect", [](Graphics& g) { g.FillPolygon({2, 2, 12, 2, 12, 8, 2, 8}); }, 2, 2, 11, 7, 60},
        {"DrawPolygon closes its outline", [](Graphics& g) { g.DrawPolygon({2, 2, 8, 2, 8, 6}); }, 2, 2, 8, 6, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Painted p = Paint(c.draw);
        EXPECT_EQ(p.minX, c.minX);
        EXPECT_EQ(p.minY, c.minY);
        EXPECT_EQ(p.maxX, c.maxX);
        EXPECT_EQ(p.maxY, c.maxY);
        if (c.count >= 0) {
            EXPECT_EQ(p.count, c.count);
        }
    }
}

// Qt's aliased ellipse fills a 6 x 6 box as 6 x 5; a node dot must be round.
TEST(QtGraphics, OvalsAreSymmetricInTheirBox)
{
    // Sizes 6 and 12 are even and 7 is odd; each is checked filled and outlined.
    for (const bool fill : {true, false}) {
        for (const int size : {6, 7, 12}) {
            SCOPED_TRACE(std::string(fill ? "fill " : "outline ") + std::to_string(size));
            QImage img(40, 40, QImage::Format_RGB32);
            img.fill(Qt::white);
            {
                QPainter p(&img);
                QtGraphics g(p, img.width(), img.height());
                if (fill)
                    g.FillOval(10, 10, size, size);
                else
                    g.DrawOval(10, 10, size, size);
            }
            // Reads a pixel relative to the box's top-left corner at 10, 10.
            auto on = [&](int x, int y) { return img.pixel(10 + x, 10 + y) != qRgb(255, 255, 255); };
            int count = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    count += on(x, y);
                    // Mirrored left to right, top to bottom and across the diagonal: each painted
                    // pixel must have all three twins.
                    EXPECT_EQ(on(x, y), on(size - 1 - x, y)) << x << "," << y;
                    EXPECT_EQ(on(x, y), on(x, size - 1 - y)) << x << "," << y;
                    EXPECT_EQ(on(x, y), on(y, x)) << x << "," << y;
                }
            // The oval must reach the middle of each side of its box; for size 6 that is column or
            // row 3.
            EXPECT_TRUE(on(size / 2, 0) && on(0, size / 2) && on(size / 2, size - 1) && on(size - 1, size / 2));
            EXPECT_GT(count, 0);
            if (!fill) {
                EXPECT_FALSE(on(size / 2, size / 2)); // an outline is hollow
            }
        }
    }
}

TEST(QtGraphics, TextSitsOnItsBaseline)
{
    Int32 lineHeight = 0;
    const Painted p = Paint([&](Graphics& g) {
        lineHeight = g.TextHeight();
        g.DrawString("18", 5, 30);
    });
    // Digits have no descent: they end on the row just above the baseline.
    EXPECT_EQ(p.maxY, 29);
    EXPECT_GE(p.minX, 5);
    EXPECT_LT(p.minY, 29);
    EXPECT_GT(lineHeight, 0);

    Int32 lines = 0;
    const Painted wrapped = Paint([&](Graphics& g) {
        // The wrapped height over the one-line height gives the number of lines at width 20.
        lines = g.TextHeight("11 11 11 11", 20) / lineHeight;
        g.DrawString("11 11 11 11", 2, 10, 20);
    });
    EXPECT_GE(lines, 2);
    // Each further line moves the baseline down by one line height and the digits end a row above
    // it: with 2 lines, maxY is 10 + lineHeight - 1.
    EXPECT_EQ(wrapped.maxY, 10 + (lines - 1) * lineHeight - 1);
}

TEST(QtGraphics, ForeColorPaintsShapesAndText)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        QtGraphics g(p, 20, 20);
        g.ForeColor(RGB(180, 180, 180));
        EXPECT_EQ(g.ForeColor(), RGB(180, 180, 180));
        g.FillRect(0, 0, 5, 5);
        g.ForeColor(RGB(255, 0, 0));
        g.DrawLine(10, 10, 15, 10);
    }
    // Both colors appear unblended: the fill at (2, 2) and the line through row 10 at (12, 10).
    EXPECT_EQ(img.pixel(2, 2), qRgb(180, 180, 180));
    EXPECT_EQ(img.pixel(12, 10), qRgb(255, 0, 0));
}

TEST(WrapLines, BreaksAtSpacesWithinTheWidth)
{
    // Each character is 7 wide, so "one two" is 49 and fits a wrap of 49 but not 48; a wrap of 0
    // never breaks, a word wider than the wrap stays whole, each of \r, \r\n and \n ends a line,
    // and empty text is one empty line.
    const auto width = [](const std::string& s) { return 7.0 * static_cast<double>(s.size()); };
    struct Case {
        std::string text;
        Int32 wrap;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 49, {"one two", "three"}},
        {"one two three", 48, {"one", "two", "three"}},
        {"unbreakable", 20, {"unbreakable"}},
        {"a\rb\r\nc\nd", 100, {"a", "b", "c", "d"}},
        {"", 100, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.wrap));
        EXPECT_EQ(WrapLines(c.text, c.wrap, width), c.lines);
    }
}

TEST(RecordingGraphics, LogsEveryCallWithItsArguments)
{
    RecordingGraphics g(100, 50);
    g.ForeColor(RGB(1, 2, 3));
    g.PenWidth(2);
    g.DrawRect(1, 2, 3, 4);
    g.FillPolygon({1, 2, 3, 4, 5, 6});
    g.DrawString("ab", 5, 6, 100);
    // Measuring reports 7 per character, the same width the wrap test uses.
    EXPECT_EQ(g.StringWidth("ab"), 14.0);
    EXPECT_EQ(g.TextHeight("aaaa bbbb", 50), 28);
    g.NextPage();
    const std::vector<std::string> expected = {
        "ForeColor 1,2,3", "PenWidth 2", "DrawRect 1,2,3,4", "FillPolygon 1,2,3,4,5,6",
        "DrawString \"ab\" 5,6 wrap 100", "StringWidth \"ab\"", "TextHeight \"aaaa bbbb\" wrap 50", "NextPage",
    };
    EXPECT_EQ(g.log, expected);
    // Draws() holds two entries fewer than the log, six of the eight.
    EXPECT_EQ(g.Draws().size(), expected.size() - 2);
}
