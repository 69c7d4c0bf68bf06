#pragma once
// The firm table and the firm list of the buy page: the columns of a firm's
// row, and the entries the list shows for one chip or for all firms.

#include "catalogue/string_grid.h"
#include "suppliers/firm_refs.h"

#include <string>
#include <vector>

namespace chipdex {

// The columns of the firm table (a row per firm; row 0 the general entry).
enum FirmColumn : int {
  kFirmPicture = 0,   // picture member, or a video file name ending in ".avi"
  kFirmMap = 1,       // map member, or empty
  kFirmText = 2,      // information text member, or empty
  kFirmPrice = 3,     // price list member, or empty
  kFirmName = 4,
  kFirmAddition = 5,  // addition to the price window's caption
  kFirmHeading = 6,   // non-empty: the price list's first line is a fixed heading row
  kFirmSections = 7,  // sections member, or empty
  kFirmWidths = 8,    // column widths member, or empty
};
inline constexpr int kFirmColumns = 9;

// The firm named so gets the extra information button.
inline constexpr char kFirmWithExtraInfo[] = "\xD1\xC8\xC2\xC5\xD0\xC0";  // "СИВЕРА" in code page 1251

// One entry of the firm list: the firm's name, its row of the firm table and
// the price list line to open for it.
struct FirmEntry {
  std::string name;
  int firmRow = 0;
  int priceLine = 1;
};

// Every firm of the table (rows 1 to the last), each to be opened at line 1.
std::vector<FirmEntry> AllFirmEntries(const StringGrid& firms);
// The chip's firms in the order of its references; a firm referenced twice is
// listed twice. A reference to a row the table lacks gives an empty name.
std::vector<FirmEntry> ChipFirmEntries(const StringGrid& firms, const std::vector<FirmRef>& refs);

// The firm picture is a video: its name ends in ".avi", in any case.
bool IsFirmVideo(std::string_view pictureName);

}  // namespace chipdex
