#pragma once
// The numbers typed in the settings dialogs, read as OK stores them.
// Each answers nullopt for a text the dialog refuses with a beep.
#include "core/Types.h"

#include <optional>
#include <string>

namespace settings {

// A decimal number as Module1::CheckFloat accepts it: digits, blanks, one
// separator ("." or ","), one leading sign. The empty text and a lone sign
// give 0; a second sign ("+-3", "++3"), a separator without a digit and a
// value too large for a Double are refused.
std::optional<double> ReadDecimal(std::string text);

// A whole number as Module1::CheckInt accepts it: digits and blanks; the
// empty text gives 0, a value too large for a Double is refused.
std::optional<double> ReadWhole(std::string text);

// A whole number within [lo, hi], as an Int32.
std::optional<Int32> ReadCount(std::string text, Int32 lo, Int32 hi);

} // namespace settings
