#include "catalogue/value_text.h"

#include "core/number_text.h"
#include "core/text_encoding.h"

#include <optional>

namespace chipdex {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool hasDigit(std::string_view text) {
  for (char c : text)
    if (isDigit(c)) return true;
  return false;
}

const std::string& noValueWord() {
  static const std::string word = utf8ToCp1251("Нет");
  return word;
}

// The decimal value of the digits of a text that holds at least one digit;
// none when it is too large or too small to represent.
std::optional<double> valueOf(std::string_view text) { return toFloatInRange(DigitsOnly(text)); }

// The range of the two values; no value when either can't be represented.
ValueRange rangeOf(std::optional<double> low, std::optional<double> high) {
  if (!low || !high) return {.unrepresentable = true};
  return {*low, *high};
}

}  // namespace

std::string DigitsOnly(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (isDigit(c)) digits += c;
    else if (c == ',' || c == '.') digits += '.';
  }
  return digits;
}

double ParseNumber(std::string_view text) {
  const std::string digits = DigitsOnly(text);
  return hasDigit(digits) ? toFloat(digits) : 0;
}

ValueRange ParseRange(std::string_view text) {
  if (!hasDigit(text) || text.find(noValueWord()) != std::string_view::npos) return {};
  // The separator is "..." or " -" with the character after it; the first one
  // in the text counts.
  const std::size_t dots = text.find("...");
  const std::size_t dash = text.find(" -");
  const std::size_t at = dots < dash ? dots : dash;
  if (at == std::string_view::npos) {
    const auto value = valueOf(text);
    return rangeOf(value, value);
  }
  const std::string_view before = text.substr(0, at);
  const std::string_view after = text.substr(at + 3 > text.size() ? text.size() : at + 3);
  // One-sided ranges ("...5", "5 - ") read as the one value they give.
  if (!hasDigit(before)) {
    const auto value = valueOf(after);
    return rangeOf(value, value);
  }
  if (!hasDigit(after)) {
    const auto value = valueOf(before);
    return rangeOf(value, value);
  }
  return rangeOf(valueOf(before), valueOf(after));
}

std::string FormatBound(double value) { return value >= 0.00001 ? formatFloat(value, 2) : std::string(); }

}  // namespace chipdex
