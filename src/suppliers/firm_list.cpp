#include "suppliers/firm_list.h"

#include "core/text_encoding.h"

namespace chipdex {

std::vector<FirmEntry> AllFirmEntries(const StringGrid& firms) {
  std::vector<FirmEntry> entries;
  for (int row = 1; row < firms.rowCount(); ++row) entries.push_back({firms.textAt(kFirmName, row), row, 1});
  return entries;
}

std::vector<FirmEntry> ChipFirmEntries(const StringGrid& firms, const std::vector<FirmRef>& refs) {
  std::vector<FirmEntry> entries;
  entries.reserve(refs.size());
  for (const FirmRef& ref : refs) entries.push_back({firms.textAt(kFirmName, ref.firm), ref.firm, ref.line});
  return entries;
}

bool IsFirmVideo(std::string_view pictureName) {
  constexpr std::string_view kVideo = ".avi";
  // The size check comes first: on a shorter name, size() - 4 would wrap round and substr would
  // throw.
  return pictureName.size() >= kVideo.size() && lowerCase(pictureName.substr(pictureName.size() - 4)) == kVideo;
}

}  // namespace chipdex
