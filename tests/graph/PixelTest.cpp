// What the scenes put on a real image.
#include "graph/cGraphique2D.h"

#include "GraphFixture.h"
#include "elements/plane/ContPlane.h"
#include "platform/QtGraphics.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace graphtest;

namespace {

// Paints through QtGraphics on a white RGB32 image of w x h. The inner block ends the QPainter
// before the image is returned, and the canvas is detached first because g goes out of scope at
// the end of the block.
QImage Draw(cGraphique& canvas, const std::function<void(Graphics&)>& draw, int w = 200, int h = 200)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        QtGraphics g(p, w, h);
        canvas.SetGraphics(&g);
        draw(g);
        canvas.SetGraphics(nullptr);
    }
    return img;
}

// Exact match to pure red; any other shade does not count.
bool Red(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 0, 0); }

} // namespace

TEST(Pixels, NodeDotIsSymmetricInItsBox)
{
    cGraphique canvas;
    const QImage img = Draw(canvas, [&](Graphics&) { canvas.DrawPoint(100, 100); });
    int count = 0;
    // Every marked pixel must lie in the box from 97 to 102 and mirror across 99.5 on both axes,
    // so the dot is centred on the node pixel; there must be at least 28 marked pixels.
    for (int y = 90; y < 110; ++y)
        for (int x = 90; x < 110; ++x) {
            const bool on = img.pixel(x, y) != qRgb(255, 255, 255);
            count += on;
            if (on) {
                EXPECT_TRUE(x >= 97 && x < 103 && y >= 97 && y < 103) << x << "," << y;
            }
            EXPECT_EQ(on, img.pixel(199 - x, y) != qRgb(255, 255, 255)) << x << "," << y;
            EXPECT_EQ(on, img.pixel(x, 199 - y) != qRgb(255, 255, 255)) << x << "," << y;
        }
    EXPECT_GE(count, 28);
}

TEST(Pixels, RollerBelowTheNodeStandsOnAHorizontalGroundLine)
{
    cGraphique canvas;
    const QImage img = Draw(canvas, [&](Graphics&) { canvas.DrawAppui(100, 100, 1.570796327); });
    // The ground line of the turned roller, the table stroke from (110, 116) to (90, 116), covers
    // rows 116 and 117 and columns 90 to 111 under the 2 x 2 pen, and goes no further.
    for (int x = 90; x <= 111; ++x) {
        EXPECT_TRUE(Red(img, x, 116)) << x;
        EXPECT_TRUE(Red(img, x, 117)) << x;
    }
    EXPECT_FALSE(Red(img, 89, 116));
    EXPECT_FALSE(Red(img, 112, 116));
}

TEST(Pixels, TriangleIsFilledInItsStressColour)
{
    auto m = ModelFromRows<ContPlane>({{{0, 0}, {1000, 0}, {0, 1000}}, {{1, 2, 3}}, {{3, 1000, 0}}, {{1, 1, 1}, {2, 0, 1}}});
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    m->PrefAffResinit = 0;
    m->PrefAffNumElem = 0;
    std::array<double, 21> T{};
    m->ContElem(1, T.data());
    // The four colour thresholds are multiples of element 1's own value T[7], so its colour
    // follows from the ratios alone.
    m->contrainte1 = T[7] * 0.5, m->contrainte2 = T[7] * 2, m->contrainte3 = T[7] * 3, m->contrainte4 = T[7] * 4;
    Bound<cGraphique2D> b(m, 2);
    const QImage img = Draw(b.view, [&](Graphics& g) { b.view.DrawScene(g); }, 600, 400);
    // Corners near (140, 340), (440, 340), (140, 40): the centroid is blue.
    EXPECT_EQ(img.pixel(240, 240), qRgb(22, 33, 204));
}

// A mesh of cells three pixels wide, every element in the top band: red
// shows between the node dots, where dots of 6 pixels hid it all in blue.
TEST(Pixels, DenseMeshShowsItsColoursBetweenTheNodeDots)
{
    auto m = Panel(40, 20);
    m->contrainte1 = m->contrainte2 = m->contrainte3 = m->contrainte4 = -1; // every element red
    m->PrefAffResinit = m->PrefAffNumNoeud = m->PrefAffNumElem = m->PrefAffReac = m->PrefAffFext = 0;
    cGraphique2D view;
    view.resize(225, 170); // cells of 10 at 0.3125 pixel each: 3.1 pixels
    view.iGraphique2D(m, 2);
    const QImage img = Draw(view, [&](Graphics& g) { view.DrawScene(g); }, 225, 170);
    int red = 0, blue = 0, all = 0;
    // An 80 x 40 window inside the mesh, counting exactly red and exactly blue pixels.
    for (int y = 60; y < 100; ++y)
        for (int x = 60; x < 140; ++x, ++all) {
            red += Red(img, x, y);
            blue += img.pixel(x, y) == qRgb(22, 33, 204);
        }
    // More than half red and less than half blue, so the dots must not cover the element fill.
    EXPECT_GT(red, all / 2);
    EXPECT_LT(blue, all / 2);
}
