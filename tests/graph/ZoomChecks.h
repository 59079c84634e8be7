#pragma once
// What the extreme zoom tests read of a recorded log: the segments it draws
// (lines, and polygons of two corners) and the filled polygons, as numbers.
#include "platform/RecordingGraphics.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace graphtest {

// The numbers after the call's name.
inline std::vector<double> Numbers(const std::string& line)
{
    std::vector<double> v;
    std::stringstream s(line.substr(line.find(' ') + 1));
    std::string item;
    while (std::getline(s, item, ','))
        v.push_back(std::stod(item));
    return v;
}

struct DrawnSegment {
    double x1, y1, x2, y2;
    double Length() const { return std::hypot(x2 - x1, y2 - y1); }
    // The sine of the angle between the segment and the direction (dx, dy).
    double Sine(double dx, double dy) const
    {
        return std::fabs((x2 - x1) * dy - (y2 - y1) * dx) / (Length() * std::hypot(dx, dy));
    }
    // The distance from (x, y) to the line through the segment.
    double Distance(double x, double y) const
    {
        return std::fabs((x2 - x1) * (y - y1) - (y2 - y1) * (x - x1)) / Length();
    }
};

// The segments of the log at least `least` pixels long.
inline std::vector<DrawnSegment> Segments(const RecordingGraphics& g, double least)
{
    std::vector<DrawnSegment> out;
    for (const std::string& l : g.log) {
        if (l.rfind("DrawLine ", 0) != 0 && l.rfind("DrawPolygon ", 0) != 0)
            continue;
        const std::vector<double> v = Numbers(l);
        if (v.size() != 4)
            continue;
        const DrawnSegment s{v[0], v[1], v[2], v[3]};
        if (s.Length() >= least)
            out.push_back(s);
    }
    return out;
}

// Whether (x, y) lies inside the polygon of the flat list xy (even-odd rule).
inline bool Inside(const std::vector<double>& xy, double x, double y)
{
    bool in = false;
    for (std::size_t i = 0, j = xy.size() - 2; i < xy.size(); j = i, i += 2)
        if ((xy[i + 1] > y) != (xy[j + 1] > y) &&
            x < (xy[j] - xy[i]) * (y - xy[i + 1]) / (xy[j + 1] - xy[i + 1]) + xy[i])
            in = !in;
    return in;
}

} // namespace graphtest
