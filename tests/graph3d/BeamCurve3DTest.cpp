/*
 * Tests two functions: DeformedBeam, which samples a beam between two displaced and turned ends at
 * eleven points, and TurnedChord, which turns a direction by three angles. End builds a BeamEnd
 * from a position and up to six end values, filled into d in order, and StartDirection estimates
 * the unit tangent at the first sample. The cases cover straight beams, an end turned about Z, the
 * order of the turns, and ends displaced onto the same point.
 */
#include "graph3d/BeamCurve3D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace view3d;

namespace {

BeamEnd End(double X, double Y, double Z, std::initializer_list<double> d = {})
{
    BeamEnd e;
    e.X = X;
    e.Y = Y;
    e.Z = Z;
    int k = 0;
    for (double v : d)
        e.d[k++] = v;
    return e;
}

// Direction at s = 0 from the first four samples (exact for a cubic).
Point3 StartDirection(const BeamSamples& p)
{
    Point3 t;
    double n = 0;
    for (int k = 0; k < 3; ++k) {
        // One-sided difference with weights -11, 18, -9, 2 over the first four samples, exact for
        // a cubic; the 1/(6h) factor is dropped because the vector is normalised.
        t[k] = -11 * p[0][k] + 18 * p[1][k] - 9 * p[2][k] + 2 * p[3][k];
        n += t[k] * t[k];
    }
    for (double& v : t)
        v /= std::sqrt(n);
    return t;
}

} // namespace

TEST(BeamCurve3D, StraightWhenNothingBendsIt)
{
    struct Case {
        const char* what;
        BeamEnd a, b;
        Point3 shift;
    };
    const Case cases[] = {
        {"no motion", End(1, 2, 3), End(11, 7, -2), {0, 0, 0}},
        {"equal displacements", End(1, 2, 3, {0.5, -1, 2}), End(11, 7, -2, {0.5, -1, 2}), {0.5, -1, 2}},
        {"twist about its own axis", End(0, 0, 0, {0, 0, 0, 0.4}), End(10, 0, 0, {0, 0, 0, -0.3}), {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const BeamSamples p = DeformedBeam(c.a, c.b);
        for (int i = 0; i <= 10; ++i) {
            const double f = i / 10.0;
            EXPECT_NEAR(p[i][0], c.a.X + f * (c.b.X - c.a.X) + c.shift[0], 1e-9) << c.what << " sample " << i;
            EXPECT_NEAR(p[i][1], c.a.Y + f * (c.b.Y - c.a.Y) + c.shift[1], 1e-9) << c.what << " sample " << i;
            EXPECT_NEAR(p[i][2], c.a.Z + f * (c.b.Z - c.a.Z) + c.shift[2], 1e-9) << c.what << " sample " << i;
        }
    }
}

TEST(BeamCurve3D, EndTurnedAboutZLeavesAlongTheTurnedChord)
{
    const double theta = 0.2;
    // A turn of 0.2 in d[5] at the first end only; the tangent should be (cos 0.2, sin 0.2, 0),
    // about (0.980, 0.199, 0), while the far end stays at 10,0.
    const BeamSamples p = DeformedBeam(End(0, 0, 0, {0, 0, 0, 0, 0, theta}), End(10, 0, 0));
    const Point3 t = StartDirection(p);
    EXPECT_NEAR(t[0], std::cos(theta), 1e-9);
    EXPECT_NEAR(t[1], std::sin(theta), 1e-9);
    EXPECT_NEAR(t[2], 0.0, 1e-12);
    EXPECT_NEAR(p[10][0], 10.0, 1e-9);
    EXPECT_NEAR(p[10][1], 0.0, 1e-9);
}

TEST(BeamCurve3D, TurnsAboutZThenYThenX)
{
    const double hp = 1.5707963267948966;
    // A quarter turn about Z takes (1,0,0) to (0,1,0), no turn about Y follows, and a quarter turn
    // about X then takes it to (0,0,1).
    const Point3 t = TurnedChord({1, 0, 0}, hp, 0, hp);
    EXPECT_NEAR(t[0], 0, 1e-12);
    EXPECT_NEAR(t[1], 0, 1e-12);
    EXPECT_NEAR(t[2], 1, 1e-12);
}

TEST(BeamCurve3D, ChordOfZeroLengthGivesTheFirstDisplacedEnd)
{
    // The ends move by +5 and -5 along X and meet at X = 5, so every sample is (5,0,0), whatever
    // the end rotations.
    const BeamSamples p = DeformedBeam(End(0, 0, 0, {5, 0, 0, 0.1}), End(10, 0, 0, {-5, 0, 0, 0, 0.2}));
    for (const auto& s : p) {
        EXPECT_EQ(s[0], 5.0);
        EXPECT_EQ(s[1], 0.0);
        EXPECT_EQ(s[2], 0.0);
    }
}
