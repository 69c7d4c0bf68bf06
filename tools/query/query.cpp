/*
 * Parses the options, then hands the first operand to one Query method, which prints tab-separated
 * UTF-8 lines on out. Arguments go to code page 1251 through cp before they reach the catalogue
 * routines, and catalogue text comes back to UTF-8 through u8. A Query opens its Catalogue once,
 * on first use, and links the optional --update container to the main one as its overlay. lists()
 * loads the catalogue lists on the first call only. category(k) reloads the heading table and
 * category k on every call, into one shared ElementState. Exceptions thrown here reach RunTool,
 * which prints them and returns status 1.
 */
#include "query.h"

#include "catalogue/catalogue_data.h"
#include "catalogue/name_search.h"
#include "catalogue/table_loader.h"
#include "catalogue/value_text.h"
#include "catalogue_check.h"
#include "command_line.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "dictionary/pattern_search.h"
#include "dictionary/term_search.h"
#include "element/category_table.h"
#include "functions/function_index.h"
#include "selection/parameter_ranges.h"
#include "store/container.h"
#include "suppliers/firm_refs.h"
#include "tool_main.h"

#include <QFileInfo>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace chipdex {

namespace {

// Printed by RunTool on a lone --help or -h, and on err after any UsageError.
const ToolText kQuery = {
    "chipdex-query",
    "usage: chipdex-query [--data FILE] [--update FILE] COMMAND ARGUMENTS\n"
    "  categories                 row, title, table file, column count of every heading row\n"
    "  table N                    category N as the element window loads it\n"
    "  sortkeys N                 caption and column number of every sort key of category N\n"
    "  sort N COLUMN              category N sorted by a column as the sort button sorts it\n"
    "  find TEXT                  name, category, row of the element list's chosen row\n"
    "  analogues NAME             the analogues of the chip found by NAME\n"
    "  hint KEY                   the hint of a heading number (status 1: none)\n"
    "  range TEXT                 low and high of a value text\n"
    "  select N CHIP [--below P] [--above P] PARAM...\n"
    "                             parametric search around CHIP; PARAM is a parameter name\n"
    "                             or NAME=LOW..HIGH; prints the match boundary, then the\n"
    "                             names of the chip rows (row 1 on) in their new order\n"
    "  term TEXT                  term and explanation the dictionary chooses\n"
    "  pattern FILE COLUMNS PATTERN  name and row of every match in column 0 of a member\n"
    "  firms NAME                 firm row, price line and firm name of each firm reference\n"
    "  check                      one line per problem of the catalogue (rows from 0)\n"
    "  function TEXT...           name, category and functions text of every chip of every\n"
    "                             category whose functions text has words beginning with\n"
    "                             each word of TEXT, best matches first; a category table\n"
    "                             that can't be read is named on stderr (status 1)\n"};

// The catalogue routines take code page 1251 while arguments and output are UTF-8. Every argument
// passes through cp before a lookup, and every catalogue text passes through u8 before it is
// printed.
std::string cp(const std::string& utf8) { return utf8ToCp1251(utf8); }
std::string u8(std::string_view cp1251) { return cp1251ToUtf8(cp1251); }

// Cells of one row, in column order, each converted to UTF-8 and separated by tabs. A grid with no
// columns gives an empty string.
std::string joinRow(const StringGrid& grid, int row) {
  std::string line;
  for (int c = 0; c < grid.colCount(); ++c) {
    if (c > 0) line += '\t';
    line += u8(grid.textAt(c, row));
  }
  return line;
}

// The range command prints both bounds through here, so low and high share one format.
std::string number(double value) { return formatFloat(value, 10); }

// below and above start at kDefaultPercent and are replaced only by --below and --above. words
// holds the operands in order: the command word first, then its arguments.
struct Options {
  QString dataFile;
  QString updateFile;
  int below = kDefaultPercent;
  int above = kDefaultPercent;
  std::vector<std::string> words;  // the command and its arguments
};

// The rules are not strict. An unknown "--" word therefore becomes an operand, a repeated option
// keeps its last value, and an option given as the last word is a usage error naming it. The two
// percentages are range-checked only after every option is read, so a bad value in either one
// throws the same EListError.
Options parseOptions(const std::vector<std::string>& args, const QString& defaultData) {
  const CommandLine line = SplitCommandLine(args, {.valued = {"--data", "--update", "--below", "--above"}});
  Options options;
  options.dataFile = defaultData;
  if (const auto data = line.value("--data")) options.dataFile = QString::fromStdString(*data);
  if (const auto update = line.value("--update")) options.updateFile = QString::fromStdString(*update);
  if (const auto below = line.value("--below")) options.below = toInteger(cp(*below));
  if (const auto above = line.value("--above")) options.above = toInteger(cp(*above));
  options.words = line.operands;
  if (options.below < kBelowMin || options.below > kBelowMax || options.above < kAboveMin ||
      options.above > kAboveMax)
    throw EListError("Scrollbar property out of range");
  return options;
}

// The open catalogue: the main container with its overlay, and the lists that
// the commands load as the program loads them.
class Catalogue {
 public:
  // dataDir_ is the data file's absolute folder with a trailing "/". Both containers get it as
  // DataDir. When --update is given, the overlay is owned by overlay_, and main_ reaches it
  // through a raw Overlay pointer.
  explicit Catalogue(const Options& options) {
    const QFileInfo data(options.dataFile);
    dataDir_ = data.absolutePath() + QStringLiteral("/");
    main_ = TCommonStream::OpenContainer(data.absoluteFilePath(), dataDatKey());
    main_->FromContainer = true;
    main_->DataDir = dataDir_;
    if (!options.updateFile.isEmpty()) {
      overlay_ = TCommonStream::OpenContainer(options.updateFile, "");
      overlay_->FromContainer = true;
      overlay_->DataDir = dataDir_;
      main_->Overlay = overlay_.get();
    }
  }

  // Built afresh on each call from the main container and dataDir_. The overlay travels only
  // through the Overlay link that the constructor set on main_.
  CatalogueFiles files() const { return {*main_, dataDir_}; }

  // Loads into data_ on the first call and returns the same object afterwards. category() and
  // data() use data_ too, but they never set listsLoaded_.
  CatalogueData& lists() {
    if (!listsLoaded_) {
      LoadCatalogueLists(files(), data_);
      listsLoaded_ = true;
    }
    return data_;
  }

  // The element window's reload of a category.
  ElementState& category(int k) {
    // Heading table first, then category k into state_. The row count that LoadCategoryTable
    // returns becomes TableRowCount, and the current cell is set to row 1, column 1, so a
    // following sort or select starts from the first data row.
    LoadHeadingTable(files(), data_);
    state_.CurrentCategory = k;
    state_.TableRowCount = LoadCategoryTable(files(), data_, state_, k);
    state_.Stb.setRow(1);
    state_.Stb.setCol(1);
    return state_;
  }

  // Returns data_ with whatever has been loaded so far, without loading anything. find, analogues
  // and firms call it only after findChip has gone through lists().
  CatalogueData& data() { return data_; }

 private:
  QString dataDir_;
  std::unique_ptr<TCommonStream> main_;
  std::unique_ptr<TCommonStream> overlay_;
  CatalogueData data_;
  ElementState state_;
  bool listsLoaded_ = false;
};

class Query {
 public:
  Query(const Options& options, std::ostream& out, std::ostream& err) : options_(options), out_(out), err_(err) {}

  // Each entry gives the least number of arguments after the command word, and its handler. select
  // and function take any number above that least; every other command needs exactly that number.
  // Example: "sort 3" has 1 argument against the 2 required, so a UsageError names sort. The empty
  // check comes first so that size() - 1 never wraps.
  int run() {
    const std::map<std::string, std::pair<std::size_t, int (Query::*)()>> commands{
        {"categories", {0, &Query::categories}}, {"table", {1, &Query::table}},
        {"sortkeys", {1, &Query::sortkeys}},     {"sort", {2, &Query::sort}},
        {"find", {1, &Query::find}},             {"analogues", {1, &Query::analogues}},
        {"hint", {1, &Query::hint}},             {"range", {1, &Query::range}},
        {"select", {2, &Query::select}},         {"term", {1, &Query::term}},
        {"pattern", {3, &Query::pattern}},       {"firms", {1, &Query::firms}},
        {"check", {0, &Query::check}},           {"function", {1, &Query::function}},
    };
    if (options_.words.empty()) throw UsageError("no command");
    const auto command = commands.find(options_.words[0]);
    if (command == commands.end()) throw UsageError("unknown command " + options_.words[0]);
    const auto [arguments, handler] = command->second;
    const bool variadic = options_.words[0] == "select" || options_.words[0] == "function";
    if (options_.words.size() - 1 < arguments || (!variadic && options_.words.size() - 1 > arguments))
      throw UsageError("wrong number of arguments for " + options_.words[0]);
    return (this->*handler)();
  }

 private:
  // Argument i after the command word. run has already checked that the fixed arguments are
  // present.
  const std::string& arg(std::size_t i) const { return options_.words[i + 1]; }

  Catalogue& catalogue() {
    if (!catalogue_) catalogue_ = std::make_unique<Catalogue>(options_);
    return *catalogue_;
  }

  // The category number is read from the given argument. Each call reloads that category into the
  // shared ElementState.
  ElementState& category(std::size_t argument) { return catalogue().category(toInteger(cp(arg(argument)))); }

  void printGrid(const StringGrid& grid) {
    for (int r = 0; r < grid.rowCount(); ++r) out_ << joinRow(grid, r) << '\n';
  }

  // The element list's row that FindByName chooses for a name.
  int findChip(const std::string& name) {
    // lists() loads the element list if it is not yet loaded. An empty list throws the list-index
    // error before FindByName is called.
    StringGrid& elements = catalogue().lists().StElem;
    if (elements.rowCount() == 0) throw EListError("List index out of bounds");
    return FindByName(elements, cp(name));
  }

  int categories() {
    CatalogueData& data = catalogue().data();
    LoadHeadingTable(catalogue().files(), data);
    // Each heading row prints as: row, column 3, column 0 with ".txt" added, column 4.
    for (int r = 0; r < data.headgrid.rowCount(); ++r)
      out_ << r << '\t' << u8(data.headgrid.textAt(3, r)) << '\t' << u8(data.headgrid.textAt(0, r)) << ".txt\t"
           << u8(data.headgrid.textAt(4, r)) << '\n';
    return 0;
  }

  int table() {
    printGrid(category(0).Stb);
    return 0;
  }

  int sortkeys() {
    const StringGrid& keys = category(0).Stsort;
    // Column 1 is written as stored, with no u8 conversion.
    for (int r = 0; r < keys.rowCount(); ++r) out_ << u8(keys.textAt(0, r)) << '\t' << keys.textAt(1, r) << '\n';
    return 0;
  }

  int sort() {
    ElementState& state = category(0);
    const int column = toInteger(cp(arg(1)));
    // The column is checked against the loaded table's width before SortTableByColumn runs. The
    // sort reorders state_.Stb in place, and that reordered grid is what gets printed.
    if (column < 0 || column >= state.Stb.colCount()) throw EListError("List index out of bounds");
    SortTableByColumn(state, column);
    printGrid(state.Stb);
    return 0;
  }

  int find() {
    const int row = findChip(arg(0));
    const StringGrid& elements = catalogue().data().StElem;
    out_ << u8(elements.textAt(0, row)) << '\t' << u8(elements.textAt(1, row)) << '\t' << row << '\n';
    return 0;
  }

  int analogues() {
    const int row = findChip(arg(0));
    const CatalogueData& data = catalogue().data();
    for (const std::string& name : FindAnalogues(data.StElem, row, data.Analogues)) out_ << u8(name) << '\n';
    return 0;
  }

  int hint() {
    // lists() is called here because the hint index is one of the lists it loads. When there is no
    // hint, the command returns status 1 with no output and no message, since no exception is
    // thrown.
    const CatalogueData& data = catalogue().lists();
    const std::optional<std::string> text = HeadingHint(data.HintIndex, data.stHint, cp(arg(0)));
    if (!text) return 1;
    out_ << u8(*text) << '\n';
    return 0;
  }

  int range() {
    const ValueRange value = ParseRange(cp(arg(0)));
    out_ << number(value.low) << '\t' << number(value.high) << '\n';
    return 0;
  }

  // A bound typed by the user, "." or "," as decimal mark; empty: the given default.
  static std::string boundText(const std::string& typed, const std::string& otherwise) {
    if (typed.empty()) return otherwise;
    std::string text = typed;
    for (char& c : text)
      if (c == ',') c = '.';
    return FormatBound(toFloat(text));
  }

  int select() {
    // Loads the category from argument 0 and looks up the chip from argument 1. Chip rows start at
    // row 1, so a result below 1 means the chip is not in the table. The found row becomes the
    // current row, and PresetRanges reads from that row.
    ElementState& state = category(0);
    const CatalogueData& data = catalogue().data();
    const std::string chip = cp(arg(1));
    const int row = FindTableRow(state.Stb, chip);
    if (row < 1) throw Error(formatMessageCp1251("Элемента %s нет в таблице категории", chip));
    state.Stb.setRow(row);

    // The parameter names come from the category's print list file. PresetRanges fills SGsort from
    // the current chip row with the --below and --above percentages before any typed bound
    // overrides them.
    const std::vector<std::string> parameters = catalogue().files().lines(PrintListName(data, state.CurrentCategory));
    PresetRanges(state.Stb, state.SGsort, parameters, options_.below, options_.above);

    std::vector<std::string> taking;
    // arg(i) is words[i + 1], so i + 1 < size covers every PARAM after the category and the chip.
    for (std::size_t i = 2; i + 1 < options_.words.size(); ++i) {
      const std::string param = cp(arg(i));
      // The last "=" splits name from range. Without "=", rfind gives npos and substr keeps the
      // whole text as the name.
      const std::size_t equals = param.rfind('=');
      const std::string name = param.substr(0, equals);
      const int c = ParameterRow(parameters, name);
      if (c == 2 || c >= state.SGsort.rowCount())
        throw Error(formatMessageCp1251("Параметра %s нет в списке параметров категории", name));
      // A bare name still joins the search with its preset bounds. Only NAME=LOW..HIGH changes
      // SGsort.
      taking.push_back(name);
      if (equals == std::string::npos) continue;
      const std::string range = param.substr(equals + 1);
      const std::size_t dots = range.find("..");
      if (dots == std::string::npos) throw UsageError("a range is written LOW..HIGH: " + arg(i));
      // Columns 1 and 2 of the parameter's row receive the typed low and high. An empty side
      // copies column 0 for the low or column 3 for the high. Example: "U=..5" sets the low from
      // column 0 and the high to FormatBound(5).
      state.SGsort.setCell(1, c, boundText(range.substr(0, dots), state.SGsort.textAt(0, c)));
      state.SGsort.setCell(2, c, boundText(range.substr(dots + 2), state.SGsort.textAt(3, c)));
    }
    // SearchTable reorders the rows of Stb. The boundary it returns is printed first, then the
    // chip names from row 1 on in their new order.
    const SearchResult result = SearchTable(state.Stb, state.SGsort, parameters, taking);
    state.MatchBoundary = result.matchBoundary;
    out_ << result.matchBoundary << '\n';
    for (int r = 1; r < state.Stb.rowCount(); ++r) out_ << u8(state.Stb.textAt(0, r)) << '\n';
    return 0;
  }

  int term() {
    const StringGrid& terms = catalogue().lists().St1;
    // Same guard as findChip: an empty dictionary throws the list-index error before FindTerm is
    // called.
    if (terms.rowCount() == 0) throw EListError("List index out of bounds");
    const int row = FindTerm(terms, cp(arg(0)));
    out_ << joinRow(terms, row) << '\n';
    return 0;
  }

  int pattern() {
    StringGrid grid;
    const CatalogueFiles files = catalogue().files();
    // Argument 0 is a file name resolved through files.path, and argument 1 is the column count.
    // The grid is loaded on its own, not through lists(). No match is an error, so the exit status
    // is 1.
    LoadTable(files.container, files.path(cp(arg(0))), grid, toInteger(cp(arg(1))));
    const std::vector<PatternMatch> matches = MatchPattern(grid, cp(arg(2)));
    if (matches.empty()) throw Error(NoPatternMatchMessage());
    for (const PatternMatch& m : matches) out_ << u8(m.name) << '\t' << m.row << '\n';
    return 0;
  }

  int firms() {
    const int row = findChip(arg(0));
    const CatalogueData& data = catalogue().data();
    // Column 3 of the element row holds the chip's firm references. When that cell is empty the
    // command prints nothing and returns 0.
    const std::string& refs = data.StElem.textAt(3, row);
    if (refs.empty()) return 0;
    for (const FirmRef& ref : ParseFirmRefs(refs + ","))
      out_ << ref.firm << '\t' << ref.line << '\t' << u8(data.SGfirma.textAt(4, ref.firm)) << '\n';
    return 0;
  }

  int check() {
    const std::vector<std::string> problems = CheckCatalogue(catalogue().files());
    for (const std::string& problem : problems) out_ << problem << '\n';
    // Problems go to out, not err, but any problem still makes the exit status 1.
    return problems.empty() ? 0 : 1;
  }

  int function() {
    std::string text;
    // All words after the command are joined with single spaces, after each is converted to code
    // page 1251. The index is built over the whole catalogue on every call.
    for (std::size_t i = 1; i < options_.words.size(); ++i) text += (i > 1 ? " " : "") + cp(options_.words[i]);
    const FunctionIndex index = FunctionIndex::Build(catalogue().files());
    for (const FunctionHit& hit : index.Search(text))
      out_ << u8(index.Name(hit.chip)) << '\t' << index.Category(hit.chip) << '\t' << u8(index.Text(hit.chip)) << '\n';
    // Categories that could not be read are named on err after the hits have been printed. They
    // make the status 1 even when there are hits.
    for (const std::string& problem : index.Problems()) err_ << problem << '\n';
    return index.Problems().empty() ? 0 : 1;
  }

  // Held by reference: RunQuery's lambda keeps the Options alive until run() returns.
  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<Catalogue> catalogue_;
};

}  // namespace

int RunQuery(const std::vector<std::string>& args, const QString& defaultData, std::ostream& out,
             std::ostream& err) {
  // Options are parsed inside the work function, so a bad percentage or a bad option value is
  // reported by RunTool like any other failure.
  return RunTool(kQuery, args, out, err, [&] {
    const Options options = parseOptions(args, defaultData);
    return Query(options, out, err).run();
  });
}

}  // namespace chipdex
