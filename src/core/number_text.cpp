#include "core/number_text.h"

#include "core/error.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace chipdex {

int toInteger(std::string_view text) {
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  long long value = 0;
  bool valid = !digits.empty();
  for (char c : digits) {
    if (c < '0' || c > '9') {
      valid = false;
      break;
    }
    value = value * 10 + (c - '0');
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
      valid = false;
      break;
    }
  }
  if (negative) value = -value;
  if (!valid || value > std::numeric_limits<int>::max())
    throw EConvertError(formatMessageCp1251("'%s' is not a valid integer value", text));
  return static_cast<int>(value);
}

double toFloat(std::string_view text) {
  std::string_view number = text;
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
    throw EConvertError(formatMessageCp1251("'%s' is not a valid floating point value", text));
  return value;
}

std::string formatFloat(double value, int decimals) {
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string result(buffer, ec == std::errc() ? end : buffer);
  if (result.find('.') != std::string::npos) {
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
  }
  if (result == "-0") result = "0";
  return result;
}

}  // namespace chipdex
