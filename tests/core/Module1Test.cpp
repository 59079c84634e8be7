/*
 * Checks the Module1 helpers: error boxes, the checks and parsing of number text, masked number
 * formatting, unit names, digit-count clamps and three geometry routines. RecordingUi records
 * beeps and messages in its log, and the character given to it sets the decimal separator that the
 * checks, parsing and formats follow. DigitsGuard sets the global digit counts that FormatNum
 * reads, for one case only. Most tests run a table of inputs and expected outputs and stream the
 * input into any failure.
 */
#include "core/Module1.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace Module1;

namespace {

// Used in the Format cases, which show the text NaN rather than digits.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Gives Inf, and -Inf when negated, under any mask.
const double kInf = std::numeric_limits<double>::infinity();

// Keeps the digit globals of the other tests out of reach.
class DigitsGuard {
public:
    // Saves both globals before overwriting them, so the destructor can put back what other tests
    // left.
    DigitsGuard(Int32 nInt, Int32 nDec) : int_(prefNbDigitEntier), dec_(prefNbDigitDeci)
    {
        prefNbDigitEntier = nInt;
        prefNbDigitDeci = nDec;
    }
    // Runs at the end of each loop iteration, so one case's digit counts never reach the next case
    // or another test.
    ~DigitsGuard()
    {
        prefNbDigitEntier = int_;
        prefNbDigitDeci = dec_;
    }

private:
    Int32 int_, dec_;
};

} // namespace

// Every message call beeps once and then shows one box. MessageErreur1 appends ": " and the
// number, so "Row" with -12 shows "Row: -12". MessageErreur2 puts each number after a \r. Empty
// text still beeps and still shows a box.
TEST(Module1Messages, BeepThenOneBoxWithTheSpecifiedText)
{
    struct Case {
        std::function<void()> call;
        std::string shown;
    };
    const Case cases[] = {
        {[] { MessageErreur("Nodes 3 and 5 are coincident."); }, "Nodes 3 and 5 are coincident."},
        {[] { MessageErreur1("One of elem characteristic is incorrect.", 3); }, "One of elem characteristic is incorrect.: 3"},
        {[] { MessageErreur1("Row", -12); }, "Row: -12"},
        {[] { MessageErreur2("Two rows conflict", 4, 17); }, "Two rows conflict: \r4\r17"},
        {[] { MessageErreur(""); }, ""},
    };
    for (const auto& c : cases) {
        // A new recorder per case, so the log holds only this call's beep and box.
        RecordingUi ui;
        c.call();
        EXPECT_EQ(ui.log, (std::vector<std::string>{"beep", "message:" + c.shown}));
    }
}

// On success, CheckFloat strips every space and turns a '.' or ',' into the system separator; on
// failure it leaves the text as it was. For example, " 1 234.5 " with ',' becomes "1234,5". Blank
// text passes as "". Two separators fail even when they differ, as "1,2.5" does. A minus must lead
// and appear once. Exponents and non-ASCII letters fail. The leading-plus rows pass unchanged.
TEST(Module1Checks, CheckFloatNormalisesOrLeavesTextUnchanged)
{
    struct Case {
        char sep;
        std::string in;
        bool ok;
        std::string out;  // the text afterwards
    };
    const Case cases[] = {
        {',', "", true, ""},
        {',', "   ", true, ""},
        {',', " 1 234.5 ", true, "1234,5"},
        {',', "3,25", true, "3,25"},
        {',', "-.5", true, "-,5"},
        {',', ".", true, ","},
        {'.', "3,25", true, "3.25"},
        {'.', "-12.5", true, "-12.5"},
        {'.', "1.2.3", false, "1.2.3"},
        {'.', "1,2.5", false, "1,2.5"},
        {'.', "5-", false, "5-"},
        {'.', "--5", false, "--5"},
        {'.', "1e5", false, "1e5"},
        {'.', "+5", true, "+5"},
        {'.', "++5", true, "++5"},
        {'.', "+-5", true, "+-5"},
        {'.', "-+5", false, "-+5"},
        {'.', ".+5", false, ".+5"},
        {'.', "12\xC3\xA9", false, "12\xC3\xA9"},
    };
    for (const auto& c : cases) {
        RecordingUi ui(c.sep);
        std::string s = c.in;
        EXPECT_EQ(CheckFloat(s), c.ok) << "'" << c.in << "'";
        EXPECT_EQ(s, c.out) << "'" << c.in << "'";
        // The checks never beep or show a message, even when they reject the text.
        EXPECT_TRUE(ui.log.empty());
    }
}

// Only digits and spaces pass. On success the spaces are removed and leading zeros kept, so "1
// 000" becomes "1000" and "007" stays. A sign, point or letter fails and leaves the text
// unchanged.
TEST(Module1Checks, CheckIntAcceptsDigitsAndSpacesOnly)
{
    const struct {
        std::string in;
        bool ok;
        std::string out;
    } cases[] = {
        {"", true, ""}, {"  ", true, ""}, {"1 000", true, "1000"}, {"007", true, "007"},
        {"-3", false, "-3"}, {"2.5", false, "2.5"}, {"+4", false, "+4"}, {"4a", false, "4a"},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        EXPECT_EQ(CheckInt(s), c.ok) << "'" << c.in << "'";
        EXPECT_EQ(s, c.out);
    }
}

// True only for a one-character string '0' to '9'. '/' and ':' sit just outside that range in
// ASCII, and "9a" fails for its length.
TEST(Module1Checks, ChiffreComparesAsText)
{
    for (char d = '0'; d <= '9'; ++d)
        EXPECT_TRUE(Chiffre(std::string(1, d)));
    for (const char* c : {"", "a", "/", ":", " ", "-", ".", "9a"})
        EXPECT_FALSE(Chiffre(c)) << "'" << c << "'";
}

// TextToDouble returns nullopt on rejection. Empty text and a bare sign give 0, and "+-5" gives
// -5. Only the system separator is accepted, with no grouping spaces, exponent, inf or nan.
TEST(Module1Checks, TextToDoubleWithTheSystemSeparator)
{
    struct Case {
        char sep;
        std::string in;
        std::optional<double> out;
    };
    // Ten to the 400, beyond the largest double, near 1.8e308, so it is rejected.
    const std::string huge = "1" + std::string(400, '0');
    // Ten to the -401, below the smallest subnormal double, so it rounds to 0 and is accepted.
    const std::string tiny = "0," + std::string(400, '0') + "1";
    const Case cases[] = {
        {',', "", 0.0},
        {',', "-", 0.0},
        {',', "+", 0.0},
        {',', "++", 0.0},
        {',', "1234,5", 1234.5},
        {',', "-,5", -0.5},
        {',', "5,", 5.0},
        {',', "+-5", -5.0},
        {',', "0,1", 0.1},
        {'.', "0.1", 0.1},
        {',', "1234.5", std::nullopt},  // not the system separator
        {',', "1,2,3", std::nullopt},
        {',', ",", std::nullopt},
        {',', "-,", std::nullopt},
        {',', "1 000", std::nullopt},    // no group separators
        {',', "1e5", std::nullopt},
        {',', "-+5", std::nullopt},
        {',', "inf", std::nullopt},
        {',', "nan", std::nullopt},
        {',', huge, std::nullopt},       // would not be finite
        {',', tiny, 0.0},
    };
    for (const auto& c : cases) {
        RecordingUi ui(c.sep);
        // The input is cut to 20 characters in the failure text, because huge and tiny run past
        // 400.
        EXPECT_EQ(TextToDouble(c.in), c.out) << "'" << c.in.substr(0, 20) << "'";
    }
}

// In a mask, '-' shows a minus for negatives only and '+' always shows a sign. '0' is a digit
// always shown, '#' a digit shown only when needed, and the places after the point fix the
// decimals. Rounding goes half away from zero on the exact binary value: 0.25 is a true tie and
// gives 0.3, while 1.005 is stored just below the half and gives 1.00. A value that rounds to zero
// shows no minus. A value wider than the mask keeps every digit.
TEST(Module1Formats, FormatInterpretsTheMask)
{
    struct Case {
        double x;
        std::string mask;
        std::string out;
    };
    const Case cases[] = {
        {1234.5678, "-######0.000", "1234.568"},
        {-1234.5678, "-######0.000", "-1234.568"},
        {0.0, "-######0.000", "0.000"},
        {-0.0, "-######0.000", "0.000"},
        {-0.0004, "-######0.000", "0.000"},  // rounds to zero: no minus sign
        {0.25, "-0.0", "0.3"},               // exact binary tie: away from zero
        {-0.25, "-0.0", "-0.3"},
        {2.5, "-0", "3"},
        {-2.5, "-0", "-3"},
        {0.0005, "-0.000", "0.001"},         // binary value lies just above the half
        {1.005, "-0.00", "1.00"},            // binary value lies just below the half
        {9.9996, "-0.000", "10.000"},
        {999.5, "-0", "1000"},
        {123456789.0, "-###0.0", "123456789.0"},  // wider than the mask: every digit
        {5.0, "+0.0", "+5.0"},
        {-5.0, "+0.0", "-5.0"},
        {0.0, "+0", "+0"},
        {-0.01, "+0.0", "+0.0"},
        {12.0, "00", "12"},
        {5.0, "00", "05"},
        {100.0, "00", "100"},
        {3.7, "-######0.", "4."},
        {0.5, "#.##", ".5"},
        {1.0, "0.0##", "1.0"},
        {1.23456, "0.0##", "1.235"},
        {-7.0, "0", "-7"},                   // a sign is never lost
        {kNaN, "-0.000", "NaN"},
        {kInf, "-0.000", "Inf"},
        {-kInf, "+0.000", "-Inf"},
        {5e-324, "-0.000", "0.000"},
        {std::numeric_limits<double>::denorm_min(), "-0.0", "0.0"},
        {0.1, "0.00000000000000000000", "0.10000000000000000555"},
    };
    RecordingUi ui('.');
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.x, c.mask), c.out) << c.x << " with " << c.mask;

    // 1e300 comes out in full, as 301 integer digits with no exponent.
    const std::string big = Format(1e300, "-0");
    EXPECT_EQ(big.size(), 301u);
    // Only the leading 17 digits are compared; up to there the double nearest 1e300 agrees with
    // ten to the 300.
    EXPECT_EQ(big.substr(0, 17), "10000000000000000");
    // The largest double has 309 integer digits; add the minus and ".0" for 312 characters.
    EXPECT_EQ(Format(-std::numeric_limits<double>::max(), "-0.0").size(), 1u + 309u + 2u);
}

// The system separator replaces the point in the output, while the mask from MadeFormatCol still
// uses '.' as mask syntax.
TEST(Module1Formats, FormatShowsTheSystemSeparator)
{
    RecordingUi ui(',');
    EXPECT_EQ(Format(-1.5, "-0.00"), "-1,50");
    EXPECT_EQ(FormatNum(2.0), "2,000");
    EXPECT_EQ(MadeFormatCol(8, 3), "12-######0.000");  // the mask itself keeps its point
}

// FormatNum builds its mask from the global digit counts, clamped to 20 integer digits and 15
// decimals. Zero decimals keep the point, so 2.4 gives "2.". 0.05 is stored just above the half,
// so one decimal gives 0.1.
TEST(Module1Formats, FormatNumFollowsTheDigitCounts)
{
    struct Case {
        Int32 nInt, nDec;
        double x;
        std::string out;
    };
    const Case cases[] = {
        {8, 3, -3.14159, "-3.142"},
        {8, 3, 123456789.0, "123456789.000"},
        {2, 3, 1234.5, "1234.500"},  // mask -0.000
        {8, 0, 2.4, "2."},           // the point stays in the mask
        {1, 1, 0.05, "0.1"},
        {0, -3, 7.25, "7."},         // decimals clamped to 0
        {50, 40, 1.0, "1.000000000000000"},  // clamped to 20 and 15
    };
    RecordingUi ui('.');
    for (const auto& c : cases) {
        // Sets the counts for this case; the guard restores them when the iteration ends.
        DigitsGuard digits(c.nInt, c.nDec);
        EXPECT_EQ(FormatNum(c.x), c.out) << c.nInt << "," << c.nDec;
    }
}

// The mask has nInt - 1 integer places, so 8 gives "-######0". The first two characters give the
// length of the rest, zero-padded. A negative decimal count gives "-###0.00" whatever the integer
// count. Counts above 20 and 15 are clamped, giving a 36-character mask.
TEST(Module1Formats, MadeFormatColWidthThenMask)
{
    struct Case {
        Int32 nInt, nDec;
        std::string out;
    };
    const Case cases[] = {
        {8, 3, "12-######0.000"},
        {5, 0, "05-###0"},
        {3, -1, "08-###0.00"},
        {8, 0, "08-######0"},
        {12, 3, "16-##########0.000"},
        {20, 15, "36-" + std::string(18, '#') + "0." + std::string(15, '0')},
        {99, 99, "36-" + std::string(18, '#') + "0." + std::string(15, '0')},
        {-7, -7, "08-###0.00"},
    };
    RecordingUi ui('.');
    for (const auto& c : cases) {
        const std::string f = MadeFormatCol(c.nInt, c.nDec);
        EXPECT_EQ(f, c.out) << c.nInt << "," << c.nDec;
        // The width prefix must equal the length of the mask after it.
        EXPECT_EQ(std::stoi(f.substr(0, 2)), static_cast<int>(f.size()) - 2);
    }
}

// FormatCell pads the formatted text with spaces on the left up to the width. Text longer than the
// width becomes that many '#', never shortened digits. A width of zero or less gives an empty
// string. "-1.50" fills width 5 exactly.
TEST(Module1Formats, FormatCellRightAlignsInItsField)
{
    struct Case {
        double x;
        Int32 w;
        std::string mask, out;
    };
    const Case cases[] = {
        {1.5, 6, "-0.00", "  1.50"},
        {-1.5, 5, "-0.00", "-1.50"},
        {12345.0, 2, "-0", "##"},  // too long: never cut to other digits
        {-1.5, 4, "-0.00", "####"},
        {1e20, 12, "-######0.000", "############"},
        {1.5, 0, "-0.00", ""},
        {1.5, -4, "-0.00", ""},
        {1.5, 40, "-0.00", std::string(27, ' ') + "1.50"},
    };
    RecordingUi ui('.');
    for (const auto& c : cases)
        EXPECT_EQ(FormatCell(c.x, c.w, c.mask), c.out) << c.x << " in " << c.w;
}

// Unit names must match exactly, case and spaces included, so "kg", "KN" and "mm " fail.
// ClampDigitEntier keeps counts within 0 to 20 and ClampDigitDeci within 0 to 15.
TEST(Module1Units, KnownUnitTexts)
{
    for (const char* u : {"N", "Kg", "ton", "lbf"})
        EXPECT_TRUE(IsForceUnit(u)) << u;
    for (const char* u : {"mm", "cm", "dm", "m", "in", "ft", "yd"})
        EXPECT_TRUE(IsLengthUnit(u)) << u;
    for (const char* u : {"", "n", "kg", "KN", "mm ", "m"})
        EXPECT_FALSE(IsForceUnit(u)) << u;
    for (const char* u : {"", "M", "km", "N", "inch"})
        EXPECT_FALSE(IsLengthUnit(u)) << u;
    EXPECT_EQ(ClampDigitEntier(0), 0);
    EXPECT_EQ(ClampDigitEntier(-1), 0);
    EXPECT_EQ(ClampDigitEntier(21), 20);
    EXPECT_EQ(ClampDigitEntier(8), 8);
    EXPECT_EQ(ClampDigitDeci(-1), 0);
    EXPECT_EQ(ClampDigitDeci(16), 15);
    EXPECT_EQ(ClampDigitDeci(3), 3);
}

// Expected values use the same decimal constants as angle, so exact equality holds. A zero dx
// gives plus or minus halfPi by the sign of dy, and 0,0 gives +halfPi. A negative dx shifts the
// arctangent by pi toward the sign of dy. Negative zero counts as zero for either component, so
// -1, -0.0 gives pi.
TEST(Module1Geometry, AngleUsesItsDecimalConstants)
{
    const double halfPi = 1.570796327, pi = 3.141592654;
    const struct {
        double dx, dy, out;
    } cases[] = {
        {0, 0, halfPi},
        {0, 3, halfPi},
        {0, -2, -halfPi},
        {-0.0, 1, halfPi},   // -0.0 is not negative
        {-0.0, -1, -halfPi},
        {1, 1, std::atan(1.0)},
        {1, -1, -std::atan(1.0)},
        {2, 0, 0.0},
        {-1, 0, pi},
        {-1, -0.0, pi},
        {-1, 1, pi - std::atan(1.0)},
        {-1, -1, std::atan(1.0) - pi},
    };
    for (const auto& c : cases)
        EXPECT_EQ(angle(c.dx, c.dy), c.out) << c.dx << "," << c.dy;
}

// Turns (x, y) counterclockwise by the angle. The second case, (1, 2) giving (-2, 1), holds only
// if the new y is computed from the entry x rather than the updated one.
TEST(Module1Geometry, RotationUsesTheEntryValues)
{
    double x = 1, y = 0;
    rotation(x, y, 1.570796327);
    EXPECT_NEAR(x, 0.0, 1e-9);
    EXPECT_NEAR(y, 1.0, 1e-9);

    x = 1, y = 2;
    rotation(x, y, 1.570796327);
    EXPECT_NEAR(x, -2.0, 1e-9);
    EXPECT_NEAR(y, 1.0, 1e-9);

    x = 3.5, y = -1.25;
    // A zero angle must leave both values exactly as they were.
    rotation(x, y, 0.0);
    EXPECT_EQ(x, 3.5);
    EXPECT_EQ(y, -1.25);
}

// ResolSyst fills c with the cubic c0 x^3 + c1 x^2 + c2 x + c3 whose value and slope match y0, s0
// at 0 and yL, sL at L. The third case, from 0 flat to 1 flat over length 1, gives -2x^3 + 3x^2.
TEST(Module1Geometry, ResolSystMeetsTheEndConditions)
{
    const struct {
        double y0, s0, yL, sL, L;
        double c[4];
    } cases[] = {
        {0, 0, 0, 0, 2.5, {0, 0, 0, 0}},
        {0, 1, 1, 1, 1, {0, 0, 1, 0}},
        {0, 0, 1, 0, 1, {-2, 3, 0, 0}},
    };
    for (const auto& k : cases) {
        // Prefilled with 9, so any entry the routine failed to write would show.
        double c[4] = {9, 9, 9, 9};
        ResolSyst(k.y0, k.s0, k.yL, k.sL, k.L, c);
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(c[i], k.c[i]) << i;
    }

    // Any interval: y and y' at both ends are the given ones.
    const double y0 = 0.3, s0 = -0.02, yL = -1.1, sL = 0.4, L = 3.7;
    double c[4];
    ResolSyst(y0, s0, yL, sL, L, c);
    EXPECT_DOUBLE_EQ(c[3], y0);
    EXPECT_DOUBLE_EQ(c[2], s0);
    EXPECT_NEAR(c[0] * L * L * L + c[1] * L * L + c[2] * L + c[3], yL, 1e-12);
    EXPECT_NEAR(3 * c[0] * L * L + 2 * c[1] * L + c[2], sL, 1e-12);

    // With L of zero, c0 and c1 come out as non-finite values, while the call still returns.
    ResolSyst(0, 0, 1, 0, 0.0, c);  // a zero length: not numbers, no crash
    EXPECT_FALSE(std::isfinite(c[0]));
    EXPECT_FALSE(std::isfinite(c[1]));
}
