// Segments and polygons cut to a rectangle.
#include "graph/Clip.h"

#include <gtest/gtest.h>

namespace {

// Read by the cases as x from 0 to 100 and y from 0 to 50, an area of 5000.
const ClipRect kRect{0, 0, 100, 50};

// ClipSegment reports whether any part lies in the rectangle and moves both ends in place onto
// that part: (-100, 25) to (200, 25) becomes (0, 25) to (100, 25).
TEST(Clip, SegmentKeepsThePartWithinTheRectangle)
{
    struct Case {
        const char* what;
        ScreenPoint a, b;
        bool kept;
        ScreenPoint from, to;
    };
    // The inclined line is y = x / 2, so it meets the corners exactly even with ends at 1e13; the
    // corner case's line y = x - 110 passes below (100, 0).
    const Case cases[] = {
        {"within, untouched", {10.25, 5.5}, {90, 45}, true, {10.25, 5.5}, {90, 45}},
        {"across, both ends cut", {-100, 25}, {200, 25}, true, {0, 25}, {100, 25}},
        {"upright, one end cut", {50, -1e12}, {50, 10}, true, {50, 0}, {50, 10}},
        {"inclined, far ends", {-1e13, -0.5e13}, {1e13, 0.5e13}, true, {0, 0}, {100, 50}},
        {"beside", {-10, 0}, {-1, 50}, false, {}, {}},
        {"past a corner", {90, -20}, {120, 10}, false, {}, {}},
        {"one point outside", {-5, -5}, {-5, -5}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // These are copies, since the ends are rewritten in place.
        ScreenPoint a = c.a, b = c.b;
        ASSERT_EQ(ClipSegment(a, b, kRect), c.kept);
        if (!c.kept)
            continue;
        EXPECT_NEAR(a.x, c.from.x, 1e-9);
        EXPECT_NEAR(a.y, c.from.y, 1e-9);
        EXPECT_NEAR(b.x, c.to.x, 1e-9);
        EXPECT_NEAR(b.y, c.to.y, 1e-9);
    }
}

TEST(Clip, PolygonCutToTheRectangle)
{
    using Polygon = std::vector<ScreenPoint>;
    // Compares vertex by vertex, so the clipped polygon must keep its start and order; in the
    // corner case the edge from (120, 10) to (80, 40) crosses x = 100 halfway, which gives (100,
    // 25).
    auto same = [](const Polygon& p, const Polygon& q) {
        if (p.size() != q.size())
            return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::fabs(p[i].x - q[i].x) > 1e-9 || std::fabs(p[i].y - q[i].y) > 1e-9)
                return false;
        return true;
    };
    Polygon work;
    auto clip = [&](Polygon p) {
        ClipPolygon(p, kRect, work);
        return p;
    };
    // Within: the polygon itself.
    const Polygon inside = {{10, 10}, {60, 10}, {30, 40}};
    EXPECT_TRUE(same(clip(inside), inside));
    // Wholly outside: nothing.
    EXPECT_TRUE(clip({{200, 10}, {300, 10}, {250, 40}}).empty());
    // Holding the whole rectangle: the rectangle.
    const Polygon around = clip({{-1e13, -1e13}, {1e13, -1e13}, {0, 1e13}});
    ASSERT_FALSE(around.empty());
    for (const ScreenPoint& p : around)
        EXPECT_TRUE(kRect.Contains(p)) << p.x << "," << p.y;
    // Shoelace sum; its absolute half is the area whatever the start vertex or winding of the
    // clipped result.
    double area = 0;
    for (std::size_t i = 0; i < around.size(); ++i) {
        const ScreenPoint& p = around[i];
        const ScreenPoint& q = around[(i + 1) % around.size()];
        area += p.x * q.y - q.x * p.y;
    }
    EXPECT_NEAR(std::fabs(area) / 2, 100 * 50, 1e-6);
    // A corner cut off: the triangle keeps its part, corners on the side.
    EXPECT_TRUE(same(clip({{80, 10}, {120, 10}, {80, 40}}), Polygon{{80, 10}, {100, 10}, {100, 25}, {80, 40}}));
}

} // namespace
