#include "settings/TypedNumbers.h"

#include "core/Module1.h"

#include <algorithm>

namespace settings {

std::optional<double> ReadDecimal(std::string text)
{
    if (!Module1::CheckFloat(text))
        return std::nullopt;
    // CheckFloat lets any number of plus signs through before the first
    // counted character; storing 0 or 3 for "+-3" would hide a typing slip.
    if (std::count(text.begin(), text.end(), '+') + std::count(text.begin(), text.end(), '-') > 1)
        return std::nullopt;
    return Module1::TextToDouble(text);
}

std::optional<double> ReadWhole(std::string text)
{
    if (!Module1::CheckInt(text))
        return std::nullopt;
    return Module1::TextToDouble(text);
}

std::optional<Int32> ReadCount(std::string text, Int32 lo, Int32 hi)
{
    const std::optional<double> v = ReadWhole(std::move(text));
    if (!v || *v < lo || *v > hi)
        return std::nullopt;
    return ToInt32(*v);
}

} // namespace settings
