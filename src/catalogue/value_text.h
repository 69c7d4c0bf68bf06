#pragma once
// Value texts: the parameter cells of a category table. A cell holds one value
// ("5", "12 В", "0,5"), a range ("2...5", "1 - 3") or none ("Нет", empty, no
// digit). "." is the decimal mark of every number read or written here,
// whatever the process locale says.

#include <string>
#include <string_view>

namespace chipdex {

// The no-value marker of a range.
inline constexpr double kNoValue = -1;

struct ValueRange {
  double low = kNoValue;
  double high = kNoValue;
  // The text held a number too large or too small to represent: it reads as
  // no value, and the catalogue check reports it.
  bool unrepresentable = false;
  bool hasValue() const { return low >= 0; }
};

// The digits of the text in order, every "," and "." written as "."; all other
// characters dropped.
std::string DigitsOnly(std::string_view text);

// A bound text written by FormatBound read back: 0 when it holds no digit.
// EConvertError "'%s' is not a valid floating point value" for a text with two
// decimal marks.
double ParseNumber(std::string_view text);

// The value text read as (low, high); (-1, -1) when it holds no value. A range
// side without a digit takes the value of the other side; a number too large or
// too small to represent makes the whole text no value. EConvertError
// "'%s' is not a valid floating point value" for a value with two decimal marks.
ValueRange ParseRange(std::string_view text);

// "0.##" (5 -> "5", 2.5 -> "2.5", 0.125 -> "0.13") for values of at least
// 0.00001; the empty text otherwise, so 0 and the no-value marker give "".
std::string FormatBound(double value);

}  // namespace chipdex
