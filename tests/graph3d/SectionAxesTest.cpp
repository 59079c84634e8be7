/*
 * Checks the local axes that LocalAxes writes into a 4 x 4 matrix for a member running from a
 * fixed node in each direction in the table, including a member of zero length.
 */
#include "graph3d/SectionAxes.h"

#include <gtest/gtest.h>

using view3d::LocalAxes;

namespace {

struct AxesCase {
    const char* what;
    double to[3];
    double y[3], z[3];
};

} // namespace

TEST(SectionAxes, LocalAxesOfTheFrameModel)
{
    // r, a and b are parts of unit vectors: r*r + r*r and a*a + b*b + a*a both come to 1.
    const double r = 0.70710678, a = 0.40824829, b = 0.81649658;
    const AxesCase cases[] = {
        {"along +X", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"vertical up", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"vertical down", {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {"along +Z", {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {"along -X", {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"towards (1, 1, 1)", {1, 1, 1}, {-a, b, -a}, {-r, 0, r}},
        {"towards (-1, 1, 0)", {-1, 1, 0}, {r, r, 0}, {0, 0, -1}},
        {"coincident nodes", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        matrice g;
        // Every cell starts at 5, so each axis value and each zero checked below must have been
        // written by LocalAxes.
        g.imatrice(4, 4);
        for (Int32 i = 1; i <= 4; ++i)
            for (Int32 j = 1; j <= 4; ++j)
                g.Put(i, j, 5.0);
        // The start node is (2, 3, 4), so only the difference between the ends counts; local x, y
        // and z go in columns 1 to 3.
        LocalAxes(g, 2, 3, 4, 2 + c.to[0], 3 + c.to[1], 4 + c.to[2]);
        for (Int32 i = 0; i < 3; ++i) {
            EXPECT_NEAR(g.Get(i + 1, 2), c.y[i], 1e-6) << c.what << " local y " << i;
            EXPECT_NEAR(g.Get(i + 1, 3), c.z[i], 1e-6) << c.what << " local z " << i;
        }
        // In every case local z has no Y part, and a zero length expects local x along +X.
        const double L = std::sqrt(c.to[0] * c.to[0] + c.to[1] * c.to[1] + c.to[2] * c.to[2]);
        for (Int32 i = 0; i < 3; ++i)
            EXPECT_NEAR(g.Get(i + 1, 1), L > 0 ? c.to[i] / L : (i == 0 ? 1.0 : 0.0), 1e-9) << c.what << " local x";
        for (Int32 k = 1; k <= 4; ++k) {
            EXPECT_EQ(g.Get(4, k), 0.0) << c.what;
            EXPECT_EQ(g.Get(k, 4), 0.0) << c.what;
        }
    }
}
