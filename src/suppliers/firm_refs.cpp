#include "suppliers/firm_refs.h"

#include "core/error.h"

#include <algorithm>

namespace chipdex {

namespace {

constexpr std::uint32_t kLargestRef = 0xFFFF;

// A decimal number without a sign (leading blanks and a "+" allowed), held as
// a 16-bit value: a number past 65535 stays at 65535, where a wrap-around
// would name another firm or another line.
std::uint16_t refNumber(std::string_view text) {
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    throw EConvertError(formatMessageCp1251("'%s' is not a valid integer value", text));
  std::uint32_t value = 0;
  for (const char digit : digits) value = std::min(value * 10 + static_cast<std::uint32_t>(digit - '0'), kLargestRef + 1);
  return static_cast<std::uint16_t>(std::min(value, kLargestRef));
}

}  // namespace

std::vector<FirmRef> ParseFirmRefs(std::string_view text) {
  std::vector<FirmRef> refs;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::size_t dot = item.find('.');
    // An item without "." has an empty firm part.
    const std::string_view firm = dot == std::string_view::npos ? std::string_view() : item.substr(0, dot);
    const std::string_view line = dot == std::string_view::npos ? item : item.substr(dot + 1);
    refs.push_back({refNumber(firm), refNumber(line)});
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return refs;
}

}  // namespace chipdex
