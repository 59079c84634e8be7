// The 3-D views zoomed in ever closer: lines and shapes are cut to the canvas
// before they become pixels, and nothing overflows on the way (the sanitizer
// build runs these sequences too).
#include "SceneFixtures.h"

#include "core/Module1.h"
#include "graph/ZoomChecks.h"
#include "graph3d/winGraph3D.h"
#include "support/RecordingUi.h"

#include <algorithm>
#include <array>

using namespace g3dtest;
using namespace graphtest;

namespace {

// Logs where the distributed-load arrows stand instead of drawing them.
struct ArrowView : cGraphique3D {
    std::vector<std::pair<Int32, Int32>> arrows;
    void DrawComRep(Int32 x, Int32 y, double, double) override { arrows.emplace_back(x, y); }
};

const std::vector<std::string> kGlyphs = {"Appui", "Masse", "Rotule", "Rrot", "Com", "ComRep", "MomX", "MomY", "MomZ"};
const std::vector<std::string> kTurned = {"Appui", "Rrot", "Com", "ComRep"};

bool Among(const std::string& name, const std::vector<std::string>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The screen angle from P towards P + 100 D (D a unit vector), both
// projected without rounding: a line projects onto a line.
double ChordAngle(const cGraphique3D& v, std::array<double, 3> P, std::array<double, 3> D)
{
    const double n = std::hypot(D[0], D[1], D[2]);
    ScreenPoint s, d;
    v.Screen(s, P[0], P[1], P[2]);
    v.Screen(d, P[0] + 100 * D[0] / n, P[1] + 100 * D[1] / n, P[2] + 100 * D[2] / n);
    return Module1::angle(d.x - s.x, d.y - s.y);
}

void ZoomIn(cGraphique3D& v)
{
    v.echX *= 1.1;
    v.Recompose();
}

// About the node of a frame that stands on the zoom's fixed point, with
// members through it, in the data and the results view and turned two ways:
// from the fit to 260 zoom-ins the node keeps every glyph, each turned
// exactly along its projected axis, force or load, and no glyph stands far
// off the canvas (where its pixel would be one held at the pixel limit).
TEST(ExtremeZoom3D, GlyphsKeepTheirDirectionAtEveryZoom)
{
    RecordingUi ui;
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";
    Tables t;
    // The box's middle in X and Y, at Z = 0, is node 5 on the diagonal 1-3.
    t.nodes = {{0, 0, 0}, {0, 3000, 0}, {4000, 3000, 0}, {4000, 0, 0}, {2000, 1500, 0}, {0, 0, 2000}};
    t.elements = {Member(1, 2), Member(2, 3), Member(3, 4), Member(1, 5), Member(5, 3), Member(1, 6)};
    t.supports = {{1, 1, 1, 1, 1, 1, 1}, {4, 0, 1, 1, 1, 0, 0}, {5, 1, 0, 1, 0, 1, 1}};
    t.loads = {{5, 1000, -300, 200, 0, 0, 0}, {6, 0, 0, 0, 5, 5, 5}};
    t.distributed = {{4, 0, -5, 2}};
    auto m = Solve<Poutre3D>(t);
    m->ampli = 0.0; // the results view draws the nodes where they were typed
    m->PrefAffNumElem = m->PrefAffNumNoeud = 0;
    const std::array<double, 3> node5{2000, 1500, 0}, node1{0, 0, 0}, origin{0, 0, 0};
    const ClipRect clip = CanvasClip(600, 400);
    for (const Int32 mode : {1, 2})
        for (const bool turned : {false, true}) {
            SCOPED_TRACE(std::string("mode ") + std::to_string(mode) + (turned ? ", turned" : ""));
            auto v = Bound<SpyView>(m, mode);
            if (turned) {
                v->ROTX += 7 * winGraph3D::kRotationStep;
                v->ROTY -= 9 * winGraph3D::kRotationStep;
                v->Recompose();
            }
            // Rollers along -X and +Z, restraints about +Y and -Z, the force,
            // then the distributed load, seen at the element's first end in
            // the data view and at the model origin in the results view.
            const std::vector<std::pair<std::string, double>> want = {
                {"Appui", ChordAngle(*v, node5, {-1, 0, 0})}, {"Appui", ChordAngle(*v, node5, {0, 0, 1})},
                {"Rrot", ChordAngle(*v, node5, {0, 1, 0})},   {"Rrot", ChordAngle(*v, node5, {0, 0, -1})},
                {"Com", ChordAngle(*v, node5, {1000, -300, 200})},
                {"ComRep", ChordAngle(*v, mode == 1 ? node1 : origin, {0, -5, 2})},
            };
            for (Int32 step = 0; step <= 260; ++step, ZoomIn(*v)) {
                SCOPED_TRACE("zoom " + std::to_string(step));
                RecordingGraphics g(600, 400);
                v->calls.clear();
                Paint(*v, g);
                std::vector<std::pair<std::string, double>> atNode5;
                for (const std::string& call : v->calls) {
                    const std::string name = call.substr(0, call.find(' '));
                    if (!Among(name, kGlyphs))
                        continue;
                    const std::vector<double> n = Numbers(call);
                    EXPECT_TRUE(clip.Contains({n[0], n[1]})) << call;
                    if (Among(name, kTurned) && n[0] == v->XEcran && n[1] == v->YEcran)
                        atNode5.emplace_back(name, n[2]);
                }
                ASSERT_EQ(atNode5.size(), want.size());
                for (std::size_t k = 0; k < want.size(); ++k) {
                    EXPECT_EQ(atNode5[k].first, want[k].first);
                    EXPECT_NEAR(atNode5[k].second, want[k].second, 1e-9) << want[k].first;
                }
            }
        }
}

// An axis turned onto the line of sight by the window's buttons (to the
// program's pi, so a few 1e-10 off) is seen end-on: its roller points
// straight down at every zoom. A degree further it points along its own
// projection, at every zoom too.
TEST(ExtremeZoom3D, AnAxisSeenEndOnPointsDownAtEveryZoom)
{
    Tables t;
    t.nodes = {{0, 0, 0}, {2000, 1000, 0}, {1000, 500, 0}}; // node 3 on the fixed point
    t.elements = {{1, 2}};
    t.supports = {{3, 1, 0, 0}};
    auto m = Make<Barre3D>(t);
    m->PrefAffNumElem = m->PrefAffNumNoeud = m->PrefAffFext = 0;
    for (const double beyond : {0.0, winGraph3D::kDragRate}) {
        auto v = Bound<SpyView>(m, 1);
        for (int k = 0; k < 2; ++k)
            v->ROTX -= winGraph3D::kRotationStep;
        for (int k = 0; k < 14; ++k)
            v->ROTY -= winGraph3D::kRotationStep; // -20 to -90 degrees: X along the line of sight
        v->ROTY -= beyond;
        v->Recompose();
        const double want = beyond == 0 ? 1.570796327 : ChordAngle(*v, {1000, 500, 0}, {-1, 0, 0});
        for (Int32 step = 0; step <= 250; ++step, ZoomIn(*v)) {
            RecordingGraphics g(600, 400);
            v->calls.clear();
            Paint(*v, g);
            ASSERT_EQ(v->Named("Appui").size(), 1u) << step;
            EXPECT_NEAR(v->AngleOf("Appui"), want, 1e-9) << "beyond " << beyond << ", zoom " << step;
        }
        if (beyond != 0) {
            EXPECT_GT(std::abs(std::remainder(want - 1.570796327, 2 * 3.141592654)), 0.1);
        }
    }
}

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
