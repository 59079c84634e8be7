#include "platform/NumberText.h"

#include "core/UiServices.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// The shortest text of v that reads back to it, with the system separator;
// fixed: never in exponent form.
std::string Shortest(double v, bool fixed)
{
    if (v == 0.0)
        return "0"; // no "-0"
    char buf[400]; // the longest fixed form of a double is 309 digits and a sign
    const auto res = fixed ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    const char sep = Ui().DecimalSeparator();
    for (char& c : s)
        if (c == '.')
            c = sep;
    return s;
}

} // namespace

std::string NumberText(double v) { return Shortest(v, false); }

std::string FixedNumberText(double v)
{
    if (!std::isfinite(v))
        return std::isnan(v) ? "NaN" : (v > 0 ? "Inf" : "-Inf");
    return Shortest(v, true);
}

std::optional<double> NumberFromText(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    std::string s = text.substr(first, last - first + 1);
    const char sep = Ui().DecimalSeparator();
    for (char& c : s) {
        if (c == sep)
            c = '.';
        else if (c == '.' || c == ',')
            return std::nullopt; // a separator that is not the system's
    }
    std::size_t start = s[0] == '+' ? 1 : 0;
    // from_chars would take "inf" and "nan"; only digits may start a number.
    const std::size_t body = start + (start < s.size() && s[start] == '-' ? 1 : 0);
    if (body >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[body])) || s[body] == '.'))
        return std::nullopt;
    if (start == 1 && s[1] == '-')
        return std::nullopt;
    double v = 0.0;
    const auto res = std::from_chars(s.data() + start, s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}
