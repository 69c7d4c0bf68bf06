/*
 * Checks how entries for the firm list are built from a firm table grid: all firms together, or
 * only the firms a chip's references point to. Also checks how a firm's map file is recognised as
 * a video. Each entry carries a name, a row in the firm table and the price list line to open.
 */
#include "suppliers/firm_list.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

// Row 0 holds the general "All" entry, and rows 1 and 2 are real firms; only the name column is
// filled.
StringGrid firms() {
  StringGrid grid(kFirmColumns, 3);
  grid.setCell(kFirmName, 0, "All");
  grid.setCell(kFirmName, 1, "ELCOM");
  grid.setCell(kFirmName, 2, "NORD");
  return grid;
}

// Renders each entry as name/firmRow/priceLine so that whole lists compare in one expectation.
std::vector<std::string> described(const std::vector<FirmEntry>& entries) {
  std::vector<std::string> text;
  for (const FirmEntry& e : entries)
    text.push_back(e.name + "/" + std::to_string(e.firmRow) + "/" + std::to_string(e.priceLine));
  return text;
}

TEST(FirmListTest, AllFirmsLeaveOutTheGeneralEntryAndOpenAtLineOne) {
  EXPECT_EQ(described(AllFirmEntries(firms())), (std::vector<std::string>{"ELCOM/1/1", "NORD/2/1"}));
}

TEST(FirmListTest, ChipFirmsFollowTheReferencesAFirmTwiceListedTwice) {
  // Firm 1 is referenced twice and listed twice, each time with its own line. The reference to row
  // 9, past the grid, still gives an entry, with an empty name.
  EXPECT_EQ(described(ChipFirmEntries(firms(), ParseFirmRefs("1.1,1.20,2.7,9.3,"))),
            (std::vector<std::string>{"ELCOM/1/1", "ELCOM/1/20", "NORD/2/7", "/9/3"}));
}

TEST(FirmListTest, VideoByTheAviExtensionInAnyCase) {
  EXPECT_TRUE(IsFirmVideo("elteh.avi"));
  EXPECT_TRUE(IsFirmVideo("ELTEH.AVI"));
  EXPECT_FALSE(IsFirmVideo("elteh.bmp"));
  // The bare word avi, without a name and dot before it, is not taken as a video.
  EXPECT_FALSE(IsFirmVideo("avi"));
  EXPECT_FALSE(IsFirmVideo(""));
}

}  // namespace
}  // namespace chipdex
