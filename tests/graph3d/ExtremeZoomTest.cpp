// The 3-D views zoomed in ever closer: lines and shapes are cut to the canvas
// before they become pixels, and nothing overflows on the way (the sanitizer
// build runs these sequences too).
#include "SceneFixtures.h"

#include "core/Module1.h"
#include "graph/ZoomChecks.h"
#include "support/RecordingUi.h"

using namespace g3dtest;
using namespace graphtest;

namespace {

// Logs where the distributed-load arrows stand instead of drawing them.
struct ArrowView : cGraphique3D {
    std::vector<std::pair<Int32, Int32>> arrows;
    void DrawComRep(Int32 x, Int32 y, double, double) override { arrows.emplace_back(x, y); }
};

// About a point of an inclined beam carrying a distributed load, in the data
// and the results view: the beam stays a line in its own direction through
// that point, cut to the canvas and its margin, the arrows in sight stand on
// it and its section glyph keeps its size; a plate element zoomed about a
// point inside it covers the whole canvas.
TEST(ExtremeZoom3D, KeepsLinesAndShapesInPlace)
{
    RecordingUi ui;
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";
    Tables beamRows;
    beamRows.nodes = {{0, 0, 0}, {4000, 1000, 0}};
    beamRows.elements = {Member(1, 2)};
    beamRows.supports = {{1, 1, 1, 1, 1, 1, 1}};
    beamRows.distributed = {{1, 0, -5, 0}};
    auto frame = Solve<Poutre3D>(beamRows);
    Tables plateRows;
    plateRows.nodes = {{0, 0, 0}, {0, 3000, 0}, {4000, 0, 0}, {4000, 3000, 0}};
    plateRows.elements = {{1, 2, 3, 4}};
    plateRows.loads = {{4, 0, 0, 50}, {2, 0, 0, 50}};
    plateRows.supports = {{1, 1, 1, 1}, {3, 1, 1, 1}};
    auto plate = Solve<FlexPlaque>(plateRows);
    frame->ampli = plate->ampli = 0.0; // the results view draws the structures as they stand
    frame->PrefAffReac = plate->PrefAffReac = 0;
    frame->PrefAffNumElem = 1; // the section glyph at the middle of the beam
    const ClipRect clip{-kClipMargin - 2, -kClipMargin - 2, 600 + kClipMargin + 2, 400 + kClipMargin + 2};
    for (const Int32 mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        auto beam = Bound<ArrowView>(frame, mode);
        auto slab = Bound(plate, mode);
        for (Int32 step = 1; step <= 320; ++step) {
            SCOPED_TRACE("zoom " + std::to_string(step));
            RecordingGraphics g(600, 400), h(600, 400);
            for (cGraphique3D* v : {static_cast<cGraphique3D*>(beam.get()), slab.get()}) {
                v->echX *= 1.1;
                v->Recompose();
            }
            beam->arrows.clear();
            Paint(*beam, g);
            Paint(*slab, h);
            ScreenPoint a, b;
            ASSERT_TRUE(beam->Screen(a, 0, 0, 0) && beam->Screen(b, 4000, 1000, 0));
            const std::vector<DrawnSegment> lines = Segments(g, 200);
            ASSERT_FALSE(lines.empty());
            for (const DrawnSegment& s : lines) {
                EXPECT_LT(s.Sine(b.x - a.x, b.y - a.y), 0.01);
                EXPECT_TRUE(clip.Contains({s.x1, s.y1}) && clip.Contains({s.x2, s.y2}));
            }
            if (mode == 1) {
                // The I of the section keeps its three strokes of a few pixels.
                int strokes = 0;
                for (const DrawnSegment& s : Segments(g, 5))
                    strokes += s.Length() < 50 && clip.Contains({s.x1, s.y1});
                EXPECT_EQ(strokes, 3);
            }
            for (const auto& [x, y] : beam->arrows) {
                if (x >= 0 && x < 600 && y >= 0 && y < 400) {
                    EXPECT_LT(lines.front().Distance(x, y), 2.0) << x << "," << y;
                }
            }
            const std::vector<std::string> fills = Starting(h.log, "FillPolygon");
            if (mode == 2 && step >= 60) { // by then the plate holds the whole canvas
                ASSERT_EQ(fills.size(), 1u);
                for (const auto& [x, y] : {std::pair{0, 0}, {599, 0}, {0, 399}, {599, 399}})
                    EXPECT_TRUE(Inside(Numbers(fills[0]), x, y)) << x << "," << y;
            }
        }
    }
}

} // namespace
