/*
 * Checks number text in both decimal separators, the fake tick clock, the Qt message and cursor
 * helpers and the clipboard. Each number test first builds a RecordingUi with the separator it
 * expects and keeps it alive while formatting and reading.
 */
#include "platform/Clipboard.h"
#include "platform/NumberText.h"
#include "platform/QtUi.h"
#include "platform/Ticks.h"
#include "support/RecordingUi.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(NumberText, ShortestTextThatReadsBack)
{
    RecordingUi ui('.');
    struct Case {
        double v;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.0, "0"}, {-0.0, "0"}, {1.0, "1"}, {-2.5, "-2.5"}, {0.1, "0.1"}, {1234567.0, "1234567"},
        {1e20, "1e+20"}, {1.5e-7, "1.5e-07"}, {1.0 / 3.0, "0.3333333333333333"},
    };
    // -0.0 prints as 0, and reading 0 back passes because 0.0 equals -0.0; 1/3 needs all 16 digits
    // to read back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText(c.v), c.text);
        EXPECT_EQ(NumberFromText(c.text), c.v);
    }
    // Values with no short form must still read back to the same double.
    for (double v : {0.1 + 0.2, 123456.789, -9.87654321e-300, std::numeric_limits<double>::max()})
        EXPECT_EQ(NumberFromText(NumberText(v)), v);
}

TEST(NumberText, UsesTheSystemSeparatorOnly)
{
    RecordingUi ui(',');
    EXPECT_EQ(NumberText(-2.5), "-2,5");
    EXPECT_EQ(NumberText(1.5e-7), "1,5e-07");
    EXPECT_EQ(NumberFromText("-2,5"), -2.5);
    // With a comma as separator, a dot is not one and grouping commas are refused.
    EXPECT_EQ(NumberFromText("1.5"), std::nullopt);
    EXPECT_EQ(NumberFromText("1,000,5"), std::nullopt);
}

TEST(NumberText, FixedFormNeverHasAnExponent)
{
    RecordingUi ui(',');
    struct Case {
        double v;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{1e20, "100000000000000000000"}, {-1.5e-7, "-0,00000015"}, {0.2, "0,2"},
                                           {200000.0, "200000"}, {-0.0, "0"}})
        EXPECT_EQ(FixedNumberText(c.v), c.text) << c.text;
    // Non-finite values are spelled out instead of refused.
    EXPECT_EQ(FixedNumberText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(FixedNumberText(-std::numeric_limits<double>::infinity()), "-Inf");
}

TEST(NumberText, RefusesWhatIsNotAFiniteNumber)
{
    RecordingUi ui('.');
    // 1e999 overflows to infinity and is refused like inf.
    for (const char* text : {"", "  ", "abc", "1.5x", "nan", "NaN", "inf", "-inf", "infinity", "1e999", "-1e999",
                             "0x10", "+-1", "1 000", "--1", "1..2", "."})
        EXPECT_EQ(NumberFromText(text), std::nullopt) << text;
    struct Case {
        const char* text;
        double v;
    };
    // Spaces around, a leading plus, a bare point at either end and the subnormal 1e-320 are
    // accepted.
    for (const Case& c : std::vector<Case>{{" 7 ", 7.0}, {"+3", 3.0}, {"-.5", -0.5}, {"5.", 5.0}, {"2E3", 2000.0}, {"1e-320", 1e-320}})
        EXPECT_EQ(NumberFromText(c.text), c.v) << c.text;
}

TEST(Ticks, FakeClockReplacesAndRestoresTheRealOne)
{
    {
        FakeTicks clock(500);
        EXPECT_EQ(Ticks(), 500);
        clock.Advance(31);
        EXPECT_EQ(Ticks(), 531);
        {
            // A nested fake hides the outer one and restores it, at 531, when it goes.
            FakeTicks inner(7);
            EXPECT_EQ(Ticks(), 7);
        }
        EXPECT_EQ(Ticks(), 531);
    }
    // With no fake left, the real clock is non-negative and does not go back.
    const Int32 a = Ticks();
    EXPECT_GE(a, 0);
    EXPECT_GE(Ticks() - a, 0);
}

TEST(QtUi, MessageTextBreaksLinesAtCarriageReturns)
{
    EXPECT_EQ(QtUi::BoxText("Error\r12\r\n13\n14"), "Error\n12\n13\n14");
    EXPECT_EQ(QtUi::BoxText("plain"), "plain");
}

TEST(QtUi, WaitCursorIsOneOverrideWhateverTheCalls)
{
    QtUi ui;
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    // Two true calls make one override, so a single false removes it.
    ui.SetWaitCursor(true);
    ui.SetWaitCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui.SetWaitCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ui.SetWaitCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtUi, DecimalSeparatorIsTheSystemOne)
{
    QtUi ui;
    // Only a comma maps to ','; any other system point is expected as '.'.
    const char expected = QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    EXPECT_EQ(ui.DecimalSeparator(), expected);
}

TEST(Clipboard, TextRoundTrip)
{
    SetClipboardText("1\t2\t\r3\t4\t\r");
    EXPECT_EQ(ClipboardText(), "1\t2\t\r3\t4\t\r");
}
