#pragma once
// Basic types of the model: the Int32 of documents and tables, and the one
// conversion from Double that every node number, flag and pixel goes through.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using Int32 = std::int32_t;

// Round to nearest (half away from zero), NaN gives 0, out-of-range values clamp.
inline Int32 ToInt32(double v)
{
    // A whole number in range, as node and element numbers are, is itself.
    if (v >= -2147483648.0 && v <= 2147483647.0) {
        const auto whole = static_cast<Int32>(v);
        if (static_cast<double>(whole) == v)
            return whole;
    }
    if (std::isnan(v))
        return 0;
    const double r = std::round(v);
    if (r <= static_cast<double>(std::numeric_limits<Int32>::min()))
        return std::numeric_limits<Int32>::min();
    if (r >= static_cast<double>(std::numeric_limits<Int32>::max()))
        return std::numeric_limits<Int32>::max();
    return static_cast<Int32>(r);
}
