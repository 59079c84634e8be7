/*
 * Sizes columns from their formats with a text measure the caller supplies. WidestText builds the
 * widest number a format can print, and ShownWidth widens a column's stored width to fit it plus
 * margins. CellText trims the padding from a cell's formatted value.
 */
#include "grid/CellLayout.h"

#include "core/UiServices.h"

#include <algorithm>
#include <cmath>

namespace CellLayout {

double WidestText(const std::string& format, const TextMeasure& width)
{
    const auto f = SplitFormat(format);
    if (!f || f->width <= 0)
        return 0.0;
    char digit = '0';
    // Uses the widest of the ten digits; on a tie the lower digit stays.
    for (char d = '1'; d <= '9'; ++d)
        if (width(std::string(1, d)) > width(std::string(1, digit)))
            digit = d;
    const std::size_t point = f->mask.find('.');
    const bool hasPoint = point != std::string::npos;
    const auto decimals = hasPoint ? f->mask.size() - point - 1 : 0;
    const auto digits = static_cast<std::size_t>(f->width - (hasPoint ? 1 : 0));
    // sign, then n digits with the separator before the decimals
    const auto number = [&](const std::string& sign, std::size_t n) {
        std::string s = sign + std::string(n, digit);
        if (hasPoint)
            s.insert(s.size() - std::min(decimals, n), 1, Ui().DecimalSeparator());
        return width(s);
    };
    double widest = number("", digits);
    // A minus sign takes one character, so the negative candidate has one digit fewer. A width of
    // 8 with two decimals compares 7 digits against a minus and 6 digits, each with the separator
    // before the last two.
    if (digits > 0)
        widest = std::max(widest, number("-", digits - 1));
    return widest;
}

Int32 ShownWidth(const cArray& t, Int32 j, Int32 margins, const TextMeasure& width)
{
    if (j < 0 || static_cast<std::size_t>(j) >= t.largCol.size())
        return 0;
    const Int32 stored = t.largCol[static_cast<std::size_t>(j)];
    if (stored <= 0)
        return 0;
    const std::string& format = static_cast<std::size_t>(j) < t.FormatCol.size() ? t.FormatCol[static_cast<std::size_t>(j)] : std::string();
    const double widest = WidestText(format, width);
    // Never narrower than the stored width: stored 100, margins 6 and widest 97.5 give 104, while
    // widest 83.2 keeps 100.
    return widest > 0 ? std::max(stored, ToInt32(std::ceil(widest)) + margins) : stored;
}

std::string CellText(const cArray& t, Int32 row, Int32 col)
{
    const std::string s = t.Printf(row, col);
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

} // namespace CellLayout
