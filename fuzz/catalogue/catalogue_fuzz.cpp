// The catalogue readers on a hostile catalogue. The input is the catalogue
// itself: members, each introduced by a line "==name" ("==+name" puts the
// member into the overlay), its bytes running up to the next such line. The
// member "==@typed" is no file: its lines are what the user types (names,
// terms, patterns) and its first bytes choose the selection's percentages and
// slider positions.
//
// The readers then run as the program runs them: the start-up loads, every
// category table with its headings, hints, chips, sorts and parametric
// selection, the element list's lookups, the firms with their texts, pictures,
// price lists, sections and widths, the distributor's sections, the dictionary
// and the pattern search. A clear error (chipdex::Error) ends one action and
// the next one runs; a crash, a hang, a sanitizer report, any other exception
// or an oversized allocation is a finding.
//
// Actions a user repeats (a click on a chip, a sort) run on an evenly spread
// sample of rows, so that the run time stays that of a busy session and a slow
// input points at one slow action.

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/name_search.h"
#include "catalogue/picture_names.h"
#include "catalogue/table_loader.h"
#include "core/error.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "suppliers/distributor_sections.h"
#include "dictionary/pattern_search.h"
#include "dictionary/term_search.h"
#include "element/category_table.h"
#include "element/page_set.h"
#include "selection/parameter_ranges.h"
#include "store/container.h"
#include "suppliers/firm_refs.h"

#include <QBuffer>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace chipdex;

// The categories the category window offers (rows of the heading table).
constexpr int kCategories = 17;
// Rows of a grid a repeated action visits.
constexpr int kVisitedRows = 48;
// Chips whose pictures are shown, and element list clicks that may load
// another category.
constexpr int kShownChips = 6;
// Current rows the parametric selection starts from.
constexpr int kSelectionRows = 3;
// Typed texts used.
constexpr std::size_t kTypedTexts = 16;

constexpr std::string_view kHeader = "==";
constexpr std::string_view kTypedMember = "@typed";

struct FuzzMember {
  std::string name;  // code page 1251
  std::string bytes;
  bool inOverlay;
};

// Where the next header line begins, at or after `from`.
std::size_t nextHeader(std::string_view input, std::size_t from) {
  if (from == 0 && input.starts_with(kHeader)) return 0;
  const std::size_t at = input.find("\n==", from == 0 ? 0 : from - 1);
  return at == std::string_view::npos ? at : at + 1;
}

// The members of the input (see the top of the file).
std::vector<FuzzMember> splitMembers(std::string_view input) {
  std::vector<FuzzMember> members;
  for (std::size_t at = nextHeader(input, 0); at != std::string_view::npos;) {
    std::size_t nameEnd = input.find('\n', at);
    if (nameEnd == std::string_view::npos) nameEnd = input.size();
    std::string_view name = input.substr(at + kHeader.size(), nameEnd - at - kHeader.size());
    if (name.ends_with('\r')) name.remove_suffix(1);
    const bool inOverlay = name.starts_with('+');
    if (inOverlay) name.remove_prefix(1);
    const std::size_t start = std::min(nameEnd + 1, input.size());
    const std::size_t next = nextHeader(input, start);
    const std::size_t end = next == std::string_view::npos ? input.size() : next;
    members.push_back({std::string(name), std::string(input.substr(start, end - start)), inOverlay});
    at = next;
  }
  return members;
}

// A container holding the members of one side, written by the container
// writer into memory and opened again for reading. A name given twice keeps
// its first member.
std::unique_ptr<TCommonStream> buildContainer(const std::vector<FuzzMember>& members, bool overlay) {
  QByteArray bytes;
  {
    auto device = std::make_unique<QBuffer>(&bytes);
    device->open(QIODevice::ReadWrite);
    const auto count = std::count_if(members.begin(), members.end(),
                                     [overlay](const FuzzMember& m) { return m.inOverlay == overlay; });
    auto writer = TCommonStream::CreateContainer(std::move(device), static_cast<int>(count), std::string_view());
    for (const FuzzMember& member : members) {
      if (member.inOverlay != overlay) continue;
      try {
        writer->AddMember(fromCp1251(member.name));
      } catch (const Error&) {
        continue;
      }
      writer->WriteBuffer(member.bytes.data(), static_cast<qint64>(member.bytes.size()));
      writer->SetMemberSize(static_cast<qint32>(member.bytes.size()));
    }
    writer->FinishContainer();
  }
  auto device = std::make_unique<QBuffer>();
  device->setData(bytes);
  device->open(QIODevice::ReadOnly);
  auto container = TCommonStream::OpenContainer(std::move(device), std::string_view());
  container->FromContainer = true;
  container->DataDir = QStringLiteral("/chipdex/");
  return container;
}

// What the user types and chooses.
struct UserInput {
  std::vector<std::string> texts;
  int belowPercent = kDefaultPercent;
  int abovePercent = kDefaultPercent;
  int lowerSlider = 0;
  int upperSlider = 100;
};

UserInput userInput(const std::vector<FuzzMember>& members) {
  UserInput input;
  const auto typed = std::find_if(members.begin(), members.end(),
                                  [](const FuzzMember& m) { return m.name == kTypedMember; });
  if (typed == members.end()) return input;
  const std::string& bytes = typed->bytes;
  const auto byte = [&bytes](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0; };
  input.belowPercent = kBelowMin + 5 * (byte(0) % ((kBelowMax - kBelowMin) / 5 + 1));
  input.abovePercent = kAboveMin + 5 * (byte(1) % ((kAboveMax - kAboveMin) / 5 + 1));
  input.lowerSlider = byte(2) % 101;
  input.upperSlider = std::max(input.lowerSlider, byte(3) % 101);
  SplitLines(bytes, input.texts);
  if (input.texts.size() > kTypedTexts) input.texts.resize(kTypedTexts);
  return input;
}

// Runs the action; a clear error ends it, as the program's error handler does.
template <typename Action>
void attempt(Action&& action) {
  try {
    action();
  } catch (const Error&) {
  }
}

// Calls visit(row) for at most `limit` rows from first to count - 1, evenly spread.
template <typename Visit>
void forSomeRows(int first, int count, int limit, Visit&& visit) {
  const int rows = count - first;
  if (rows <= 0) return;
  const int step = std::max(1, (rows + limit - 1) / limit);
  for (int r = first; r < count; r += step) visit(r);
}

class Session {
 public:
  Session(TCommonStream& container, UserInput input)
      : files_{container, container.DataDir}, input_(std::move(input)) {}

  void run() {
    attempt([&] { LoadCatalogueLists(files_, data_); });
    attempt([&] { LoadHeadingTable(files_, data_); });
    const int categories = std::min(data_.headgrid.rowCount(), kCategories);
    for (int k = 0; k < categories; ++k) openCategory(k);
    browseElementList();
    browseFirms();
    browseDistributor();
    searchDictionary();
    searchNames();
  }

 private:
  void openCategory(int category) {
    state_.CurrentCategory = category;
    bool loaded = false;
    attempt([&] {
      state_.TableRowCount = LoadCategoryTable(files_, data_, state_, category);
      loaded = true;
    });
    if (!loaded) return;
    CategoryTitle(data_, category);
    attempt([&] { files_.lines(LabelListName(data_, category)); });
    showHeadingHints();
    browseTable();
    selectParameters(category);
    sortTable();
  }

  void showHeadingHints() {
    const StringGrid& table = state_.Stb;
    for (int c = 0; c < table.colCount(); ++c) {
      HeadingHint(data_.HintIndex, data_.stHint, table.textAt(c, 0));
      state_.JoinedHeading(c);
    }
    for (const std::string& text : input_.texts) HeadingHint(data_.HintIndex, data_.stHint, text);
  }

  // A click on a chip of the table: caption, tabs, notes, the element list
  // follows; the first few chips' pages are shown.
  void browseTable() {
    StringGrid& table = state_.Stb;
    int shown = 0;
    forSomeRows(1, table.rowCount(), kVisitedRows, [&](int r) {
      table.setRow(r);
      showChip(table.textAt(table.colCount() - 2, r), !table.textAt(table.colCount() - 1, r).empty(),
               shown++ < kShownChips);
      ShowNotes(state_, r);
      FindByName(data_.StElem, upperCase(table.textAt(0, r)));
    });
  }

  void showChip(std::string_view pictures, bool hasNotes, bool showPages) {
    const std::uint16_t markers = ParsePictureNames(state_, pictures);
    for (int page = 0; page < kElementPageCount; ++page)
      BuildElementTabs(state_, hasNotes, markers, static_cast<ElementPage>(page));
    if (!showPages) return;
    const bool forPrint[] = {false, true};
    for (bool print : forPrint) {
      showPicture(PackageMember(state_.PackageName), print, !state_.PackageName.empty());
      showPicture(DiagramMember(state_.DiagramName), print, !state_.DiagramName.empty());
      showPicture(DiagramMember(state_.SchemeName), print, !state_.SchemeName.empty());
    }
  }

  void showPicture(const std::string& name, bool forPrint, bool wanted) {
    if (!wanted) return;
    files_.container.UseDotPlaceholder = forPrint;
    attempt([&] { files_.picture(name); });
  }

  // The parametric selection from a few current rows: presets, the slider
  // panel and group range of some parameters, then a search with every
  // parameter and one with every other one.
  void selectParameters(int category) {
    std::vector<std::string> parameters;
    attempt([&] { parameters = files_.lines(PrintListName(data_, category)); });
    StringGrid& table = state_.Stb;
    StringGrid& ranges = state_.SGsort;
    forSomeRows(1, table.rowCount(), kSelectionRows, [&](int r) {
      table.setRow(r);
      attempt([&] { PresetRanges(table, ranges, parameters, input_.belowPercent, input_.abovePercent); });
      forSomeRows(0, static_cast<int>(parameters.size()), kVisitedRows / 4, [&](int k) {
        const std::string& name = parameters[k];
        attempt([&] { ShowParameter(ranges, parameters, name); });
        attempt([&] { ApplySliders(ranges, parameters, name, input_.lowerSlider, input_.upperSlider); });
        attempt([&] { ApplyGroupRange(table, ranges, parameters, name, input_.belowPercent, input_.abovePercent); });
      });
      std::vector<std::string> everyOther;
      for (std::size_t i = 0; i < parameters.size(); i += 2) everyOther.push_back(parameters[i]);
      attempt([&] { state_.MatchBoundary = SearchTable(table, ranges, parameters, parameters).matchBoundary; });
      attempt([&] { state_.MatchBoundary = SearchTable(table, ranges, parameters, everyOther).matchBoundary; });
    });
  }

  // "&Применить" by every column of the table and by the columns the sort key
  // list offers, found as the user types their captions.
  void sortTable() {
    StringGrid& keys = state_.Stsort;
    forSomeRows(0, state_.Stb.colCount(), kVisitedRows / 2, [&](int c) {
      attempt([&] { SortTableByColumn(state_, c); });
    });
    forSomeRows(0, keys.rowCount(), kVisitedRows / 2, [&](int i) {
      const int row = FindByName(keys, keys.textAt(0, i));
      attempt([&] { SortTableByColumn(state_, toInteger(keys.textAt(1, row))); });
    });
    for (const std::string& text : input_.texts) FindByName(keys, text);
  }

  // A click on a chip of the element list: its analogues, its firms, its
  // caption and tabs; the first few bring their category into the table.
  void browseElementList() {
    StringGrid& elements = data_.StElem;
    StringGrid analogues(1, 1);
    int synced = 0;
    forSomeRows(0, elements.rowCount(), kVisitedRows, [&](int r) {
      elements.setRow(r);
      attempt([&] { FindAnalogues(elements, r, data_.Analogues, analogues); });
      attempt([&] { listFirms(ParseFirmRefs(elements.textAt(3, r) + ",")); });
      showChip(elements.textAt(4, r), !elements.textAt(5, r).empty(), false);
      NotesFromCell(elements.textAt(5, r));
      FindByName(elements, elements.textAt(0, r));
      if (synced++ < kShownChips) {
        bool pending = true;
        attempt([&] { SyncTableToElement(files_, data_, state_, pending); });
      }
    });
  }

  void listFirms(const std::vector<FirmRef>& refs) {
    for (const FirmRef& ref : refs) data_.SGfirma.textAt(4, ref.firm);
  }

  // Every firm chosen once: its text, picture and map, its price list with
  // its sections and column widths, searched by the typed patterns.
  void browseFirms() {
    const StringGrid& firms = data_.SGfirma;
    forSomeRows(0, firms.rowCount(), kVisitedRows / 2, [&](int r) {
      readText(firms.textAt(2, r));
      showFirmPicture(firms.textAt(0, r));
      showFirmPicture(firms.textAt(1, r));
      const std::string& priceList = firms.textAt(3, r);
      if (priceList.empty()) return;
      StringGrid prices;
      attempt([&] { LoadTableByFirstLine(files_.container, files_.path(priceList), prices); });
      searchPatterns(prices);
      readSections(firms.textAt(7, r));
      readWidths(firms.textAt(8, r));
    });
  }

  void readText(const std::string& name) {
    if (!name.empty()) attempt([&] { files_.lines(name); });
  }

  void showFirmPicture(const std::string& name) {
    if (name.empty() || lowerCase(name).ends_with(".avi")) return;
    showPicture(name, false, true);
  }

  void readSections(const std::string& name) {
    if (name.empty()) return;
    attempt([&] { LoadTable(files_.container, files_.path(name), data_.indpr, 2); });
    for (int r = 0; r < data_.indpr.rowCount(); ++r) attempt([&] { toInteger(data_.indpr.textAt(1, r)); });
  }

  void readWidths(const std::string& name) {
    if (name.empty()) return;
    attempt([&] {
      for (const std::string& line : files_.lines(name)) attempt([&] { toInteger(line); });
    });
  }

  void browseDistributor() {
    showFirmPicture("shop.bmp");
    for (const DistributorSection& section : kDistributorSections) {
      StringGrid grid;
      attempt([&] { LoadTable(files_.container, files_.path(std::string(section.file) + ".txt"), grid, section.columns); });
      searchPatterns(grid);
    }
  }

  void searchPatterns(const StringGrid& grid) {
    MatchPattern(grid, "*");
    for (const std::string& text : input_.texts) MatchPattern(grid, text);
  }

  // The dictionary: every typed text, and the first letters of some terms.
  void searchDictionary() {
    const StringGrid& terms = data_.St1;
    for (const std::string& text : input_.texts) FindTerm(terms, text);
    forSomeRows(0, terms.rowCount(), static_cast<int>(kTypedTexts), [&](int r) {
      const std::string& term = terms.textAt(0, r);
      FindTerm(terms, term);
      FindTerm(terms, term.substr(0, 1));
    });
  }

  // The name box of the search page.
  void searchNames() {
    for (const std::string& text : input_.texts) {
      FindByName(data_.StElem, upperCase(text));
      FindByName(data_.StElem, text);
    }
  }

  CatalogueFiles files_;
  UserInput input_;
  CatalogueData data_;
  ElementState state_;
};

void runSession(std::string_view input) {
  const std::vector<FuzzMember> members = splitMembers(input);
  std::unique_ptr<TCommonStream> container;
  std::unique_ptr<TCommonStream> overlay;
  try {
    container = buildContainer(members, false);
    if (std::any_of(members.begin(), members.end(), [](const FuzzMember& m) { return m.inOverlay; }))
      overlay = buildContainer(members, true);
  } catch (const Error&) {
    return;  // more members than a container holds: no catalogue to read
  }
  container->Overlay = overlay.get();
  Session(*container, userInput(members)).run();
  container->Overlay = nullptr;
}

// Qt's own warnings about the pictures it is given say nothing new here and
// would only slow the run down.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler(dropMessage);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  runSession(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
