#include "suppliers/firm_refs.h"

#include "core/error.h"
#include "core/number_text.h"

namespace chipdex {

namespace {

std::uint16_t refNumber(std::string_view text) {
  const int value = toInteger(text);
  if (value < 0 || value > 0xFFFF)
    throw EConvertError(formatMessageCp1251("'%s' is not a valid integer value", text));
  return static_cast<std::uint16_t>(value);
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
