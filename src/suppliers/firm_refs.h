#pragma once
// A chip's firm references: items "firm.line" separated by ",", the firm a row
// of the firm grid, the line a line of that firm's price list.

#include <cstdint>
#include <string_view>
#include <vector>

namespace chipdex {

struct FirmRef {
  std::uint16_t firm;
  std::uint16_t line;
};

// ParseFirmRefs: the items of the text in order (callers append one "," to the
// references). Each part is a decimal number held in 16 bits: one past 65535
// is read as 65535 (a line beyond any price list, a firm the table lacks).
// EConvertError "'%s' is not a valid integer value" for an item without "."
// or with a part that isn't a decimal number (a negative one included).
std::vector<FirmRef> ParseFirmRefs(std::string_view text);

}  // namespace chipdex
