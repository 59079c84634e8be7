/*
 * Reads and writes a twelve-line preferences file: eight window and graph positions and sizes, the
 * force and length units, and the integer and decimal digit counts. Read turns the file's bytes,
 * or its absence, into Values, corrects them and copies them into the Module1 globals through
 * Apply. Write goes the other way: Current, then Format, then a whole-file write. Each branch of
 * Read ends in Correct, so the globals receive only corrected values.
 */
#include "app/Prefs.h"

#include "core/Module1.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>

namespace Prefs {

namespace {

const char* const kFileName = "Quendarill prefs";
// Twelve short lines; anything past this is not read.
constexpr qint64 kMaxBytes = 64 * 1024;

constexpr Int32 kWindowLeft = 20, kWindowTop = 50, kWindowHeight = 418, kWindowWidth = 418;
constexpr Int32 kGraphLeft = 80, kGraphTop = 50, kGraphHeight = 380, kGraphWidth = 459;
constexpr Int32 kLeastDigitEntier = 5;
const std::string kUniteF = "N";
const std::string kUniteLg = "mm";

// Read in the C locale, so "12.5" means the same under every system locale; the fraction goes to
// ToInt32. A missing or non-numeric line gives 0, which Correct treats as unset.
Int32 NumberOf(const QString& line)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(line.trimmed(), &ok);
    return ok ? ToInt32(v) : 0;
}

// Used for positions, where only 0 means unset. A negative left such as -1200 can place the window
// on a screen left of the primary one, so it is kept.
void DefaultIfZero(Int32& v, Int32 def)
{
    if (v == 0)
        v = def;
}

// A size of no pixels or fewer is as good as none.
void DefaultIfNotPositive(Int32& v, Int32 def)
{
    if (v <= 0)
        v = def;
}

// Keeps a window on one screen: the one holding its top-left corner, else
// the primary one; no larger than that screen and wholly inside it.
void Fit(Int32& left, Int32& top, Int32& height, Int32& width, const std::vector<QRect>& screens)
{
    if (screens.empty())
        return;
    // The primary screen is first in ScreenAreas, so it is the fallback when no screen holds the
    // corner.
    QRect area = screens.front();
    for (const QRect& r : screens)
        if (r.contains(left, top)) {
            area = r;
            break;
        }
    if (area.isEmpty())
        return;
    width = std::min(width, area.width());
    height = std::min(height, area.height());
    // Width and height are already no larger than the area, so the bounds never cross. Example: a
    // width of 418 on a 1920-pixel area at x 0 gives a left of 1800 clamped to 1502.
    left = std::clamp(left, area.left(), area.left() + area.width() - width);
    top = std::clamp(top, area.top(), area.top() + area.height() - height);
}

} // namespace

Values Defaults()
{
    Values v;
    v.windowLeft = kWindowLeft;
    v.windowTop = kWindowTop;
    v.windowHeight = kWindowHeight;
    v.windowWidth = kWindowWidth;
    v.graphLeft = kGraphLeft;
    v.graphTop = kGraphTop;
    v.graphHeight = kGraphHeight;
    v.graphWidth = kGraphWidth;
    v.uniteF = kUniteF;
    v.uniteLg = kUniteLg;
    v.digitEntier = 8;
    v.digitDeci = 3;
    return v;
}

void Correct(Values& v, const std::vector<QRect>& screens)
{
    DefaultIfZero(v.windowLeft, kWindowLeft);
    DefaultIfZero(v.windowTop, kWindowTop);
    DefaultIfNotPositive(v.windowHeight, kWindowHeight);
    DefaultIfNotPositive(v.windowWidth, kWindowWidth);
    DefaultIfZero(v.graphLeft, kGraphLeft);
    DefaultIfZero(v.graphTop, kGraphTop);
    DefaultIfNotPositive(v.graphHeight, kGraphHeight);
    DefaultIfNotPositive(v.graphWidth, kGraphWidth);
    Fit(v.windowLeft, v.windowTop, v.windowHeight, v.windowWidth, screens);
    Fit(v.graphLeft, v.graphTop, v.graphHeight, v.graphWidth, screens);

    if (!Module1::IsForceUnit(v.uniteF))
        v.uniteF = kUniteF;
    if (!Module1::IsLengthUnit(v.uniteLg))
        v.uniteLg = kUniteLg;

    // Both raises happen before the Module1 clamps, which then put the counts into their own
    // ranges.
    if (v.digitEntier < kLeastDigitEntier)
        v.digitEntier = kLeastDigitEntier;
    if (v.digitDeci < 0)
        v.digitDeci = 3;
    v.digitEntier = Module1::ClampDigitEntier(v.digitEntier);
    v.digitDeci = Module1::ClampDigitDeci(v.digitDeci);
}

Values Parse(const QByteArray& text, const std::vector<QRect>& screens)
{
    // Only the first kMaxBytes are read. The line helper drops a trailing '\r', so a file with
    // CRLF endings reads the same, and a line past the end reads as empty.
    QList<QByteArray> lines = text.left(kMaxBytes).split('\n');
    auto line = [&lines](int i) {
        if (i >= lines.size())
            return QString();
        QByteArray l = lines[i];
        if (l.endsWith('\r'))
            l.chop(1);
        return QString::fromUtf8(l);
    };
    Values v;
    // Same order as Format's first eight lines. Changing one order without the other shifts every
    // value into the wrong field.
    Int32* numbers[] = {&v.windowLeft, &v.windowTop, &v.windowHeight, &v.windowWidth,
                        &v.graphLeft,  &v.graphTop,  &v.graphHeight,  &v.graphWidth};
    for (int i = 0; i < 8; ++i)
        *numbers[i] = NumberOf(line(i));
    // An empty or unknown unit is replaced by Correct with N or mm.
    v.uniteF = line(8).trimmed().toStdString();
    v.uniteLg = line(9).trimmed().toStdString();
    v.digitEntier = NumberOf(line(10));
    v.digitDeci = NumberOf(line(11));
    Correct(v, screens);
    return v;
}

QByteArray Format(const Values& v)
{
    QByteArray out;
    // Written in the order Parse reads; each value goes on its own line.
    for (const Int32 n : {v.windowLeft, v.windowTop, v.windowHeight, v.windowWidth, v.graphLeft, v.graphTop,
                          v.graphHeight, v.graphWidth})
        out += QByteArray::number(n) + '\n';
    out += QByteArray::fromStdString(v.uniteF) + '\n';
    out += QByteArray::fromStdString(v.uniteLg) + '\n';
    out += QByteArray::number(v.digitEntier) + '\n';
    out += QByteArray::number(v.digitDeci) + '\n';
    return out;
}

Values Current()
{
    using namespace Module1;
    Values v;
    v.windowLeft = PrefWindowLeft;
    v.windowTop = PrefWindowTop;
    v.windowHeight = PrefWindowHeight;
    v.windowWidth = PrefWindowWidth;
    v.graphLeft = PrefGraphiqueLeft;
    v.graphTop = PrefGraphiqueTop;
    v.graphHeight = PrefGraphiqueHeight;
    v.graphWidth = PrefGraphiqueWidth;
    v.uniteF = PrefUniteF;
    v.uniteLg = PrefUniteLg;
    v.digitEntier = prefNbDigitEntier;
    v.digitDeci = prefNbDigitDeci;
    return v;
}

void Apply(const Values& v)
{
    using namespace Module1;
    PrefWindowLeft = v.windowLeft;
    PrefWindowTop = v.windowTop;
    PrefWindowHeight = v.windowHeight;
    PrefWindowWidth = v.windowWidth;
    PrefGraphiqueLeft = v.graphLeft;
    PrefGraphiqueTop = v.graphTop;
    PrefGraphiqueHeight = v.graphHeight;
    PrefGraphiqueWidth = v.graphWidth;
    PrefUniteF = v.uniteF;
    PrefUniteLg = v.uniteLg;
    prefNbDigitEntier = v.digitEntier;
    prefNbDigitDeci = v.digitDeci;
}

QString FilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Empty when the platform has no writable configuration folder, and Write then refuses it.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(kFileName));
}

std::vector<QRect> ScreenAreas()
{
    std::vector<QRect> areas;
    // Primary first, because Fit falls back on the first area.
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.push_back(primary->availableGeometry());
    for (const QScreen* s : QGuiApplication::screens())
        if (s != primary)
            areas.push_back(s->availableGeometry());
    return areas;
}

void Read(const QString& path, const std::vector<QRect>& screens)
{
    Values v;
    // A device or a pipe in the file's place (a link to /dev/null switching
    // the file off) counts as no file.
    const FileStart file = ReadFileStart(path, kMaxBytes);
    if (file.status == FileStart::Missing || file.status == FileStart::NotRegular) {
        v = Defaults();
        Correct(v, screens);
    } else if (file.status == FileStart::Read) {
        v = Parse(file.bytes, screens);
    } else {
        // Unreadable: what the globals hold at start, corrected.
        v.digitEntier = Module1::prefNbDigitEntier;
        v.digitDeci = Module1::prefNbDigitDeci;
        Correct(v, screens);
    }
    // Applied on every branch, so after Read the globals always hold corrected values.
    Apply(v);
}

bool Write(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Creates the configuration folder if it is missing. A folder that cannot be made shows up as
    // a failed write.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteWholeFile(path, Format(Current()));
}

} // namespace Prefs
