#include "graph/cGraphique2D.h"

#include "GraphFixture.h"
#include "ZoomChecks.h"
#include "core/Module1.h"
#include "elements/beam/Poutre2D.h"
#include "elements/plane/ContPlane.h"
#include "elements/truss/Barre2D.h"
#include "support/ModelRows.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace graphtest;

namespace {

std::pair<Int32, Int32> PixelOfNode(cGraphique2D& v, double x, double y)
{
    Int32 ix = 0, iy = 0;
    v.Project(ix, iy, x, y);
    return {ix, iy};
}

} // namespace

TEST(View2D, FitsTheBoundingBoxIntoTheDrawableArea)
{
    struct Case {
        const char* name;
        Rows nodes;
        double echX;
        std::pair<Int32, Int32> low, high; // pixels of the box corners
    };
    const Case cases[] = {
        {"1000 x 500", {{0, 0}, {1000, 500}}, 0.5, {40, 315}, {540, 65}},
        {"2.9 m square", {{0, 0}, {2.9, 2.9}}, 300 / 2.9, {140, 340}, {440, 40}},
        {"one node at the origin", {{0, 0}}, 30.0, {290, 190}, {290, 190}},
        {"box from the origin", {{100, 100}, {200, 150}}, 2.0, {90, 340}, {490, 40}},
        {"0.4 x 0.3", {{0, 0}, {0.4, 0.3}}, 1000.0, {90, 340}, {490, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bound b(ModelFromRows<Barre2D>({c.nodes, {}}), 1);
        cGraphique2D& v = b.view;
        EXPECT_EQ(v.dXEcran, 500);
        EXPECT_EQ(v.dYEcran, 300);
        EXPECT_EQ(v.XEcran, 290);
        EXPECT_EQ(v.YEcran, 190);
        EXPECT_NEAR(v.echX, c.echX, 1e-9);
        const ElemFin& m = *v.cElFin;
        EXPECT_EQ(PixelOfNode(v, m.Xmini, m.Ymini), c.low);
        EXPECT_EQ(PixelOfNode(v, m.Xmaxi, m.Ymaxi), c.high);
    }
}

TEST(View2D, BindingSetsMarginsModeAndMatrices)
{
    Bound b(ModelFromRows<Barre2D>({{{0, 0}, {1000, 500}}, {}}), 2);
    cGraphique2D& v = b.view;
    EXPECT_EQ(v.TypeAff, 2);
    EXPECT_EQ(v.dXEg + v.dXEd + v.dYEh + v.dYEb, 160);
    EXPECT_DOUBLE_EQ(v.VUEX, 500);
    EXPECT_DOUBLE_EQ(v.VUEY, 250);
    EXPECT_DOUBLE_EQ(v.echY, 0.6);
    for (const matriceRef& m : {v.cTrans, v.cRotX, v.cRotY, v.cRotZ, v.cEch, v.cProj, v.cPint}) {
        ASSERT_TRUE(m);
        EXPECT_EQ(m->NbLignes * 10 + m->NbColonnes, 33);
    }
    // cProj maps (x, y) to (s x - a, s y - b).
    v.MakeProj(3, 4, 2);
    const double want[3][3] = {{2, 0, -3}, {0, 2, -4}, {0, 0, 1}};
    for (Int32 i = 1; i <= 3; ++i)
        for (Int32 j = 1; j <= 3; ++j)
            EXPECT_EQ(v.cProj->Get(i, j), want[i - 1][j - 1]) << i << j;
    v.MakeRotZ(1.570796327);
    matrice p, w;
    p.imatrice(3, 1);
    w.imatrice(3, 1);
    p.Put(1, 1, 1), p.Put(2, 1, 0), p.Put(3, 1, 1);
    w.Multiplication(*v.cRotZ, p);
    EXPECT_NEAR(w.Get(1, 1), 0, 1e-9);
    EXPECT_NEAR(w.Get(2, 1), 1, 1e-9);
    EXPECT_EQ(w.Get(3, 1), 1);
}

TEST(View2D, ZoomKeepsTheViewCentreAndResizeRefitsNothing)
{
    Bound b(ModelFromRows<Barre2D>({{{0, 0}, {1000, 500}}, {}}), 1);
    cGraphique2D& v = b.view;
    for (int k = 0; k < 7; ++k) {
        v.echX *= k % 2 ? 0.9 : 1.1;
        v.XEcran += 20 * (k - 3);
        v.YEcran -= 20;
        v.MakeProj(v.VUEX * v.echX, v.VUEY * v.echX, v.echX);
        EXPECT_EQ(PixelOfNode(v, v.VUEX, v.VUEY), std::make_pair(v.XEcran, v.YEcran));
    }
    const double scale = v.echX;
    const auto before = PixelOfNode(v, 0, 0);
    v.resize(900, 700);
    EXPECT_EQ(v.echX, scale);
    EXPECT_EQ(PixelOfNode(v, 0, 0), before);
}

TEST(View2D, PointsThatAreNotFiniteAreNotDrawable)
{
    Bound b(ModelFromRows<Barre2D>({{{0, 0}, {1000, 500}}, {}}), 1);
    Int32 ix = 7, iy = 7;
    EXPECT_FALSE(b.view.Project(ix, iy, std::nan(""), 0));
    EXPECT_FALSE(b.view.Project(ix, iy, 0, INFINITY));
    EXPECT_TRUE(b.view.Project(ix, iy, 1e300, -1e300));
    EXPECT_EQ(ix, 268435456);
    EXPECT_EQ(iy, 268435456);
}

// Zoomed in ever closer about a point of an inclined beam, the beam stays a
// line through that point in its own direction, cut to the canvas and its
// margin, and the arrows of its distributed load that come into sight stand
// on it; a triangle zoomed about a point inside it covers the whole canvas.
// Points far outside are not held to the pixel limit one coordinate at a
// time, which turned the lines through them.
TEST(View2D, ExtremeZoomKeepsLinesAndShapesInPlace)
{
    RecordingUi ui;
    Module1::PrefUniteF = "N";
    Module1::PrefUniteLg = "mm";
    const std::shared_ptr<Poutre2D> frame =
        modeltest::Solve<Poutre2D>({{{{0, 0}, {4000, 1000}}, {{1, 2, 200000, 5000, 5e7, 100, 0}}, {},
                                     {{1, 1, 1, 1}}, {{1, 0, -5}}}});
    const std::shared_ptr<ContPlane> plane = modeltest::Solve<ContPlane>(
        {{{{0, 0}, {4000, 0}, {1000, 4000}}, {{1, 2, 3}}, {{3, 1000, 0}}, {{1, 1, 1}, {2, 0, 1}}}});
    for (ElemFin* m : {static_cast<ElemFin*>(frame.get()), static_cast<ElemFin*>(plane.get())})
        m->ampli = 0.0; // the results view draws the structure as it stands
    // Cut ends within a pixel or two of the margin: coordinates of 1e15
    // pixels are exact to a pixel only.
    const ClipRect clip{-kClipMargin - 2, -kClipMargin - 2, 600 + kClipMargin + 2, 400 + kClipMargin + 2};
    for (const Int32 mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Bound beam(frame, mode), triangle(plane, mode);
        for (Int32 step = 1; step <= 320; ++step) {
            SCOPED_TRACE("zoom " + std::to_string(step));
            for (Bound<>* b : {&beam, &triangle}) {
                cGraphique2D& v = b->view;
                v.echX *= 1.1;
                v.MakeProj(v.VUEX * v.echX, v.VUEY * v.echX, v.echX);
                b->view.glyphs.clear();
                b->Paint();
            }
            // The beam runs 4000 right and 1000 up: y is down on the screen.
            const std::vector<DrawnSegment> lines = Segments(beam.g, 200);
            ASSERT_FALSE(lines.empty());
            for (const DrawnSegment& s : lines) {
                EXPECT_LT(s.Sine(4000, -1000), 0.01);
                EXPECT_TRUE(clip.Contains({s.x1, s.y1}) && clip.Contains({s.x2, s.y2}));
            }
            for (const std::string& glyph : beam.view.glyphs) {
                const std::vector<double> at = Numbers(glyph.substr(0, glyph.rfind(' ')));
                if (glyph.starts_with("ComRep") && at[0] >= 0 && at[0] < 600 && at[1] >= 0 && at[1] < 400) {
                    EXPECT_LT(lines.front().Distance(at[0], at[1]), 2.0) << glyph;
                }
            }
            if (mode == 2 && step >= 40) { // by then the triangle holds the whole canvas
                const std::vector<std::string> fills = Lines(triangle.g, "FillPolygon");
                ASSERT_EQ(fills.size(), 1u);
                for (const auto& [x, y] : {std::pair{0, 0}, {599, 0}, {0, 399}, {599, 399}})
                    EXPECT_TRUE(Inside(Numbers(fills[0]), x, y)) << x << "," << y;
            }
        }
    }
}
