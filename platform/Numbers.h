// Locale-independent number reading and writing for every loader and save file. Reads
// follow the C runtime's "%d", "%f" and atof on the "C" locale (leading blanks, an optional
// sign, the longest number at the start of the text, the rest ignored); writes match
// "%d", "%g" and "%.Nf". Nothing here ever looks at the process locale.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Numbers {

// "%d": blanks, an optional sign, decimal digits. False, value unchanged, when the text
// starts with no number or the number does not fit in an int. "0x10" reads as 0.
bool ParseInt(std::string_view text, int& value);

// "%f": blanks, an optional sign, decimal digits with an optional point and exponent.
// False, value unchanged, when there is no number or it is beyond the float range.
// Hexadecimal forms, "inf" and "nan" are not numbers here: data never holds them, and a
// non-finite position or speed would spread through the game.
bool ParseFloat(std::string_view text, float& value);

// atof: the number ParseFloat reads, or 0 when it reads none.
float ToFloat(std::string_view text);

// A data-file boolean: an integer as ParseInt reads it (0 false, anything else true) or
// exactly "true" or "false". False, value unchanged, for anything else ("True", "yes").
bool ParseBool(std::string_view text, bool& value);

// "%d".
std::string FormatInt(int value);
// "%g": six significant digits, exponent form for very large or small magnitudes.
std::string FormatFloat(double value);
// "%.Nf" with N = decimals (0 to 20).
std::string FormatFixed(double value, int decimals);
// The values, each as FormatFixed gives it, joined by ", " (the save files' vectors and
// transforms).
std::string FormatFixedList(std::initializer_list<float> values, int decimals);
std::string FormatFixedList(const float* values, int count, int decimals);

}  // namespace Numbers
