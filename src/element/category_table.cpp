/*
 * Loads a category table in stages. LoadCategoryTable reads the column count from the heading
 * table and loads the table text into a scratch ElementState. SetupHeadings and AddHeadingColumn
 * then lay out the heading row, with pictures shared through HeadingPictures. The sort key list
 * and the range table are built next, and only then are the results moved into the live state.
 * SortTableByColumn, FindSortKey and SyncTableToElement work on the grids that a load has left in
 * ElementState.
 */
#include "element/category_table.h"

#include "catalogue/grid_sort.h"
#include "catalogue/name_search.h"
#include "catalogue/table_loader.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "selection/parameter_ranges.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace chipdex {

namespace {

// Columns of data.headgrid: the table's base file name, its title, its column count and its
// heading layout.
enum HeadingColumn { kBaseName = 0, kTitle = 3, kColumnCount = 4, kHeadingLayout = 5 };

// Built once, in the catalogue's encoding; callers pass 0..2, the table columns of these three
// captions.
const std::string& fixedSortKey(int column) {
  static const std::string keys[3] = {utf8ToCp1251("Тип прибора"), utf8ToCp1251("Фирма"),
                                      utf8ToCp1251("Функции")};
  return keys[column];
}

// Zero-padded to three digits, for example 7 gives "007", which covers every column up to
// kMaxTableColumns.
std::string threeDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", value);
  return text;
}

// A column outside the grid is ignored, so a layout with more items than the table has columns
// writes nothing past its end.
void setWidth(StringGrid& grid, int column, int width) {
  if (column >= 0 && column < grid.colCount()) grid.setColWidth(column, width);
}

}  // namespace

// An exact caption match wins first: with "U" and "U вх" both listed, typing "U" selects "U"
// itself. An empty caption skips this loop and goes straight to the name search.
int FindSortKey(StringGrid& keys, std::string_view caption) {
  const StringGrid& list = keys;
  for (int row = 0; row < list.rowCount(); ++row) {
    if (!caption.empty() && compareText(list.textAt(0, row), caption) == 0) {
      keys.setCol(0);
      keys.setRow(row);
      return row;
    }
  }
  return FindByName(keys, caption);
}

int LoadCategoryTable(const CatalogueFiles& files, CatalogueData& data, ElementState& state,
                      int category) {
  const StringGrid& heads = data.headgrid;
  // toInteger throws on text that is not an integer, before anything has been loaded.
  const int columns = toInteger(heads.textAt(kColumnCount, category));
  if (columns < 1 || columns > kMaxTableColumns) throw EInvalidFileFormat("Неверный формат файла");

  // Everything is built aside and taken over only when every step succeeded, so
  // a failing step (a missing print list or heading picture) leaves the table,
  // its sort keys and its ranges as they were, matching one another.
  ElementState loaded;
  // SetupHeadings reads the scale from the scratch state, and flags of columns that this layout
  // doesn't rewrite carry over unchanged.
  loaded.FontScale = state.FontScale;
  loaded.JoinedHeadings = state.JoinedHeadings;  // a flag changes only when set again
  const int lines =
      LoadTable(files.container, files.path(heads.textAt(kBaseName, category) + ".txt"), loaded.Stb, columns);
  SetupHeadings(files, loaded, loaded.FontScale, heads.textAt(kHeadingLayout, category));
  BuildSortKeyList(files, data, category, loaded.Stsort);
  ComputeRanges(loaded.Stb, loaded.SGsort);

  // Reached only when no step above threw; the rest of the scratch state is dropped.
  state.Stb = std::move(loaded.Stb);
  state.Stsort = std::move(loaded.Stsort);
  state.SGsort = std::move(loaded.SGsort);
  state.JoinedHeadings = std::move(loaded.JoinedHeadings);
  // With the boundary at the row count, no row is drawn as not matching.
  state.MatchBoundary = state.Stb.rowCount();
  state.SortKeyText = fixedSortKey(0);
  state.CurrentCategory = state.LoadedCategory = category;
  data.TableLoaded = true;
  return lines;
}

StringGrid::Object HeadingPictures::picture(const std::string& name) {
  const auto known = loaded_.find(name);
  if (known != loaded_.end()) return known->second;
  // Each distinct name is decoded once and counted once toward the byte cap, so ten columns
  // showing "hf3.bmp" cost one picture.
  auto image = std::make_shared<const QImage>(files_.picture(name));
  bytes_ += image->sizeInBytes();
  if (bytes_ > kMaxHeadingPictureBytes) throw EInvalidFileFormat("Неверный формат файла");
  return loaded_[name] = std::move(image);
}

void SetupHeadings(const CatalogueFiles& files, ElementState& state, int scale, std::string_view headingSpec) {
  StringGrid& table = state.Stb;
  HeadingPictures pictures(files);
  // Integer arithmetic: at scale 100, w is 48, so "." gives 48+48+24=120 and ";" gives 288; at
  // scale 125, w is 60.
  const int w = scale * 48 / 100;
  if (table.rowCount() > 0) table.setRowHeight(0, kHeadingRowHeight);
  setWidth(table, 0, kNameColumnWidth);
  // Column 0, the name column, always gets picture "hf0.bmp".
  AddHeadingColumn(pictures, state, 0, "0");

  int column = 1;
  std::string number;
  // Digits and '#' build up an item, and any other character closes it into the next column. For
  // "12,7#.3;", column 1 is "12" at w, column 2 is a joined "7" at 2.5w, and column 3 is "3" at
  // 6w. Digits left at the end with no closing mark add no column.
  for (char ch : headingSpec) {
    if ((ch >= '0' && ch <= '9') || ch == '#') {
      number += ch;
      continue;
    }
    AddHeadingColumn(pictures, state, column, std::move(number));
    ++column;
    number.clear();
    if (ch == ',') setWidth(table, column - 1, w);
    else if (ch == '.') setWidth(table, column - 1, w + w + w / 2);
    else if (ch == ';') setWidth(table, column - 1, 6 * w);
  }
  // The two columns after the last laid-out one are kept 1 pixel wide.
  setWidth(table, column, kDataColumnWidth);
  setWidth(table, column + 1, kDataColumnWidth);
}

void AddHeadingColumn(HeadingPictures& pictures, ElementState& state, int column, std::string number) {
  StringGrid& table = state.Stb;
  // Needs the heading row; a column outside the grid is skipped.
  if (column < 0 || column >= table.colCount() || table.rowCount() == 0) return;
  // "7#" becomes the picture number "7", marked as joined.
  const bool joined = !number.empty() && number.back() == '#';
  if (joined) number.pop_back();
  // The vector only grows, so flags beyond this table's columns stay as they were.
  if (static_cast<int>(state.JoinedHeadings.size()) <= column) state.JoinedHeadings.resize(column + 1);
  state.JoinedHeadings[column] = joined;
  // Throws when the byte cap is exceeded, which aborts the whole load.
  table.setObject(column, 0, pictures.picture("hf" + number + ".bmp"));
  table.setCell(column, 0, std::move(number));
}

void BuildSortKeyList(const std::vector<std::string>& printList, StringGrid& grid) {
  // Sorted by caption alone, equal captions in the order of their column numbers.
  // Sorting caption and number as one text would let the number's digits compete
  // with a longer caption's next character ("U 2" before "U", "f10" before "f1"),
  // and the name search over the list would then miss a caption typed exactly.
  std::vector<std::pair<const std::string*, int>> keys;  // caption, table column
  // Three extra places for the fixed captions; the pointers stay valid because printList and the
  // static array outlive the fill loop.
  keys.reserve(printList.size() + 3);
  for (int i = 0; i < 3; ++i) keys.emplace_back(&fixedSortKey(i), i);
  // The k-th print list name belongs to table column k+3.
  for (std::size_t k = 0; k < printList.size(); ++k) keys.emplace_back(&printList[k], static_cast<int>(k) + 3);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return compareText(*a.first, *b.first) < 0; });
  // Shrinking to zero rows first drops every old cell before the new rows are made.
  grid.resize(2, 0);
  grid.resize(2, static_cast<int>(keys.size()));
  for (int i = 0; i < grid.rowCount(); ++i) {
    grid.setCell(0, i, *keys[i].first);
    grid.setCell(1, i, threeDigits(keys[i].second));
  }
}

void BuildSortKeyList(const CatalogueFiles& files, const CatalogueData& data, int category,
                      StringGrid& grid) {
  BuildSortKeyList(files.lines(PrintListName(data, category)), grid);
}

void SortTableByColumn(ElementState& state, int column) {
  StringGrid& table = state.Stb;
  // Row 0, the heading row, is left out of the sort.
  const int last = table.rowCount() - 1;
  state.MatchBoundary = table.rowCount();
  // Only columns 3 up to colCount-4 sort by value. With 10 columns, columns 3..6 sort numerically
  // and columns 0..2 and 7 sort as text.
  if (column > 2 && column < table.colCount() - 3) SortByValue(1, last, table, column);
  else SortByText(1, last, table, column);
  // Sorting by the name column puts the cursor on column 1.
  table.setCol(column == 0 ? 1 : column);
}

int FindTableRow(const StringGrid& table, std::string_view name) {
  for (int r = 0; r < table.rowCount(); ++r)
    if (table.textAt(0, r) == name) return r;
  return -1;
}

bool SyncTableToElement(const CatalogueFiles& files, CatalogueData& data, ElementState& state,
                        bool& flag) {
  // Flag not set: nothing loads and nothing moves.
  if (!flag) return false;
  const StringGrid& elements = data.StElem;
  const std::string name = elements.textAt(0, elements.row());
  const int category = toInteger(elements.textAt(1, elements.row()));
  bool loaded = false;
  if (category != state.LoadedCategory) {
    state.TableRowCount = LoadCategoryTable(files, data, state, category);
    loaded = true;
  }
  // Not reached when the load throws, so the flag stays set and the next call loads again.
  flag = false;
  const int row = FindTableRow(state.Stb, name);
  // A name not found leaves Stb's current row unchanged.
  if (row >= 0) state.Stb.setRow(row);
  return loaded;
}

}  // namespace chipdex
