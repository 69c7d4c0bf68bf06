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
// references). EConvertError "'%s' is not a valid integer value" for an item
// without "." or with a part that isn't an integer from 0 to 65535.
std::vector<FirmRef> ParseFirmRefs(std::string_view text);

}  // namespace chipdex
