#pragma once
// Numbers as text for the user: the system decimal separator (UiServices),
// never a group separator. NumberText gives the shortest text that reads back
// to the same value (exponent form where that is shorter, "1e+20");
// NumberFromText reads that form back and refuses anything that is not a
// finite number, the empty text included.
// FixedNumberText is the text of a value in a field the user edits: never an
// exponent (which the typed-number checks refuse), as few digits as read back
// to the same value; "NaN", "Inf" and "-Inf" for what is not finite.
#include <optional>
#include <string>

std::string NumberText(double v);
std::string FixedNumberText(double v);
std::optional<double> NumberFromText(const std::string& text);
