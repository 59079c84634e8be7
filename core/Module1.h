#pragma once
// The shared module: application-wide preference variables, the three error
// messages, checks of typed numbers, number and column formats, plane
// geometry and the end-condition cubic.
#include "core/Types.h"

#include <optional>
#include <string>

namespace Module1 {

// Preference variables (one instance for the whole application).
extern std::string PrefUniteF;   // "N", "Kg", "ton" or "lbf"
extern std::string PrefUniteLg;  // "mm", "cm", "dm", "m", "in", "ft" or "yd"
extern Int32 prefNbDigitEntier;  // 8 at start
extern Int32 prefNbDigitDeci;    // 3 at start
extern Int32 PrefWindowLeft, PrefWindowTop, PrefWindowWidth, PrefWindowHeight;
extern Int32 PrefGraphiqueLeft, PrefGraphiqueTop, PrefGraphiqueWidth, PrefGraphiqueHeight;
extern Int32 glastclick;

// Bounds of the digit counts; values outside are clamped where they are read.
constexpr Int32 kMinDigitEntier = 0, kMaxDigitEntier = 20;
constexpr Int32 kMinDigitDeci = 0, kMaxDigitDeci = 15;
Int32 ClampDigitEntier(Int32 n);
Int32 ClampDigitDeci(Int32 n);

// The unit texts the program knows.
bool IsForceUnit(const std::string& s);
bool IsLengthUnit(const std::string& s);

// Messages: a beep, then a modal message box.
void MessageErreur(const std::string& text);
void MessageErreur1(const std::string& text, Int32 n);
void MessageErreur2(const std::string& text, Int32 a, Int32 b);

// Checks of typed numbers; on false the text is left as given.
bool Chiffre(const std::string& c);
bool CheckFloat(std::string& s);
bool CheckInt(std::string& s);

// Text to number with the system decimal separator and no group separators.
// Empty or sign-only text gives 0.0; anything else that is not a finite
// number gives nullopt.
std::optional<double> TextToDouble(const std::string& s);

// Number formats. A mask is data: "#" optional digit, "0" digit always shown,
// "." decimal separator, a leading "-" (sign of negatives) or "+" (every sign).
// The last decimal is rounded half away from zero on the exact binary value
// (0.125 -> "0.13", but 1.005, stored as 1.00499..., -> "1.00"). A number
// wider than the mask shows all its digits; a value that rounds to zero has
// no minus sign; a negative number keeps its minus even without a sign in the
// mask. The separator shown is Ui().DecimalSeparator(). NaN and infinities
// give "NaN", "Inf" and "-Inf".
std::string Format(double x, const std::string& mask);
std::string FormatNum(double x);
std::string MadeFormatCol(Int32 nInt, Int32 nDec);
std::string FormatCell(double x, Int32 w, const std::string& mask);

// Plane geometry and the cubic through two end values and slopes.
double angle(double dx, double dy);
void rotation(double& x, double& y, double t);
void ResolSyst(double y0, double s0, double yL, double sL, double L, double c[4]);

} // namespace Module1
