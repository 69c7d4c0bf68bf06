#pragma once
// The element window's pages: which of them a chip gets as tabs, with which
// captions, and the chip's notes text.

#include "catalogue/string_grid.h"
#include "element/element_state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// The pages of TabbedNotebook1, in page order.
enum ElementPage : int {
  tnTable = 0,
  tnFunc = 1,
  tnScheme = 2,
  tnGabarits = 3,
  tnComment = 4,
  tnFind = 5,
  tnBuy = 6,
  tnVordis = 7,
};
inline constexpr int kElementPageCount = 8;

// The pages that show one of the chip's pictures.
inline bool IsPicturePage(ElementPage page) {
  return page == ElementPage::tnFunc || page == ElementPage::tnScheme || page == ElementPage::tnGabarits;
}

// A page's own caption (code page 1251).
const std::string& PageCaption(ElementPage page);
// The caption a "#" or "$" marker gives a diagram page.
const std::string& MarkerCaption(char marker);

// ParsePictureNames: PackageName, DiagramName, SchemeName and the markers of
// the state from a pictures descriptor. Returns DiagramMarker in the low byte,
// SchemeMarker in the high byte.
std::uint16_t ParsePictureNames(ElementState& state, std::string_view descriptor);

struct ElementTab {
  ElementPage page;
  std::string caption;  // code page 1251
};

struct ElementTabs {
  std::vector<ElementTab> tabs;
  int selected = -1;  // index into tabs; -1: no tab selected
};

// BuildElementTabs: the tabs of the chip last parsed by ParsePictureNames, and
// the tab to select for the active page (the last listed page before it when
// the active page itself has no tab).
ElementTabs BuildElementTabs(const ElementState& state, bool hasNotes, std::uint16_t markers,
                             ElementPage activePage);

// The notes text of a notes cell: "#" and "%" stand for line breaks; every line
// break becomes CR LF.
std::string NotesFromCell(std::string_view cell);
// ShowNotes: NotesText of the state from the last column of Stb at the row;
// returns it.
const std::string& ShowNotes(ElementState& state, int row);

}  // namespace chipdex
