/*
 * Reads a firm's settings from its row of the firm table and derives the price window's pieces
 * from them: caption, loaded list, column widths, heading flag, starting row and sections menu.
 * Each function takes the firm table and the firm's row; those that read files go through the
 * CatalogueFiles container. A firm's empty cells pick the fallbacks: no widths file gives the
 * screen rule, and no sections file gives no menu.
 */
#include "suppliers/price_list.h"

#include "catalogue/table_loader.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "suppliers/firm_list.h"

#include <algorithm>

namespace chipdex {

namespace {

// The screen the catalogue's sizes are laid out for is this high.
constexpr long long kDesignScreenHeight = 480;

CellText firmCell(const StringGrid& firms, int column, int firmRow) {
  return firms.textAt(column, firmRow);
}

}  // namespace

std::string PriceCaption(const StringGrid& firms, int firmRow) {
  std::string caption(firmCell(firms, kFirmName, firmRow));
  const std::string_view addition = trimmed(firmCell(firms, kFirmAddition, firmRow));
  if (!addition.empty()) caption.append(" (").append(addition).append(")");
  return caption;
}

int LoadPriceList(const CatalogueFiles& files, const StringGrid& firms, int firmRow, StringGrid& grid) {
  return LoadTableByFirstLine(files.container, files.path(firmCell(firms, kFirmPrice, firmRow)), grid);
}

std::vector<int> DefaultColumnWidths(int columns, int screenWidth) {
  if (columns <= 0) return {};
  if (columns == 1) return {screenWidth - 30};
  // The single-column case above keeps this from dividing by zero. Example: 3 columns on a
  // 1024-wide screen give 512 / 2 - 5 = 251 for columns 1 and 2, and 512 - 30 = 482 for column 0.
  std::vector<int> widths(columns, (screenWidth / 2) / (columns - 1) - 5);
  widths[0] = screenWidth / 2 - 30;
  return widths;
}

std::vector<int> WidthsFromFile(const std::vector<std::string>& lines, int columns, int screenWidth,
                                int screenHeight) {
  std::vector<int> widths(std::max(columns, 0), StringGrid::kDefaultColWidth);
  const std::size_t given = std::min(widths.size(), lines.size());
  for (std::size_t i = 0; i < given; ++i) {
    // The product is taken in long long so a large width times the height cannot overflow.
    // Example: line "100" on a 768-high screen gives 100 * 768 / 480 = 160.
    const long long scaled = static_cast<long long>(toInteger(lines[i])) * screenHeight / kDesignScreenHeight;
    // std::max keeps the upper bound at or above 0, as clamp requires.
    widths[i] = static_cast<int>(std::clamp<long long>(scaled, 0, std::max(screenWidth, 0)));
  }
  return widths;
}

std::vector<int> PriceColumnWidths(const CatalogueFiles& files, const StringGrid& firms, int firmRow, int columns,
                                   int screenWidth, int screenHeight) {
  const std::string_view widthsFile = firmCell(firms, kFirmWidths, firmRow);
  if (widthsFile.empty()) return DefaultColumnWidths(columns, screenWidth);
  return WidthsFromFile(files.lines(widthsFile), columns, screenWidth, screenHeight);
}

bool PriceHasHeading(const StringGrid& firms, int firmRow, int rowCount) {
  // A list of one line gets no heading, so that line is not fixed with no data row below it.
  return !firmCell(firms, kFirmHeading, firmRow).empty() && rowCount > 1;
}

int PriceRow(int line, int rowCount, int fixedRows) {
  return std::max(std::min(line, rowCount - 1), std::min(fixedRows, rowCount - 1));
}

std::vector<SectionItem> BuildSectionMenu(const StringGrid& sections) {
  std::vector<SectionItem> menu;
  const auto item = [&](int row, bool group) {
    return SectionItem{sections.textAt(0, row), toInteger(sections.textAt(1, row)), group, {}};
  };
  if (sections.rowCount() == 0) return menu;
  if (!sections.textAt(0, 0).empty()) {
    for (int row = 0; row < sections.rowCount(); ++row) menu.push_back(item(row, false));
    return menu;
  }
  bool inGroup = false;
  for (int row = 1; row < sections.rowCount(); ++row) {
    const bool emptyCaption = sections.textAt(0, row).empty();
    // Example rows "", "A", "x", "", "B", "y" give groups A{x} and B{y}: row 3 ends A, and row 4,
    // outside a group, starts B.
    if (inGroup && emptyCaption) {
      inGroup = false;
    } else if (inGroup) {
      menu.back().items.push_back(item(row, false));
    } else if (!emptyCaption) {
      menu.push_back(item(row, true));
      inGroup = true;
    }
  }
  return menu;
}

std::vector<SectionItem> LoadPriceSections(const CatalogueFiles& files, const StringGrid& firms, int firmRow,
                                           StringGrid& sections) {
  const std::string_view sectionsFile = firmCell(firms, kFirmSections, firmRow);
  if (sectionsFile.empty()) return {};
  LoadTable(files.container, files.path(sectionsFile), sections, 2);
  return BuildSectionMenu(sections);
}

}  // namespace chipdex
