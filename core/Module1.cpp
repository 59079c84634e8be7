#include "core/Module1.h"

#include "core/UiServices.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace Module1 {

std::string PrefUniteF;
std::string PrefUniteLg;
Int32 prefNbDigitEntier = 8;
Int32 prefNbDigitDeci = 3;
Int32 PrefWindowLeft = 0, PrefWindowTop = 0, PrefWindowWidth = 0, PrefWindowHeight = 0;
Int32 PrefGraphiqueLeft = 0, PrefGraphiqueTop = 0, PrefGraphiqueWidth = 0, PrefGraphiqueHeight = 0;
Int32 glastclick = 0;

Int32 ClampDigitEntier(Int32 n) { return std::clamp(n, kMinDigitEntier, kMaxDigitEntier); }
Int32 ClampDigitDeci(Int32 n) { return std::clamp(n, kMinDigitDeci, kMaxDigitDeci); }

bool IsForceUnit(const std::string& s) { return s == "N" || s == "Kg" || s == "ton" || s == "lbf"; }

bool IsLengthUnit(const std::string& s)
{
    return s == "mm" || s == "cm" || s == "dm" || s == "m" || s == "in" || s == "ft" || s == "yd";
}

// ---- Messages -------------------------------------------------------------

void MessageErreur(const std::string& text)
{
    Ui().Beep();
    Ui().MessageBox(text);
}

void MessageErreur1(const std::string& text, Int32 n) { MessageErreur(text + ": " + std::to_string(n)); }

void MessageErreur2(const std::string& text, Int32 a, Int32 b)
{
    MessageErreur(text + ": \r" + std::to_string(a) + "\r" + std::to_string(b));
}

// ---- Checks of typed numbers ----------------------------------------------

bool Chiffre(const std::string& c) { return c >= "0" && c <= "9"; }

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool CheckFloat(std::string& s)
{
    const char sep = Ui().DecimalSeparator();
    std::string out;
    int counted = 0;
    bool separatorSeen = false;
    for (const char c : s) {
        if (IsDigit(c)) {
            out += c;
            ++counted;
        } else if (c == ' ') {
        } else if (c == '.' || c == ',') {
            if (separatorSeen)
                return false;
            separatorSeen = true;
            out += sep;
            ++counted;
        } else if (c == '-') {
            if (counted > 0)
                return false;
            out += '-';
            ++counted;
        } else if (c == '+') {
            // A plus sign leaves the count alone, so "+-5" passes.
            if (counted > 0)
                return false;
            out += '+';
        } else {
            return false;
        }
    }
    s = out;
    return true;
}

bool CheckInt(std::string& s)
{
    std::string out;
    for (const char c : s) {
        if (IsDigit(c))
            out += c;
        else if (c != ' ')
            return false;
    }
    s = out;
    return true;
}

std::optional<double> TextToDouble(const std::string& s)
{
    const char sep = Ui().DecimalSeparator();
    // The signs CheckFloat lets through: plus signs, then at most one minus.
    std::size_t p = 0;
    while (p < s.size() && s[p] == '+')
        ++p;
    bool negative = false;
    if (p < s.size() && s[p] == '-') {
        negative = true;
        ++p;
    }
    if (p == s.size())
        return 0.0;

    std::string number;  // digits with '.' for from_chars, which ignores the locale
    bool anyDigit = false, nonZeroInteger = false, separatorSeen = false;
    for (; p < s.size(); ++p) {
        const char c = s[p];
        if (IsDigit(c)) {
            anyDigit = true;
            nonZeroInteger = nonZeroInteger || (!separatorSeen && c != '0');
            number += c;
        } else if (c == sep && !separatorSeen) {
            separatorSeen = true;
            number += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;

    double v = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) {
        if (nonZeroInteger)
            return std::nullopt;  // overflow
        v = 0.0;                  // underflow
    } else if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

// ---- Number formats --------------------------------------------------------

namespace {

struct Mask {
    char sign = 0;          // 0, '-' or '+'
    int minInt = 0;         // "0" in the integer part
    bool point = false;
    int decimals = 0;       // "0" and "#" after the point
    int minDecimals = 0;    // up to the last "0" after the point
};

Mask ParseMask(const std::string& mask)
{
    Mask m;
    std::size_t p = 0;
    if (!mask.empty() && (mask[0] == '-' || mask[0] == '+')) {
        m.sign = mask[0];
        p = 1;
    }
    for (; p < mask.size(); ++p) {
        const char c = mask[p];
        if (c == '.' && !m.point) {
            m.point = true;
        } else if (c == '0' || c == '#') {
            if (m.point) {
                ++m.decimals;
                if (c == '0')
                    m.minDecimals = m.decimals;
            } else if (c == '0') {
                ++m.minInt;
            }
        }
        // Other characters are not part of the masks the program makes; ignored.
    }
    return m;
}

// The exact decimal expansion of |x| (a double has finitely many decimals),
// cut after `decimals` places and rounded half away from zero.
// Returns the digits and how many of them form the integer part.
void RoundedDigits(double ax, int decimals, std::string& digits, std::size_t& intLen)
{
    int e = 0;
    std::frexp(ax, &e);
    // ax = M * 2^(e - 53) has at most 53 - e decimals; keep one more than shown at least.
    const int exact = std::max(decimals + 1, std::min(53 - e, 1100));
    std::vector<char> buf(static_cast<std::size_t>(exact) + 340);
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), ax, std::chars_format::fixed, exact);
    const std::string text(buf.data(), r.ptr);

    const std::size_t dot = text.find('.');
    intLen = dot;
    digits = text.substr(0, dot) + text.substr(dot + 1, static_cast<std::size_t>(decimals));
    const bool up = text[dot + 1 + static_cast<std::size_t>(decimals)] >= '5';
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++intLen;
        } else {
            ++digits[i - 1];
        }
    }
}

} // namespace

std::string Format(double x, const std::string& mask)
{
    const Mask m = ParseMask(mask);
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x < 0 ? "-Inf" : "Inf";

    std::string digits;
    std::size_t intLen = 0;
    RoundedDigits(std::fabs(x), m.decimals, digits, intLen);

    std::string intPart = digits.substr(0, intLen);
    std::string decPart = digits.substr(intLen);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;

    // Integer digits: leading zeros dropped, then padded to the mask's "0" count.
    const std::size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
    if (intPart.size() < static_cast<std::size_t>(m.minInt))
        intPart.insert(0, static_cast<std::size_t>(m.minInt) - intPart.size(), '0');
    // Optional decimals ("#") are shown only when significant.
    while (decPart.size() > static_cast<std::size_t>(m.minDecimals) && decPart.back() == '0')
        decPart.pop_back();

    std::string out;
    // A value that rounds to zero carries no minus sign. Without a sign in the
    // mask a negative number still shows its minus rather than losing it.
    if (x < 0 && !zero)
        out += '-';
    else if (m.sign == '+')
        out += '+';
    out += intPart;
    if (m.point)
        out += Ui().DecimalSeparator();
    out += decPart;
    return out;
}

std::string FormatNum(double x)
{
    const Int32 nInt = ClampDigitEntier(prefNbDigitEntier);
    const Int32 nDec = ClampDigitDeci(prefNbDigitDeci);
    std::string mask = "-";
    if (nInt >= 3)
        mask.append(static_cast<std::size_t>(nInt - 2), '#');
    mask += "0.";
    mask.append(static_cast<std::size_t>(nDec), '0');
    return Format(x, mask);
}

std::string MadeFormatCol(Int32 nInt, Int32 nDec)
{
    if (nInt < 5)
        nInt = 5;
    if (nDec < 0)
        nDec = 2;
    nInt = ClampDigitEntier(nInt);
    nDec = ClampDigitDeci(nDec);
    const Int32 width = nInt + nDec + (nDec > 0 ? 1 : 0);
    std::string f = Format(width, "00") + "-";
    f.append(static_cast<std::size_t>(nInt - 2), '#');
    f += '0';
    if (nDec > 0) {
        f += '.';
        f.append(static_cast<std::size_t>(nDec), '0');
    }
    return f;
}

std::string FormatCell(double x, Int32 w, const std::string& mask)
{
    if (w <= 0)
        return {};
    const std::string number = Format(x, mask);
    const auto n = static_cast<std::size_t>(w);
    // A number cut to its last digits would read as another number.
    if (number.size() > n)
        return std::string(n, '#');
    const std::string text = std::string(27, ' ') + number;
    return n >= text.size() ? text : text.substr(text.size() - n);
}

// ---- Plane geometry and the end-condition cubic ----------------------------

double angle(double dx, double dy)
{
    const double halfPi = 1.570796327;
    const double pi = 3.141592654;
    if (dx >= 0) {
        if (dy >= 0)
            return dx == 0 ? halfPi : std::atan(dy / dx);
        return dx == 0 ? -halfPi : -std::atan(std::fabs(dy / dx));
    }
    if (dy >= 0)
        return pi - std::atan(std::fabs(dy / dx));
    return std::atan(std::fabs(dy / dx)) - pi;
}

void rotation(double& x, double& y, double t)
{
    const double x0 = x, y0 = y;
    x = x0 * std::cos(t) - y0 * std::sin(t);
    y = x0 * std::sin(t) + y0 * std::cos(t);
}

void ResolSyst(double y0, double s0, double yL, double sL, double L, double c[4])
{
    c[1] = (3 * yL - 3 * y0 - sL * L - 2 * s0 * L) / (L * L);
    c[0] = ((sL - s0) - 2 * c[1] * L) / (3 * L * L);
    c[2] = s0;
    c[3] = y0;
}

} // namespace Module1
