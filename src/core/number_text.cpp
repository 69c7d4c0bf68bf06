/*
 * Parses integers and decimals from catalogue texts and formats decimals, always with "." as the
 * mark and never through the locale; each parse failure throws EConvertError naming the text as
 * given. toFloat rests on toFloatInRange, which tells out-of-range numbers apart from malformed
 * ones.
 */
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
    // One past the int maximum is let through so that -2147483648 survives until the sign is
    // applied; the check after negation refuses it when positive.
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

std::optional<double> toFloatInRange(std::string_view text) {
  std::string_view number = text;
  // std::from_chars takes no leading "+", so it is dropped here; a leading "-" is read by
  // from_chars itself.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  const bool whole = !number.empty() && end == number.data() + number.size();
  // Out of range counts only when the whole text matched, so "1e999" gives no value while "1e999x"
  // throws.
  if (whole && ec == std::errc::result_out_of_range) return std::nullopt;
  // isfinite refuses the "inf" and "nan" spellings that from_chars accepts.
  if (!whole || ec != std::errc() || !std::isfinite(value))
    throw EConvertError(formatMessageCp1251("'%s' is not a valid floating point value", text));
  return value;
}

double toFloat(std::string_view text) {
  if (const std::optional<double> value = toFloatInRange(text)) return *value;
  throw EConvertError(formatMessageCp1251("'%s' is not a valid floating point value", text));
}

std::string formatFloat(double value, int decimals) {
  // The shortest decimal form of the value, rounded half away from zero at the
  // wanted decimal: 0.125 gives 0.13, as a reader of the decimal text expects.
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  // A failed conversion leaves the text empty, which comes out as "0".
  std::string text(buffer, ec == std::errc() ? end : buffer);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.erase(0, 1);
  std::string digits = text;  // digits without the point
  std::size_t point = text.find('.');
  if (point == std::string::npos) point = text.size();
  else digits.erase(point, 1);
  const std::size_t keep = point + static_cast<std::size_t>(decimals);
  if (digits.size() > keep) {
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
      std::size_t i = keep;
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        digits = '1' + digits;
        ++point;
      } else {
        ++digits[i - 1];
      }
    }
  }
  std::string result = digits.substr(0, point);
  if (result.empty()) result.assign(1, '0');
  std::string fraction = digits.size() > point ? digits.substr(point) : std::string();
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) result += "." + fraction;
  // A value that rounds to zero, such as -0.001, drops its sign.
  if (negative && result != "0") result = '-' + result;
  return result;
}

}  // namespace chipdex
