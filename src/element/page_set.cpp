/*
 * Decides which of the eight element pages a chip gets as tabs and what they are called, and turns
 * a notes cell into display text. ParsePictureNames is called first: it stores the chip's picture
 * names and markers in the ElementState and returns the two markers packed in one 16-bit value.
 * BuildElementTabs takes that state and packed value and skips each picture page whose name is
 * empty. All captions are code-page-1251 strings built once and kept in statics.
 */
#include "element/page_set.h"

#include "catalogue/picture_names.h"
#include "core/text_encoding.h"

namespace chipdex {

const std::string& PageCaption(ElementPage page) {
  // The array is indexed by the ElementPage value, so its order must follow the enum.
  static const std::string captions[kElementPageCount] = {
      utf8ToCp1251("Таблица"),         utf8ToCp1251("Структурная схема"), utf8ToCp1251("Схема включения"),
      utf8ToCp1251("Габариты"),        utf8ToCp1251("Доп. информация"),   utf8ToCp1251("Поиск"),
      utf8ToCp1251("Где купить?"),     utf8ToCp1251("Каталог \"Вордис\""),
  };
  return captions[page];
}

const std::string& MarkerCaption(char marker) {
  static const std::string circuit = utf8ToCp1251("Принципиальная схема ИМС");
  static const std::string block = utf8ToCp1251("Структурная схема");
  static const std::string none;
  // Any other marker gives the empty caption, which tells BuildElementTabs to keep the page's own
  // caption.
  return marker == '#' ? circuit : marker == '$' ? block : none;
}

std::uint16_t ParsePictureNames(ElementState& state, std::string_view descriptor) {
  PictureNames names = SplitPictureNames(descriptor);
  state.PackageName = std::move(names.package);
  state.DiagramName = std::move(names.diagram);
  state.SchemeName = std::move(names.scheme);
  state.DiagramMarker = names.diagramMarker;
  state.SchemeMarker = names.schemeMarker;
  // Each char is cast to unsigned char before the shift so a byte above 127 is not sign-extended.
  // For example, '#' (0x23) as the diagram marker and '$' (0x24) as the scheme marker pack to
  // 0x2423.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(state.DiagramMarker) |
                                    static_cast<unsigned char>(state.SchemeMarker) << 8);
}

ElementTabs BuildElementTabs(const ElementState& state, bool hasNotes, std::uint16_t markers,
                             ElementPage activePage) {
  const char diagramMarker = static_cast<char>(markers & 0xFF);
  const char schemeMarker = static_cast<char>(markers >> 8);
  ElementTabs result;
  for (int i = 0; i < kElementPageCount; ++i) {
    const auto page = static_cast<ElementPage>(i);
    // The table, search, buy and Vordis pages are never skipped, so the table is always the first
    // tab.
    if ((page == tnComment && !hasNotes) || (page == tnFunc && state.DiagramName.empty()) ||
        (page == tnGabarits && state.PackageName.empty()) || (page == tnScheme && state.SchemeName.empty()))
      continue;
    std::string caption = PageCaption(page);
    if (page == tnFunc && diagramMarker != 0 && !MarkerCaption(diagramMarker).empty())
      caption = MarkerCaption(diagramMarker);
    if (page == tnScheme && schemeMarker != 0 && !MarkerCaption(schemeMarker).empty())
      caption = MarkerCaption(schemeMarker);
    // The last listed page not after the active one is selected. With tnGabarits active and no
    // package, the tabs are table, function and scheme, and the scheme tab (index 2) is selected.
    if (page <= activePage) result.selected = static_cast<int>(result.tabs.size());
    result.tabs.push_back({page, std::move(caption)});
  }
  return result;
}

std::string NotesFromCell(std::string_view cell) {
  std::string notes;
  notes.reserve(cell.size() + 8);
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char c = cell[i];
    // '#' and '%' become line breaks.
    if (c == '#' || c == '%' || c == '\n') {
      notes += "\r\n";
    } else if (c == '\r') {
      notes += "\r\n";
      // A CR followed by LF becomes a single CR LF, not two.
      if (i + 1 < cell.size() && cell[i + 1] == '\n') ++i;
    } else {
      notes += c;
    }
  }
  return notes;
}

const std::string& ShowNotes(ElementState& state, int row) {
  // The text is kept in the state, so the returned reference stays valid until the next call
  // replaces it.
  state.NotesText = NotesFromCell(state.Stb.textAt(state.Stb.colCount() - 1, row));
  return state.NotesText;
}

}  // namespace chipdex
