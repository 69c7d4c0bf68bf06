/*
 * Checks a catalogue's members against each other and returns every problem as a UTF-8 line of the
 * form "file:row: message", or "file: message" when no row applies. Checker runs its passes in a
 * fixed order that later passes depend on. The analogue lines, the heading table with each
 * category's chip names, and the firm table with its cached price-list lengths are all filled
 * before the element list is checked against them. Load and parse failures are recorded as
 * problems instead of being thrown, so one broken member does not stop the rest of the check.
 */
#include "catalogue_check.h"

#include "catalogue/picture_names.h"
#include "catalogue/table_loader.h"
#include "catalogue/value_text.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "suppliers/distributor_sections.h"
#include "suppliers/firm_refs.h"

#include <QFileInfo>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace chipdex {

namespace {

// Member names and cell texts are in code page 1251, and messages are built in UTF-8.
std::string u8(std::string_view cp1251) { return cp1251ToUtf8(cp1251); }

// Holds the problem list and the state that earlier passes leave for later ones.
class Checker {
 public:
  explicit Checker(const CatalogueFiles& files) : files_(files) {}

  // The problems are moved out, so each Checker gives one result from one run.
  std::vector<std::string> run() {
    checkFixedMembers();
    checkCategories();
    checkFirms();
    checkElementList();
    checkDictionary();
    return std::move(problems_);
  }

 private:
  // loaded tells a table that was read apart from one that was missing or failed. Only loaded
  // tables take part in the membership checks against element.txt.
  struct Category {
    std::set<std::string> chips;
    bool loaded = false;
  };

  // The file name is converted from the code page, and a row, when given, follows it after a
  // colon.
  void report(std::string_view file, std::optional<int> row, const std::string& message) {
    std::string line = u8(file);
    if (row) line += ":" + std::to_string(*row);
    problems_.push_back(line + ": " + message);
  }

  void requireMember(std::string_view file, std::optional<int> row, std::string_view member) {
    if (!files_.has(member)) report(file, row, formatMessageCp1251("Файл %s не существует", member));
  }

  // Loads a member into a grid; a failure is a problem of the catalogue.
  bool load(std::string_view name, StringGrid& grid, int columns) {
    try {
      // Columns is the width the grid is loaded with, so each member is read with the column count
      // its format has.
      LoadTable(files_.container, files_.path(name), grid, columns);
      return true;
    } catch (const Error& e) {
      report(name, std::nullopt, e.what());
      return false;
    }
  }

  std::optional<std::vector<std::string>> lines(std::string_view name) {
    try {
      // A member that cannot be read as lines is reported and yields nullopt, so callers skip the
      // checks that need it.
      return files_.lines(name);
    } catch (const Error& e) {
      report(name, std::nullopt, e.what());
      return std::nullopt;
    }
  }

  // Besides the fixed members, each distributor section must have its own .txt file. If
  // analogi.txt cannot be read, analogues_ stays empty and every analogue group number later
  // counts as out of range.
  void checkFixedMembers() {
    for (const char* name : {"pd.bmp", "onepoint.bmp", "shop.bmp", "hint.txt"})
      requireMember("data.dat", std::nullopt, name);
    for (const DistributorSection& section : kDistributorSections)
      requireMember("data.dat", std::nullopt, std::string(section.file) + ".txt");
    if (auto list = lines("analogi.txt")) analogues_ = std::move(*list);
  }

  // The scheme picture is looked up through DiagramMember just like the diagram; only the package
  // uses PackageMember.
  void checkPictures(std::string_view file, int row, std::string_view descriptor) {
    const PictureNames names = SplitPictureNames(descriptor);
    if (!names.package.empty()) requireMember(file, row, PackageMember(names.package));
    if (!names.diagram.empty()) requireMember(file, row, DiagramMember(names.diagram));
    if (!names.scheme.empty()) requireMember(file, row, DiagramMember(names.scheme));
  }

  // The heading picture of every column the heading layout sets up.
  void checkHeadingPictures(int k, std::string_view headingSpec, int columns) {
    // Column 0 always gets number "0". Each run of digits and '#' that is closed by any other
    // character becomes the next number, with a trailing '#' dropped. So "12#,7;" gives 0, 12 and
    // 7, that is hf0.bmp, hf12.bmp and hf7.bmp. A run left open at the end is not used, and two
    // separators in a row give an empty number. Only the first columns numbers are checked.
    std::vector<std::string> numbers{"0"};
    std::string number;
    for (char ch : headingSpec) {
      if ((ch >= '0' && ch <= '9') || ch == '#') {
        number += ch;
        continue;
      }
      if (!number.empty() && number.back() == '#') number.pop_back();
      numbers.push_back(number);
      number.clear();
    }
    for (int c = 0; c < columns && c < static_cast<int>(numbers.size()); ++c)
      requireMember("tabhead.txt", k, "hf" + numbers[c] + ".bmp");
  }

  void checkCategories() {
    // categories_ is sized to the heading rows even when some tables fail, so element.txt can
    // index any valid category number.
    if (!load("tabhead.txt", heads_, 6)) return;
    categories_.resize(heads_.rowCount());
    for (int k = 0; k < heads_.rowCount(); ++k) {
      // Column 2 names the print and nrint lists, column 4 gives the table width, column 5 the
      // heading layout, and column 0 the table's base name.
      const std::string reportNumber = heads_.textAt(2, k);
      const std::string printList = "print" + reportNumber + ".txt";
      requireMember("tabhead.txt", k, printList);
      requireMember("tabhead.txt", k, "nrint" + reportNumber + ".txt");
      int columns = 0;
      try {
        columns = toInteger(heads_.textAt(4, k));
      } catch (const Error& e) {
        report("tabhead.txt", k, e.what());
        // Without a valid column count, neither the heading pictures nor the table can be checked,
        // so the rest of this row is skipped.
        continue;
      }
      checkHeadingPictures(k, heads_.textAt(5, k), columns);
      const std::string tableName = heads_.textAt(0, k) + ".txt";
      if (!files_.has(tableName)) {
        requireMember("tabhead.txt", k, tableName);
        continue;
      }
      StringGrid table;
      if (!load(tableName, table, columns)) continue;
      checkCategoryTable(k, tableName, table);
      if (files_.has(printList)) {
        // The print list needs one line per parameter column, that is the width less 5 and never
        // below zero. A 12-column table therefore needs 7 lines.
        const int parameters = std::max(columns - 5, 0);
        const auto names = lines(printList);
        if (names && static_cast<int>(names->size()) != parameters)
          report(printList, std::nullopt,
                       std::to_string(names->size()) + " строк, а в таблице " + u8(tableName) + " " +
                           std::to_string(parameters) + " параметров");
      }
    }
  }

  // Row 0 is the header. Each chip name in column 0 must be unique, the cells from column 3 to the
  // width less 3 must parse as ranges, and the cell at the width less 2 holds the picture
  // descriptor. In a 10-column table, that means ranges in columns 3 to 7 and pictures in column
  // 8.
  void checkCategoryTable(int k, const std::string& tableName, const StringGrid& table) {
    Category& category = categories_[k];
    category.loaded = true;
    const int columns = table.colCount();
    for (int r = 1; r < table.rowCount(); ++r) {
      const std::string& name = table.textAt(0, r);
      if (!category.chips.insert(name).second) report(tableName, r, "повтор имени " + u8(name));
      for (int c = 3; c <= columns - 3; ++c) {
        try {
          if (ParseRange(table.textAt(c, r)).unrepresentable)
            report(tableName, r, "столбец " + std::to_string(c) + ": число вне допустимого диапазона");
        } catch (const Error& e) {
          report(tableName, r, "столбец " + std::to_string(c) + ": " + e.what());
        }
      }
      if (columns >= 2) checkPictures(tableName, r, table.textAt(columns - 2, r));
    }
  }

  // Names ending in .avi, matched without regard to ASCII case, are files on disk found through
  // files_.path rather than members of the container.
  void requireFirmFile(int row, std::string_view name) {
    if (name.empty()) return;
    if (lowerAscii(name).ends_with(".avi")) {
      if (!QFileInfo::exists(files_.path(name)))
        report("firma.txt", row, formatMessageCp1251("Файл %s не существует", name));
      return;
    }
    requireMember("firma.txt", row, name);
  }

  // The line count of a firm's price list, once loaded.
  std::optional<int> priceLines(int firm) {
    // nullopt is cached too, for a firm with no list or an unreadable one, so each price list is
    // read and reported at most once.
    const auto known = priceLines_.find(firm);
    if (known != priceLines_.end()) return known->second;
    std::optional<int> count;
    const std::string& name = firms_.textAt(3, firm);
    if (!name.empty() && files_.has(name)) {
      if (auto list = lines(name)) count = static_cast<int>(list->size());
    }
    priceLines_[firm] = count;
    return count;
  }

  // Columns 0 and 1 are firm files that may be on disk. Columns 2, 3, 7 and 8 must be members when
  // they are filled, with column 3 the price list, 7 the sections and 8 the widths.
  void checkFirms() {
    if (!load("firma.txt", firms_, 9)) return;
    static const std::string sivera = utf8ToCp1251("СИВЕРА");
    for (int r = 0; r < firms_.rowCount(); ++r) {
      requireFirmFile(r, firms_.textAt(0, r));
      requireFirmFile(r, firms_.textAt(1, r));
      for (int c : {2, 3, 7, 8})
        if (!firms_.textAt(c, r).empty()) requireMember("firma.txt", r, firms_.textAt(c, r));
      // Column 4 matching one particular code-page name requires one extra picture member.
      if (firms_.textAt(4, r) == sivera) requireMember("firma.txt", r, "sivera_int.bmp");
      checkSections(r);
      checkWidths(r);
    }
  }

  // Rows with an empty column 0 are skipped. Column 1 must be an integer and, when the price
  // list's length is known, a line inside it: with 40 lines, 0 to 39.
  void checkSections(int firm) {
    const std::string& name = firms_.textAt(7, firm);
    if (name.empty() || !files_.has(name)) return;
    StringGrid sections;
    if (!load(name, sections, 2)) return;
    const std::optional<int> count = priceLines(firm);
    for (int r = 0; r < sections.rowCount(); ++r) {
      if (sections.textAt(0, r).empty()) continue;
      try {
        const int line = toInteger(sections.textAt(1, r));
        if (count && (line < 0 || line >= *count))
          report(name, r, "строка " + std::to_string(line) + " за концом прайс-листа " + u8(firms_.textAt(3, firm)));
      } catch (const Error& e) {
        report(name, r, e.what());
      }
    }
  }

  // Every line of the widths member must be an integer, and each bad line is reported with its
  // index.
  void checkWidths(int firm) {
    const std::string& name = firms_.textAt(8, firm);
    if (name.empty() || !files_.has(name)) return;
    const auto widths = lines(name);
    if (!widths) return;
    for (std::size_t i = 0; i < widths->size(); ++i) {
      try {
        toInteger((*widths)[i]);
      } catch (const Error& e) {
        report(name, static_cast<int>(i), e.what());
      }
    }
  }

  // The refs text is parsed with a comma appended to it. Firm numbers run from 1 to the number of
  // firm rows less 1, so with 9 rows 1 to 8 are valid and firm 0 is reported as outside.
  void checkFirmRefs(int row, const std::string& refs) {
    if (refs.empty()) return;
    std::vector<FirmRef> parsed;
    try {
      parsed = ParseFirmRefs(refs + ",");
    } catch (const Error& e) {
      report("element.txt", row, e.what());
      return;
    }
    for (const FirmRef& ref : parsed) {
      const std::string item = std::to_string(ref.firm) + "." + std::to_string(ref.line);
      if (ref.firm < 1 || ref.firm >= firms_.rowCount()) {
        report("element.txt", row, "фирма " + item + " вне firma.txt");
        continue;
      }
      if (firms_.textAt(3, ref.firm).empty()) {
        report("element.txt", row, "фирма " + item + ": у фирмы нет прайс-листа");
        continue;
      }
      const std::optional<int> count = priceLines(ref.firm);
      // A line is only compared with the list's length when that length is known.
      if (count && ref.line >= *count)
        report("element.txt", row, "фирма " + item + ": строка за концом прайс-листа " + u8(firms_.textAt(3, ref.firm)));
    }
  }

  // The group number indexes the lines of analogi.txt, so with 30 lines only 0 to 29 pass.
  void checkAnalogueGroup(int row, const std::string& group) {
    if (group.empty()) return;
    try {
      const int line = toInteger(group);
      if (line < 0 || line >= static_cast<int>(analogues_.size()))
        report("element.txt", row, "группа аналогов " + group + " вне analogi.txt");
    } catch (const Error& e) {
      report("element.txt", row, e.what());
    }
  }

  // Names must not go down under compareText, so equal neighbours are allowed. Column 1 picks the
  // category, and every chip listed must exist in that category's loaded table. The loop after
  // this one checks the reverse direction, so a chip missing from either side is reported.
  void checkElementList() {
    StringGrid elements;
    if (!load("element.txt", elements, 6)) return;
    std::map<int, std::set<std::string>> listed;
    for (int r = 0; r < elements.rowCount(); ++r) {
      const std::string& name = elements.textAt(0, r);
      if (r > 0 && compareText(elements.textAt(0, r - 1), name) > 0)
        report("element.txt", r, "не по порядку имён: " + u8(name) + " после " + u8(elements.textAt(0, r - 1)));
      checkAnalogueGroup(r, elements.textAt(2, r));
      checkFirmRefs(r, elements.textAt(3, r));
      checkPictures("element.txt", r, elements.textAt(4, r));
      // The checks above run even when the category turns out bad, because a bad category only
      // skips the membership test.
      int k = 0;
      try {
        k = toInteger(elements.textAt(1, r));
      } catch (const Error& e) {
        report("element.txt", r, e.what());
        continue;
      }
      if (k < 0 || k >= static_cast<int>(categories_.size())) {
        report("element.txt", r, "категории " + std::to_string(k) + " нет в tabhead.txt");
        continue;
      }
      listed[k].insert(name);
      if (categories_[k].loaded && !categories_[k].chips.contains(name))
        report("element.txt", r, u8(name) + " нет в таблице " + u8(heads_.textAt(0, k)) + ".txt");
    }
    // Categories that never loaded have no chips, so they give no reports here.
    for (int k = 0; k < static_cast<int>(categories_.size()); ++k) {
      for (const std::string& name : categories_[k].chips)
        if (!listed[k].contains(name))
          report(heads_.textAt(0, k) + ".txt", std::nullopt, u8(name) + " нет в element.txt");
    }
  }

  // The term search compares lower-cased code-page bytes.
  void checkDictionary() {
    // Row 0 is only ever compared as the earlier term, and equal neighbouring terms pass.
    StringGrid terms;
    if (!load("dict.txt", terms, 2)) return;
    for (int r = 1; r < terms.rowCount(); ++r) {
      const std::string& before = terms.textAt(0, r - 1);
      const std::string& term = terms.textAt(0, r);
      if (lowerCase(before) > lowerCase(term))
        report("dict.txt", r, "не по порядку терминов: " + u8(term) + " после " + u8(before));
    }
  }

  // A reference, so the CatalogueFiles given must outlive the Checker; CheckCatalogue keeps both
  // within one expression.
  const CatalogueFiles& files_;
  std::vector<std::string> problems_;
  std::vector<std::string> analogues_;
  StringGrid heads_;
  StringGrid firms_;
  std::vector<Category> categories_;
  std::map<int, std::optional<int>> priceLines_;
};

}  // namespace

// Returns an empty vector when every check passes.
std::vector<std::string> CheckCatalogue(const CatalogueFiles& files) { return Checker(files).run(); }

}  // namespace chipdex
