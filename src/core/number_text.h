#pragma once
// Conversions between catalogue texts (code page 1251) and numbers, with the
// messages of the conversion layer. The decimal mark is always ".", whatever
// the process locale says.

#include <optional>
#include <string>
#include <string_view>

namespace chipdex {

// A decimal integer: optional leading blanks, an optional sign, digits, and
// nothing else; it must fit in 32 bits. Otherwise EConvertError
// "'%s' is not a valid integer value".
int toInteger(std::string_view text);

// A decimal number with "." as the decimal mark (digits, at most one ".", an
// optional sign and exponent). Otherwise EConvertError
// "'%s' is not a valid floating point value".
double toFloat(std::string_view text);

// As toFloat, except that a well-formed number too large or too small to
// represent (a cell of 400 digits) gives no value instead of the error.
std::optional<double> toFloatInRange(std::string_view text);

// The value with at most `decimals` decimals, "." as the mark, no trailing zeros.
std::string formatFloat(double value, int decimals);

}  // namespace chipdex
