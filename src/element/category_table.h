#pragma once
// A category table in the element window: loading it into Stb with its heading
// pictures and column widths, the sort key list and the range table; sorting it
// by a column; bringing the element list's chip into it.

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/category_lists.h"
#include "element/element_state.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// Fixed sizes of the category table.
inline constexpr int kHeadingRowHeight = 140;
inline constexpr int kNameColumnWidth = 120;
inline constexpr int kDataColumnWidth = 1;
// The widest category table (the sort keys write the column number in 3 digits).
inline constexpr int kMaxTableColumns = 999;

// LoadCategoryTable(k): the table of heading row k into Stb with C columns
// (column 4; EConvertError when not an integer, "Неверный формат файла" outside
// 1..999), headings and widths, MatchBoundary, the sort key list, the sort key
// text and the range table. Only when every step succeeded: the category
// becomes CurrentCategory and LoadedCategory and the table-loaded flag is set;
// a failing load changes none of these. Returns the line count of the table
// text; the caller keeps it as TableRowCount.
int LoadCategoryTable(const CatalogueFiles& files, CatalogueData& data, ElementState& state,
                      int category);

// The decoded heading pictures of one table together may take at most this
// many bytes; a heading table that asks for more fails with "Неверный формат
// файла", so that a hostile one can't make a load hold a large picture per
// column.
inline constexpr qint64 kMaxHeadingPictureBytes = 64 * 1024 * 1024;

// The heading pictures of one table set-up: each picture member is loaded once
// (the container's placeholder when it can't be) and shared by every column
// that names it.
class HeadingPictures {
 public:
  explicit HeadingPictures(const CatalogueFiles& files) : files_(files) {}

  StringGrid::Object picture(const std::string& name);

 private:
  const CatalogueFiles& files_;
  std::map<std::string, StringGrid::Object> loaded_;
  qint64 bytes_ = 0;
};

// The heading row and column widths of Stb from a heading layout: items
// of a picture number (with an optional trailing "#") closed by a width mark
// ("," w, "." 2.5 w, ";" 6 w, w = scale x 48 / 100).
void SetupHeadings(const CatalogueFiles& files, ElementState& state, int scale, std::string_view headingSpec);

// Heading cell (column, 0): the number as its text, the picture "hf" + number +
// ".bmp" attached, and the joined-heading flag from a trailing "#".
void AddHeadingColumn(HeadingPictures& pictures, ElementState& state, int column, std::string number);

// The sort key list from a category's print list: "Тип прибора", "Фирма",
// "Функции" and the parameter names, each with its table column number
// ("000"), sorted by caption case-insensitively in locale order; equal captions
// keep the order of their column numbers.
void BuildSortKeyList(const std::vector<std::string>& printList, StringGrid& grid);
void BuildSortKeyList(const CatalogueFiles& files, const CatalogueData& data, int category,
                      StringGrid& grid);

// The sort key box's search over the sort key list: the first row whose
// caption equals the text (case-insensitive, blanks kept) becomes current, so
// that a caption another one begins with selects its own key; otherwise the
// name search chooses (FindByName). Returns the current row.
int FindSortKey(StringGrid& keys, std::string_view caption);

// "&Применить": rows 1..last of Stb sorted by the column (numeric for the
// parameter columns 3..C-4, text otherwise); MatchBoundary = the row count; the
// current column becomes the sort column, 1 for column 0.
void SortTableByColumn(ElementState& state, int column);

// SyncTableToElement: when the flag is set, the element list's current chip
// becomes Stb's current row, its category loaded first when it is another one
// (TableRowCount then set). Clears the flag; a failing load leaves it set, so
// the next try loads again. Returns true when a table was loaded.
bool SyncTableToElement(const CatalogueFiles& files, CatalogueData& data, ElementState& state,
                        bool& flag);

// The first row whose column 0 equals the name exactly, or -1.
int FindTableRow(const StringGrid& table, std::string_view name);

}  // namespace chipdex
