#include "graph/Clip.h"

#include <algorithm>

// Along a-b, p(t) = a + t (b - a); each side of r keeps the t where
// p[i] t <= q[i].
bool ClipSegment(ScreenPoint& a, ScreenPoint& b, const ClipRect& r)
{
    if (r.Contains(a) && r.Contains(b))
        return true;
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
    double t0 = 0.0, t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const ScreenPoint from = a;
    if (t1 < 1.0)
        b = {from.x + t1 * dx, from.y + t1 * dy};
    if (t0 > 0.0)
        a = {from.x + t0 * dx, from.y + t0 * dy};
    return true;
}

namespace {

// One side of the rectangle: inside(p), and where the edge p-q crosses it.
struct Side {
    int axis;     // 0 x, 1 y
    double at;    // the side's coordinate
    bool below;   // inside means coordinate <= at
};

double Coordinate(const ScreenPoint& p, int axis) { return axis == 0 ? p.x : p.y; }

bool Inside(const ScreenPoint& p, const Side& s)
{
    const double c = Coordinate(p, s.axis);
    return s.below ? c <= s.at : c >= s.at;
}

ScreenPoint Crossing(const ScreenPoint& p, const ScreenPoint& q, const Side& s)
{
    const double t = (s.at - Coordinate(p, s.axis)) / (Coordinate(q, s.axis) - Coordinate(p, s.axis));
    ScreenPoint c{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
    // Exactly on the side, whatever the rounding of t.
    (s.axis == 0 ? c.x : c.y) = s.at;
    return c;
}

} // namespace

void ClipPolygon(std::vector<ScreenPoint>& polygon, const ClipRect& r, std::vector<ScreenPoint>& work)
{
    if (std::all_of(polygon.begin(), polygon.end(), [&](const ScreenPoint& p) { return r.Contains(p); }))
        return;
    const Side sides[4] = {{0, r.left, false}, {0, r.right, true}, {1, r.top, false}, {1, r.bottom, true}};
    std::vector<ScreenPoint>& in = polygon;
    for (const Side& s : sides) {
        work.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const ScreenPoint& p = in[i];
            const ScreenPoint& q = in[(i + 1) % in.size()];
            const bool pIn = Inside(p, s), qIn = Inside(q, s);
            if (pIn)
                work.push_back(p);
            if (pIn != qIn)
                work.push_back(Crossing(p, q, s));
        }
        in.swap(work);
        if (in.empty())
            break;
    }
    // Corners so far apart that their differences overflow cut to nothing.
    if (!std::all_of(in.begin(), in.end(), Drawable))
        in.clear();
}
