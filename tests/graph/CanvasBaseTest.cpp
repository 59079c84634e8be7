/*
 * Checks the base canvas cGraphique by reading what it draws on a RecordingGraphics, which logs
 * each drawing call as text. The tests cover the stress colour chosen from the model's four
 * thresholds, the colour constants, arc sampling, dots and number labels that wrap by pixel width,
 * which scene a paint draws for each TypeAff, release of the model, and the pixel rounding rule.
 * Most tests use a fixture that links an initialised Barre2D and a 600 by 400 recording surface to
 * the canvas before any drawing call.
 */
#include "graph/cGraphique.h"

#include "GraphFixture.h"
#include "elements/truss/Barre2D.h"
#include "platform/RecordingGraphics.h"
#include "support/RecordingUi.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using graphtest::Lines;
using graphtest::Strokes;

namespace {

// The model must be initialised and given to the canvas before SelectCouleur can read its
// thresholds.
struct CanvasBase : ::testing::Test {
    CanvasBase()
    {
        model->iElemFin();
        canvas.cElFin = model;
        canvas.SetGraphics(&g);
    }
    std::shared_ptr<Barre2D> model = std::make_shared<Barre2D>();
    cGraphique canvas;
    RecordingGraphics g{600, 400};
};

// Formats a colour as "r,g,b", the same text the recorded ForeColor lines use, so the colours
// compare as strings.
std::string ColorOf(Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// A canvas that records which scene the paint asked for.
struct SceneProbe : cGraphique {
    // Each override records its call and draws nothing, so only the dispatch made by DrawScene is
    // seen.
    std::vector<std::string> calls;
    void DrawGraphDonnee() override { calls.push_back("data"); }
    void DrawGraphResult() override { calls.push_back("result"); }
};

} // namespace

// A value takes the colour of the first band, counted from contrainte1, whose threshold it does
// not exceed. Values above contrainte4 are red: for example, 4.000001 is red but 4.0 is still
// yellow.
TEST_F(CanvasBase, StressColourBands)
{
    const std::string magenta = "130,84,209", blue = "22,33,204", green = "0,255,0", yellow = "255,234,22",
                      red = "255,0,0";
    struct Case {
        double t1, t2, t3, t4, v;
        std::string color;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN and values below contrainte1 get magenta. When contrainte1 is 5, the value 4.5 stops in
    // the first band, while 5.5 passes every threshold and is red.
    const Case cases[] = {
        {1, 2, 3, 4, 0.5, magenta}, {1, 2, 3, 4, 1.0, magenta}, {1, 2, 3, 4, 1.5, blue},  {1, 2, 3, 4, 2.0, blue},
        {1, 2, 3, 4, 3.0, green},   {1, 2, 3, 4, 3.5, yellow},  {1, 2, 3, 4, 4.0, yellow}, {1, 2, 3, 4, 4.000001, red},
        {1, 2, 3, 4, -7.0, magenta}, {1, 2, 3, 4, nan, magenta}, {5, 2, 3, 4, 4.5, magenta}, {5, 2, 3, 4, 5.5, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        model->contrainte1 = c.t1;
        model->contrainte2 = c.t2;
        model->contrainte3 = c.t3;
        model->contrainte4 = c.t4;
        canvas.SelectCouleur(c.v);
        EXPECT_EQ(ColorOf(g.ForeColor()), c.color);
    }
}

TEST_F(CanvasBase, ColourConstants)
{
    EXPECT_EQ(canvas.redcolor(), RGB(255, 0, 0));
    EXPECT_EQ(canvas.graycolor(), RGB(190, 190, 190));
    EXPECT_EQ(canvas.BlackColor(), RGB(0, 0, 0));
    EXPECT_EQ(canvas.GreenColor(), RGB(0, 255, 0));
    EXPECT_EQ(canvas.magentacolor(), RGB(130, 84, 209));
    EXPECT_EQ(canvas.blueColor(), RGB(22, 33, 204));
    EXPECT_EQ(canvas.yellowColor(), RGB(255, 234, 22));
}

// Samples are taken at a1, a1 + 18, and so on, while they do not pass a2, and each pair of
// neighbouring samples is joined by one stroke. For example, 120 to 300 gives 11 samples and
// therefore 10 strokes.
TEST_F(CanvasBase, ArcSamplesEvery18DegreesWhileNotPastTheEnd)
{
    struct Case {
        Int32 a1, a2;
        std::size_t samples; // 0: no stroke at all
        std::string last;    // the last sample's pixel
    };
    // An arc from 45 to 270 ends with a sample at 261, because 279 is past the end. The arcs 0 to
    // 17, 300 to 120 and 10 to 10 draw no stroke at all.
    const Case cases[] = {
        {120, 300, 11, "109,116"}, {45, 270, 13, "97,118"}, {0, 360, 21, "118,100"},
        {0, 17, 0, ""},            {300, 120, 0, ""},       {10, 10, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a1) + " to " + std::to_string(c.a2));
        g.log.clear();
        canvas.DrawArc(100, 100, 18, c.a1, c.a2);
        const auto lines = Strokes(g);
        EXPECT_EQ(lines.size(), c.samples == 0 ? 0 : c.samples - 1);
        if (!lines.empty()) {
            EXPECT_TRUE(lines.back().ends_with(c.last)) << lines.back();
        }
    }
    // The full circle closes on its first sample.
    g.log.clear();
    canvas.DrawArc(100, 100, 18, 0, 360);
    const auto lines = Strokes(g);
    EXPECT_EQ(lines.front().substr(0, 9), "L 118,100");
    // A sample on column 0 is joined like any other.
    g.log.clear();
    canvas.DrawArc(18, 50, 18, 90, 270);
    EXPECT_EQ(Strokes(g)[4], "L 1,44,0,50");
}

// The dot is a 6-pixel disc whose corner is 3 pixels up and to the left of the point.
TEST_F(CanvasBase, DotsAndLabels)
{
    canvas.DrawPoint(10, 20);
    canvas.DrawNum(104, 199, 12);
    canvas.DrawNum(5, 50, 1234567890); // 70 pixels at 7 a character: one line
    EXPECT_EQ(g.Draws(), (std::vector<std::string>{"FillOval 7,17,6,6", "DrawString \"12\" 104,199",
                                                   "DrawString \"1234567890\" 5,50"}));
    g.log.clear();
    canvas.DrawNum(5, 50, -1234567890); // 11 characters, 77 pixels
    // With 10 pixels per character, the label wraps after 10 characters, and its second line is
    // drawn 14 pixels lower.
    RecordingGraphics wide(600, 400, 10.0, 14);
    canvas.SetGraphics(&wide);
    canvas.DrawNum(5, 50, -1234567890); // 110 pixels: breaks after 10 characters
    EXPECT_EQ(wide.Draws(), (std::vector<std::string>{"DrawString \"-123456789\" 5,50", "DrawString \"0\" 5,64"}));
    canvas.SetGraphics(&g);
    g.log.clear();
    canvas.DrawPointGray(0, 0);
    EXPECT_EQ(g.Draws(), (std::vector<std::string>{"ForeColor 190,190,190", "FillOval -3,-3,6,6"}));
}

// Mode 1 draws the data scene and mode 2 the result scene; modes 0, 3 and -1 draw nothing.
TEST(CanvasPaint, DrawsTheSceneOfItsModeOnly)
{
    for (Int32 mode : {0, 1, 2, 3, -1}) {
        SceneProbe probe;
        probe.TypeAff = mode;
        RecordingGraphics g(100, 100);
        probe.DrawScene(g);
        const std::vector<std::string> want = mode == 1 ? std::vector<std::string>{"data"}
                                              : mode == 2 ? std::vector<std::string>{"result"}
                                                          : std::vector<std::string>{};
        EXPECT_EQ(probe.calls, want) << mode;
    }
}

// While the canvas holds the model, the model has two owners; once the canvas is destroyed, only
// this test owns it.
TEST(CanvasPaint, ReleasesTheModelWithTheCanvas)
{
    auto model = std::make_shared<Barre2D>();
    {
        cGraphique canvas;
        canvas.cElFin = model;
        EXPECT_EQ(model.use_count(), 2);
    }
    EXPECT_EQ(model.use_count(), 1);
}

TEST(PixelRule, RoundsSaturatesAndRefusesWhatIsNotFinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double v;
        Int32 pixel;
    };
    // Halves round away from zero. Values beyond the range saturate at ±268435456, and NaN gives
    // 0.
    const Case cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.4, 0}, {1e300, 268435456}, {-inf, -268435456},
                          {268435456.7, 268435456}, {std::nan(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PixelOf(c.v), c.pixel) << c.v;
    // A huge finite point can still be drawn; an infinite or NaN coordinate cannot.
    EXPECT_TRUE(PixelAt(1e300, -1e300).drawable);
    EXPECT_FALSE(PixelAt(inf, 0).drawable);
    EXPECT_FALSE(PixelAt(0, std::nan("")).drawable);
}
