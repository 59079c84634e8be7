/*
 * Exercises the twelve-line preferences file: main-window left, top, height and width, the same
 * four values for the graph window, the force unit, the length unit, and the integer and decimal
 * digit counts. Prefs::Read takes each line on its own, replacing a missing or bad line with a
 * default or a bound and keeping windows on a screen, while Prefs::Write writes the same order and
 * leaves the old file untouched when it fails. Prefs keeps process-wide current values, so the
 * fixture saves them before each test and applies them back afterwards. Correct, Defaults and
 * FilePath are checked directly as well.
 */
#include "app/Prefs.h"

#include "core/Module1.h"
#include "support/FileSizeLimit.h"
#include "support/NonRegularFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A single 1280x800 screen, from which the clamping examples below derive their numbers.
const std::vector<QRect> kScreen = {QRect(0, 0, 1280, 800)};

class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saving the current values and applying them back in TearDown keeps one test's values
        // from leaking into another.
        saved_ = Prefs::Current();
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("Quendarill prefs"));
    }
    void TearDown() override { Prefs::Apply(saved_); }

    void WriteText(const QByteArray& text)
    {
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QList<QByteArray> Lines()
    {
        QFile f(path_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = f.readAll().split('\n');
        // Splitting leaves an empty last piece only when the file ends with a newline, so taking
        // that piece also checks that the written file ends with one.
        EXPECT_EQ(lines.takeLast(), QByteArray()); // every line ends
        return lines;
    }
    // A file of good values with one line replaced.
    QByteArray WithLine(int line, const QByteArray& text)
    {
        // Lines are numbered from 1; the height of 500 and the width of 700 set the limits for the
        // left and top clamps below.
        QList<QByteArray> lines = {"30", "60", "500", "700", "90", "70", "300", "400", "Kg", "cm", "9", "4"};
        lines[line - 1] = text;
        return lines.join('\n') + '\n';
    }

    QTemporaryDir dir_;
    QString path_;
    Prefs::Values saved_;
};

} // namespace

TEST_F(PrefsFile, MissingFileGivesTheDefaults)
{
    // Applying empty values first makes sure that the defaults checked afterwards come from Read,
    // not from values left over from earlier.
    Prefs::Apply(Prefs::Values{});
    Prefs::Read(path_, kScreen);
    const Prefs::Values v = Prefs::Current();
    EXPECT_EQ(v, Prefs::Defaults());
    EXPECT_EQ(v.windowLeft, 20);
    EXPECT_EQ(v.windowTop, 50);
    EXPECT_EQ(v.windowHeight, 418);
    EXPECT_EQ(v.windowWidth, 418);
    EXPECT_EQ(v.graphLeft, 80);
    EXPECT_EQ(v.graphTop, 50);
    EXPECT_EQ(v.graphHeight, 380);
    EXPECT_EQ(v.graphWidth, 459);
    EXPECT_EQ(v.uniteF, "N");
    EXPECT_EQ(v.uniteLg, "mm");
    EXPECT_EQ(v.digitEntier, 8);
    EXPECT_EQ(v.digitDeci, 3);
}

TEST_F(PrefsFile, ShortOrEmptyFileFallsBackLineByLine)
{
    WriteText("100\r\n200\r\n");
    Prefs::Read(path_, kScreen);
    Prefs::Values expected = Prefs::Defaults();
    expected.windowLeft = 100;
    expected.windowTop = 200;
    expected.digitEntier = 5; // a missing line reads as 0, then takes its correction
    expected.digitDeci = 0;
    EXPECT_EQ(Prefs::Current(), expected);

    WriteText("");
    Prefs::Read(path_, kScreen);
    expected.windowLeft = 20;
    expected.windowTop = 50;
    EXPECT_EQ(Prefs::Current(), expected);
}

TEST_F(PrefsFile, EachLineIsCorrectedAndBounded)
{
    using V = Prefs::Values;
    struct Case {
        int line;
        QByteArray text;
        std::function<std::string(const V&)> get;
        std::string expected;
    };
    // Getters built from member pointers let one table mix integer and string fields, all compared
    // as strings.
    auto num = [](Int32 V::*f) { return [f](const V& v) { return std::to_string(v.*f); }; };
    auto str = [](std::string V::*f) { return [f](const V& v) { return v.*f; }; };
    // A 0 position or size takes its default, and "1e2" reads as 100. Clamps use the screen and
    // the width and height from WithLine: a left of 5000 becomes 1280 - 700 = 580. An unknown
    // unit, or a force unit in the length line, falls back to the default. digitEntier is raised
    // to at least 5 and capped, and a negative digitDeci takes its default.
    const std::vector<Case> cases = {
        {1, "0", num(&V::windowLeft), "20"},
        {2, "0", num(&V::windowTop), "50"},
        {3, "0", num(&V::windowHeight), "418"},
        {4, "0", num(&V::windowWidth), "418"},
        {4, "1", num(&V::windowWidth), "1"},
        {5, "0", num(&V::graphLeft), "80"},
        {6, "0", num(&V::graphTop), "50"},
        {7, "0", num(&V::graphHeight), "380"},
        {8, "0", num(&V::graphWidth), "459"},
        {1, "abc", num(&V::windowLeft), "20"},
        {2, "1e2", num(&V::windowTop), "100"},
        {1, "-30", num(&V::windowLeft), "0"},     // off the screen's left edge
        {3, "-5", num(&V::windowHeight), "418"},  // no negative size
        {4, "100000", num(&V::windowWidth), "1280"},
        {1, "5000", num(&V::windowLeft), "580"},  // 1280 - 700
        {2, "99999999999", num(&V::windowTop), "300"}, // 800 - 500
        {6, "-400", num(&V::graphTop), "0"},
        {9, "", str(&V::uniteF), "N"},
        {9, "lbf", str(&V::uniteF), "lbf"},
        {9, "furlong", str(&V::uniteF), "N"},
        {10, "", str(&V::uniteLg), "mm"},
        {10, "yd", str(&V::uniteLg), "yd"},
        {10, "N", str(&V::uniteLg), "mm"},
        {11, "4", num(&V::digitEntier), "5"},
        {11, "5", num(&V::digitEntier), "5"},
        {11, "12", num(&V::digitEntier), "12"},
        {11, "40", num(&V::digitEntier), std::to_string(Module1::kMaxDigitEntier)},
        {12, "-1", num(&V::digitDeci), "3"},
        {12, "0", num(&V::digitDeci), "0"},
        {12, "99", num(&V::digitDeci), std::to_string(Module1::kMaxDigitDeci)},
        {11, QByteArray(100000, '9'), num(&V::digitEntier), "5"}, // too long to be a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.text.left(20).toStdString());
        // Each case writes a fresh file in which only its own line differs from the good values.
        WriteText(WithLine(c.line, c.text));
        Prefs::Read(path_, kScreen);
        EXPECT_EQ(c.get(Prefs::Current()), c.expected);
    }
}

TEST_F(PrefsFile, AWindowIsKeptOnTheScreenItStartsOn)
{
    const std::vector<QRect> screens = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
    Prefs::Values v = Prefs::Defaults();
    v.windowLeft = 2000;
    v.windowTop = 900;
    v.windowWidth = 1500;
    v.windowHeight = 300;
    v.graphLeft = -3000; // on no screen: the primary one takes it
    v.graphTop = 10;
    // The main window starts on the second screen (x from 1280 to 3200), so it is clamped there:
    // left = 3200 - 1500 = 1700 and top = 1080 - 300 = 780; the graph window, on no screen, moves
    // to the primary one's left edge.
    Prefs::Correct(v, screens);
    EXPECT_EQ(QRect(v.windowLeft, v.windowTop, v.windowWidth, v.windowHeight), QRect(1700, 780, 1500, 300));
    EXPECT_EQ(QRect(v.graphLeft, v.graphTop, v.graphWidth, v.graphHeight), QRect(0, 10, 459, 380));
}

TEST_F(PrefsFile, WrittenFileReadsBackTheSameValues)
{
    // The values include a 0 decimal count and uncommon units, so the round trip covers values
    // other than the defaults.
    Prefs::Values v;
    v.windowLeft = 31;
    v.windowTop = 42;
    v.windowHeight = 500;
    v.windowWidth = 700;
    v.graphLeft = 53;
    v.graphTop = 64;
    v.graphHeight = 375;
    v.graphWidth = 486;
    v.uniteF = "ton";
    v.uniteLg = "ft";
    v.digitEntier = 6;
    v.digitDeci = 0;
    Prefs::Apply(v);
    ASSERT_TRUE(Prefs::Write(path_));
    const QList<QByteArray> expected = {"31", "42", "500", "700", "53", "64", "375", "486", "ton", "ft", "6", "0"};
    EXPECT_EQ(Lines(), expected); // height before width
    // Exactly one file remains in the folder, with no temporary or backup file left beside it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("Quendarill prefs")});

    Prefs::Apply(Prefs::Defaults());
    Prefs::Read(path_, kScreen);
    EXPECT_EQ(Prefs::Current(), v);
}

TEST_F(PrefsFile, AFileThatCannotBeWrittenIsReportedAndChangesNothing)
{
    // path_ is now a regular file, so a file beneath it cannot be created; an empty path fails as
    // well, and the existing file's content must stay as it was.
    WriteText("not a folder");
    EXPECT_FALSE(Prefs::Write(path_ + QStringLiteral("/Quendarill prefs")));
    EXPECT_FALSE(Prefs::Write(QString()));
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a folder"));
}

TEST_F(PrefsFile, AFileThatRunsOutOfSpaceKeepsTheOldOne)
{
    WriteText("20\n");
    {
        // Inside this scope the written size is limited, so the write fails partway; the old
        // content and the single file must survive it.
        FileSizeLimit limit(16);  // the twelve lines need more
        EXPECT_FALSE(Prefs::Write(path_));
    }
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("20\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("Quendarill prefs")});
}

// The usual way to switch a program's settings off: as root, the quit would
// turn the device into a plain file.
TEST_F(PrefsFile, ALinkToADeviceSwitchesTheFileOff)
{
    using namespace nonregular;
    const std::string node = dir_.filePath(QStringLiteral("null")).toStdString();
    // MakeDeviceNode returns a non-empty reason when it cannot make the node, and the test is
    // skipped in that case.
    if (const std::string why = MakeDeviceNode(node, kNull); !why.empty())
        GTEST_SKIP() << why;
    // With path_ a link to the null device, Read gives the defaults and Write refuses; both the
    // device node and the link must still be there afterwards.
    ASSERT_TRUE(MakeLink("null", path_.toStdString()));
    Prefs::Apply(Prefs::Values{});
    Prefs::Read(path_, kScreen);
    EXPECT_EQ(Prefs::Current(), Prefs::Defaults());
    EXPECT_FALSE(Prefs::Write(path_));
    EXPECT_TRUE(IsDeviceNode(node, kNull));
    EXPECT_TRUE(IsLink(path_.toStdString()));
}

TEST(PrefsLocation, IsInTheUsersConfigurationFolder)
{
    const QString path = Prefs::FilePath();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Quendarill prefs")));
    // The file lives directly in the user's generic configuration location under the same file
    // name that the fixture uses.
    EXPECT_TRUE(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
}
