// The curve canvas drawn on a recording Graphics at the sizes of the 2-D
// (669 x 166) and the 3-D (737 x 159) curve canvas.
#include "DetailModels.h"

#include "detail/CourbeScene.h"
#include "platform/RecordingGraphics.h"
#include "support/RecordingUi.h"

#include <algorithm>
#include <limits>

using detail::Curve;

namespace {

// The recorded lines that start with `prefix`.
std::vector<std::string> Lines(const RecordingGraphics& g, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& l : g.Draws())
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    return out;
}

// The cantilever's deflection -0.001 i^2 (30 - i) at x = 100 i.
Curve Cantilever()
{
    Curve c;
    for (int i = 0; i <= 10; ++i) {
        c.CourbeX[i] = 100.0 * i;
        c.CourbeY[i] = -0.001 * i * i * (30 - i);
    }
    c.lg = 1000;
    c.NomX = "u=", c.UniteX = "mm", c.NomY = "dv=", c.UniteY = "mm";
    c.bPoints = true;
    return c;
}

struct Size {
    Int32 W, H;
    Int32 axisY, discY;
};
constexpr Size k2D{669, 166, 83, 77};
constexpr Size k3D{737, 159, 80, 74};

class CourbeScene : public ::testing::Test {
protected:
    void SetUp() override { detailtest::SetUnits(); }
    RecordingUi ui;
};

} // namespace

TEST_F(CourbeScene, AxisAndEndNodes)
{
    for (const Size& s : {k2D, k3D}) {
        RecordingGraphics g(s.W, s.H);
        detail::DessinFond(g);
        const std::string y = std::to_string(s.axisY), d = std::to_string(s.discY);
        EXPECT_EQ(g.Draws(), (std::vector<std::string>{
                                 "PenHeight 3",
                                 "DrawLine 80," + y + "," + std::to_string(s.W - 80) + "," + y,
                                 "FillOval 74," + d + ",12,12",
                                 "FillOval " + std::to_string(s.W - 86) + "," + d + ",12,12",
                             }));
    }
}

TEST_F(CourbeScene, CurveFillsTheAxisAndItsHeight)
{
    Curve flat = Cantilever();
    flat.CourbeY.fill(0.0);
    struct Case {
        const char* what;
        Curve c;
        Size s;
        std::string first, last; // the first and the last of the ten lines
    };
    const Case cases[] = {
        // The tip, the largest deflection, at y = H - 30 on the right node.
        {"cantilever 2-D", Cantilever(), k2D, "DrawLine 80,83,131,84", "DrawLine 538,128,589,136"},
        {"cantilever 3-D", Cantilever(), k3D, "DrawLine 80,80,138,80", "DrawLine 599,122,657,129"},
        // All zero: k = 1, flat on the axis.
        {"flat 2-D", flat, k2D, "DrawLine 80,83,131,83", "DrawLine 538,83,589,83"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RecordingGraphics g(k.s.W, k.s.H);
        detail::DessinDef(g, k.c.CourbeX, k.c.CourbeY, k.c.lg);
        const auto lines = Lines(g, "DrawLine");
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines.front(), k.first);
        EXPECT_EQ(lines.back(), k.last);
        EXPECT_EQ(g.Draws().front(), "ForeColor 255,0,0");
        EXPECT_EQ(g.Draws().back(), "ForeColor 0,0,0");
    }
    // Values of both signs are scaled by the larger magnitude: +1 of a
    // curve reaching -2 stands half as far from the axis.
    Curve mixed = Cantilever();
    mixed.CourbeY[1] = 1.0;
    RecordingGraphics g(k2D.W, k2D.H);
    detail::DessinDef(g, mixed.CourbeX, mixed.CourbeY, mixed.lg);
    EXPECT_EQ(Lines(g, "DrawLine").front(), "DrawLine 80,83,131,57"); // 83 - 26.5
}

TEST_F(CourbeScene, CursorLineAndLabels)
{
    struct Case {
        Size s;
        Int32 slider;
        Int32 x;
        std::string top, bottom; // labels
    };
    // Labels are 7 pixels a character and 14 high in the recording.
    const Case cases[] = {
        {k2D, 0, 80, "u=0.000mm", "dv=0.000mm"},
        {k2D, 35, 258, "u=350.000mm", "dv=-0.330mm"}, // halfway between points 3 and 4
        {k2D, 50, 335, "u=500.000mm", "dv=-0.625mm"},
        {k2D, 100, 589, "u=1000.000mm", "dv=-2.000mm"},
        {k3D, 35, 282, "u=350.000mm", "dv=-0.330mm"},
        {k3D, 100, 657, "u=1000.000mm", "dv=-2.000mm"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.s.W) + " at " + std::to_string(k.slider));
        RecordingGraphics g(k.s.W, k.s.H);
        detail::DessinRepere(g, Cantilever(), k.slider);
        const std::string x = std::to_string(k.x);
        auto left = [&](const std::string& t) { return std::to_string(ToInt32(k.x - 7.0 * t.size() / 2)); };
        EXPECT_EQ(g.Draws(), (std::vector<std::string>{
                                 "ForeColor 255,0,0",
                                 "DrawLine " + x + ",20," + x + "," + std::to_string(k.s.H - 20),
                                 "DrawString \"" + k.top + "\" " + left(k.top) + ",16",
                                 "DrawString \"" + k.bottom + "\" " + left(k.bottom) + "," +
                                     std::to_string(k.s.H - 20 + 14),
                                 "ForeColor 0,0,0",
                             }));
    }
}

// A zero length, a value that is not finite and an element without results
// fail nothing and draw what they can.
TEST_F(CourbeScene, CurvesThatCannotBeDrawn)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Curve zeroLength = Cantilever();
    zeroLength.lg = 0.0;
    zeroLength.CourbeX.fill(0.0);
    Curve notFinite = Cantilever();
    notFinite.CourbeY[4] = nan;
    Curve none = Cantilever();
    none.bPoints = false;
    struct Case {
        const char* what;
        Curve c;
        Int32 slider;
        size_t lines;   // axis, curve and cursor lines
        size_t strings;
    };
    const Case cases[] = {
        {"zero length", zeroLength, 50, 2, 2},
        {"NaN at point 4", notFinite, 40, 2, 1}, // the value label is left out
        {"NaN beside the cursor", notFinite, 45, 2, 1},
        {"no results", none, 50, 1, 0},          // the axis alone
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RecordingGraphics g(k2D.W, k2D.H);
        detail::PaintCurve(g, k.c, k.slider);
        EXPECT_EQ(Lines(g, "DrawLine").size(), k.lines);
        EXPECT_EQ(Lines(g, "DrawString").size(), k.strings);
        EXPECT_EQ(Lines(g, "FillOval").size(), 2u);
        for (const auto& l : Lines(g, "DrawString"))
            EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
    }
}

// Labels near either end of the axis move in to stay inside the canvas;
// short ones stay centred on the cursor.
TEST_F(CourbeScene, LabelsStayInsideTheCanvas)
{
    Curve big = Cantilever();
    big.CourbeY.fill(1e12);
    big.NomY = "s=", big.UniteY = "N/mm2";
    const std::string value = "s=1000000000000.000N/mm2"; // 168 pixels
    struct Case {
        Int32 slider;
        std::string left; // x of the value label
    };
    const Case cases[] = {{0, "0"}, {1, "1"}, {50, "251"}, {99, "500"}, {100, "501"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.slider);
        RecordingGraphics g(k2D.W, k2D.H);
        detail::DessinRepere(g, big, k.slider);
        const auto strings = Lines(g, "DrawString");
        ASSERT_EQ(strings.size(), 2u);
        EXPECT_EQ(strings[1], "DrawString \"" + value + "\" " + k.left + ",160");
    }
}
