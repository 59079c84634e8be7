/*
 * Exercises the view transforms. MakeProj builds proj from rotations, a view shift, an eye
 * distance and a scale, and Project maps a model point through proj to a pixel about a screen
 * origin. Each Make builder must fill its whole matrix. FitView chooses the rotations, scale and
 * centre that put a box in the middle of the canvas inside its margins.
 */
#include "TransformTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

using namespace view3d;
using g3dtest::Matrices;

namespace {

const double pi = 3.141592654;

struct ProjCase {
    const char* what;
    double rz, vx;
    double X, Y, Z;
    Int32 x, y;
};

} // namespace

// With the eye at 1000, Z = 500 gives w = 1 - 500/1000 = 0.5, so the offsets (10, 20) become (20,
// 40): x = 300 + 20 = 320 and y = 200 - 40 = 160, because screen y grows downwards. The shift vx =
// 100 is subtracted after that division, which gives 220 rather than 300 + (10 - 100) * 2 = 120.
TEST(Transform3D, ProjectsThroughComposedView)
{
    // Screen origin (300, 200), eye at 1000, scale 1.
    const ProjCase cases[] = {
        {"plane Z = 0", 0, 0, 10, 20, 0, 310, 180},
        {"w = 0.5 doubles the offsets", 0, 0, 10, 20, 500, 320, 160},
        {"shift taken after the perspective", 0, 100, 10, 0, 0, 210, 200},
        {"shift after the perspective, w = 0.5", 0, 100, 10, 0, 500, 220, 200},
        {"ROTZ = pi/2 draws X straight up", pi / 2, 0, 1, 0, 0, 300, 199},
    };
    for (const auto& c : cases) {
        Matrices m;
        // The sixth argument is the eye distance of 1000 and the last is the scale of 1.
        MakeProj(m.Refs(), 0, 0, c.rz, c.vx, 0, 1000, 1);
        Int32 x = -1, y = -1;
        ASSERT_TRUE(Project(m.proj, 300, 200, c.X, c.Y, c.Z, x, y)) << c.what;
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

TEST(Transform3D, PointsAtOrBehindTheEyeAreNotDrawable)
{
    Matrices m;
    MakeProj(m.Refs(), 0, 0, 0, 0, 0, 1000, 1);
    // x and y start at 7 and 8 to show that a refused point leaves them unwritten.
    Int32 x = 7, y = 8;
    // Z equal to the eye distance gives w = 0, and a point beyond it makes w negative; both are
    // refused, as is a NaN coordinate.
    EXPECT_FALSE(Project(m.proj, 0, 0, 1, 1, 1000, x, y));
    EXPECT_FALSE(Project(m.proj, 0, 0, 1, 1, 5000, x, y));
    EXPECT_FALSE(Project(m.proj, 0, 0, NAN, 1, 0, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_TRUE(Project(m.proj, 0, 0, 1, 1, 999, x, y));
}

TEST(Transform3D, BuildersWriteEveryCellOfTheirOwnMatrix)
{
    struct Builder {
        const char* what;
        std::function<void(matrice&)> first, second;
        std::vector<double> expected; // row by row, of the second call
    };
    // MakePers(4) puts -1/4 in row 4, column 3, so w = 1 - Z/4; a distance of 0 or NaN must leave
    // no perspective at all.
    const Builder builders[] = {
        {"MakeTrans", [](matrice& m) { MakeTrans(m, 7, 8, 9); }, [](matrice& m) { MakeTrans(m, 1, 2, 3); },
         {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}},
        {"MakeEch", [](matrice& m) { MakeEch(m, 7, 8, 9); }, [](matrice& m) { MakeEch(m, 2, 3, 4); },
         {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
        {"MakePers", [](matrice& m) { MakePers(m, 2); }, [](matrice& m) { MakePers(m, 4); },
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -0.25, 1}},
        {"MakePers of 0 is the identity", [](matrice& m) { MakePers(m, 2); }, [](matrice& m) { MakePers(m, 0); },
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"MakePers of NaN is the identity", [](matrice& m) { MakePers(m, 2); }, [](matrice& m) { MakePers(m, NAN); },
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"MakeRotX", [](matrice& m) { MakeRotX(m, 1); }, [](matrice& m) { MakeRotX(m, pi / 2); },
         {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
        {"MakeRotY", [](matrice& m) { MakeRotY(m, 1); }, [](matrice& m) { MakeRotY(m, pi / 2); },
         {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}},
        {"MakeRotZ", [](matrice& m) { MakeRotZ(m, 1); }, [](matrice& m) { MakeRotZ(m, pi / 2); },
         {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    };
    for (const auto& b : builders) {
        matrice m;
        m.imatrice(4, 4);
        // Every cell starts at 99, and the first call uses other arguments, so a cell that the
        // second call skipped would show 99 or a value left over from the first call.
        for (Int32 i = 1; i <= 4; ++i)
            for (Int32 j = 1; j <= 4; ++j)
                m.Put(i, j, 99.0);
        b.first(m);
        b.second(m);
        for (Int32 k = 0; k < 16; ++k)
            EXPECT_NEAR(m.Get(k / 4 + 1, k % 4 + 1), b.expected[k], 1e-9) << b.what << " cell " << k;
    }
}

namespace {

struct FitCase {
    const char* what;
    Box box;
};

const FitCase fitCases[] = {
    {"frame in millimetres", {0, 0, 0, 6000, 3000, 4000}},
    {"box around the origin", {-50, -20, -10, 50, 20, 10}},
    {"tall tower", {0, 0, 0, 2, 40, 2}},
    {"flat plate", {0, 0, 0, 4000, 3000, 0}},
    {"deep in Z", {0, 0, -900, 10, 10, 0}},
};

// Bit 2 of k picks the X end, bit 1 the Y end and bit 0 the Z end: k = 5 gives (Xmaxi, Ymini,
// Zmaxi).
void Corner(const Box& b, int k, double& X, double& Y, double& Z)
{
    X = (k & 4) ? b.Xmaxi : b.Xmini;
    Y = (k & 2) ? b.Ymaxi : b.Ymini;
    Z = (k & 1) ? b.Zmaxi : b.Zmini;
}

} // namespace

TEST(Transform3D, FitCentresTheBoxAndKeepsItOnTheCanvas)
{
    for (const auto& c : fitCases) {
        Matrices m;
        // The canvas is 600 by 400 with 40-pixel margins and the spans come out 100 smaller, at
        // 500 by 300, so the centre lands at 40 + 500/2 = 290 and 40 + 300/2 = 190.
        const Fit f = FitView(m.Refs(), c.box, 600, 400, 40, 40, 40, 40);
        EXPECT_EQ(f.dXEcran, 500);
        EXPECT_EQ(f.dYEcran, 300);
        EXPECT_DOUBLE_EQ(f.ROTX, DefaultROTX);
        EXPECT_DOUBLE_EQ(f.ROTY, DefaultROTY);
        EXPECT_EQ(f.ROTZ, 0.0);
        const Box& b = c.box;
        Int32 x, y;
        ASSERT_TRUE(Project(m.proj, f.XEcran, f.YEcran, (b.Xmini + b.Xmaxi) / 2, (b.Ymini + b.Ymaxi) / 2,
                            (b.Zmini + b.Zmaxi) / 2, x, y));
        EXPECT_NEAR(x, 290, 1) << c.what;
        EXPECT_NEAR(y, 190, 1) << c.what;
        for (int k = 0; k < 8; ++k) {
            double X, Y, Z;
            Corner(b, k, X, Y, Z);
            ASSERT_TRUE(Project(m.proj, f.XEcran, f.YEcran, X, Y, Z, x, y));
            EXPECT_TRUE(x >= 0 && x < 600 && y >= 0 && y < 400) << c.what << " corner " << k << " at " << x << "," << y;
        }
        // (VUEX, VUEY, 0) lies on the screen origin.
        ASSERT_TRUE(Project(m.proj, f.XEcran, f.YEcran, f.VUEX, f.VUEY, 0, x, y));
        EXPECT_EQ(x, f.XEcran);
        EXPECT_EQ(y, f.YEcran);
    }
}

TEST(Transform3D, ModelOfOnePointFitsWithoutNaN)
{
    Matrices m;
    const Fit f = FitView(m.Refs(), Box{}, 600, 400, 40, 40, 40, 40);
    EXPECT_EQ(f.VUEZ, 0.0);
    EXPECT_DOUBLE_EQ(f.echX, 30.0); // spans of 10: min(500 / 10, 300 / 10)
    Int32 x, y;
    ASSERT_TRUE(Project(m.proj, f.XEcran, f.YEcran, 0, 0, 0, x, y));
    EXPECT_EQ(x, 290);
    EXPECT_EQ(y, 190);
    // All 16 cells of proj must stay finite for a box with no extent.
    for (Int32 i = 1; i <= 4; ++i)
        for (Int32 j = 1; j <= 4; ++j)
            EXPECT_TRUE(std::isfinite(m.proj.Get(i, j)));
}

TEST(Transform3D, SameFrameInMetresAndMillimetresGivesTheSamePicture)
{
    const Box metres{0, 0, 0, 6, 3, 4}, mm{0, 0, 0, 6000, 3000, 4000};
    Matrices a, b;
    const Fit fa = FitView(a.Refs(), metres, 600, 400, 40, 40, 40, 40);
    const Fit fb = FitView(b.Refs(), mm, 600, 400, 40, 40, 40, 40);
    // The millimetre points are the metre points times 1000, and each pair must land within a
    // pixel of each other, so the picture does not depend on the unit.
    const double pts[][3] = {{0, 0, 0}, {6, 0, 0}, {6, 3, 4}, {0, 3, 4}, {3, 1.5, 2}, {1, 2.5, 0.5}};
    for (const auto& p : pts) {
        Int32 xa, ya, xb, yb;
        ASSERT_TRUE(Project(a.proj, fa.XEcran, fa.YEcran, p[0], p[1], p[2], xa, ya));
        ASSERT_TRUE(Project(b.proj, fb.XEcran, fb.YEcran, p[0] * 1000, p[1] * 1000, p[2] * 1000, xb, yb));
        EXPECT_NEAR(xa, xb, 1);
        EXPECT_NEAR(ya, yb, 1);
    }
}

TEST(Transform3D, ViewCentreStaysOnTheScreenOriginWhateverTheNavigation)
{
    Matrices m;
    const Box box{-3, 0, -1, 7, 9, 5};
    Fit f = FitView(m.Refs(), box, 600, 400, 40, 40, 40, 40);
    // A fixed seed replays the same 200 steps of zooms, turns, drags and screen shifts on every
    // run.
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> pick(0, 5);
    double ROTX = f.ROTX, ROTY = f.ROTY, echX = f.echX;
    Int32 XEcran = f.XEcran, YEcran = f.YEcran;
    for (int step = 0; step < 200; ++step) {
        switch (pick(rng)) {
        case 0: echX *= 1.1; break;
        case 1: echX *= 0.9; break;
        case 2: ROTX += 0.08726646261111111; break;
        case 3: ROTY -= 0.08726646261111111; break;
        case 4: ROTY += 37 * pi / 180; ROTX -= 12 * pi / 180; break; // a drag
        default: XEcran += 20; YEcran -= 20; break;
        }
        // Each step rebuilds proj with the fitted VUEX, VUEY and VUEZ times the current scale, so
        // (VUEX, VUEY, 0) must project exactly onto the moved (XEcran, YEcran) whatever the turns.
        MakeProj(m.Refs(), ROTX, ROTY, 0, f.VUEX * echX, f.VUEY * echX, f.VUEZ * echX, echX);
        Int32 x, y;
        ASSERT_TRUE(Project(m.proj, XEcran, YEcran, f.VUEX, f.VUEY, 0, x, y));
        ASSERT_EQ(x, XEcran) << "step " << step;
        ASSERT_EQ(y, YEcran) << "step " << step;
    }
}
