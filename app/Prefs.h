#pragma once
// The preferences file "Quendarill prefs": twelve lines (main window left,
// top, height, width; graph window left, top, height, width; force unit;
// length unit; integer digits; decimal digits), read at start into the
// globals of Module1 and written back at the end of the run.
//
// The file is outside input: every value read is bounded (a window fits a
// screen, digit counts stay within Module1's bounds, units are known ones).
#include "core/Types.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <string>
#include <vector>

namespace Prefs {

struct Values {
    Int32 windowLeft = 0, windowTop = 0, windowHeight = 0, windowWidth = 0;
    Int32 graphLeft = 0, graphTop = 0, graphHeight = 0, graphWidth = 0;
    std::string uniteF, uniteLg;
    Int32 digitEntier = 8, digitDeci = 3;
    bool operator==(const Values&) const = default;
};

// The values without a file.
Values Defaults();

// The values a file's text gives, corrected and bounded. A missing or
// unreadable line reads as 0 (or an empty text) before its correction.
Values Parse(const QByteArray& text, const std::vector<QRect>& screens);
// Corrections of the values read (0 geometry, empty or unknown unit, digits
// out of bounds) and the fitting of both windows into a screen.
void Correct(Values& v, const std::vector<QRect>& screens);
// The text of the file.
QByteArray Format(const Values& v);

// The Module1 globals as values, and back.
Values Current();
void Apply(const Values& v);

// The file in the user's configuration folder; empty when there is none.
QString FilePath();
// The available area of every screen, the primary one first.
std::vector<QRect> ScreenAreas();

// Reads the file into the globals (defaults when it does not exist or is
// not a regular file).
void Read(const QString& path, const std::vector<QRect>& screens);
// Writes the globals; false (and the previous file untouched) when the
// file cannot be written or is not a regular file.
bool Write(const QString& path);

} // namespace Prefs
