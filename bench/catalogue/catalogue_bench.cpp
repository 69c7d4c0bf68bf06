// The catalogue engine on a generated catalogue of 100 000 chips (a category
// of 10 000 of them), each operation beside its baseline in the same run: the
// name search beside a plain binary search over the same names; loading the
// element list, and loading, sorting and searching the category, beside
// reading their members; the memory a loaded table takes beside its member.
// CHIPDEX_BENCH_DATA=path/data.dat runs the same on another catalogue (such as
// one made by "chipdex-demo generate"), with its category 1.

#include "catalogue/catalogue_data.h"
#include "catalogue/name_search.h"
#include "catalogue/table_loader.h"
#include "core/text_encoding.h"
#include "element/category_table.h"
#include "selection/parameter_ranges.h"
#include "store/container.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace chipdex {
namespace {

constexpr int kChips = 100000;
constexpr int kCategoryChips = 10000;
// Each category row has 14 cells: name, firm and functions text (columns 0 to 2), nine parameter
// values (columns 3 to 11), then the pictures and the notes (columns 12 and 13).
constexpr int kColumns = 14;  // name, firm, functions, 9 parameters, pictures, notes

// Every picture member gets the same bytes: a white 48 by 140 RGB32 image saved as BMP into
// memory, so the pictures cost the same whatever the column.
std::string bmp() {
  QImage image(48, 140, QImage::Format_RGB32);
  image.fill(Qt::white);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes.toStdString();
}

// A parameter value text in one of the shapes the catalogue uses.
std::string valueText(std::mt19937& random) {
  // The value is 0 to 499. Cases 4 and 5 both fall to the default, so a plain number is twice as
  // likely as each other shape. For example, value 237 in case 3 gives "23,7" followed by the unit
  // text.
  const int value = static_cast<int>(random() % 500);
  switch (random() % 6) {
    case 0: return std::to_string(value) + "..." + std::to_string(value + 1 + random() % 50);
    case 1: return std::to_string(value) + " - " + std::to_string(value + 5);
    case 2: return utf8ToCp1251("Нет");
    case 3: return std::to_string(value / 10) + "," + std::to_string(value % 10) + utf8ToCp1251(" В");
    default: return std::to_string(value);
  }
}

struct Generated {
  QTemporaryDir dir;
  QString dataFile;
};

// Writes the catalogue container: tabhead, a category table of 10 000 chips,
// its print list and heading pictures, and the element list of all chips.
Generated& catalogue() {
  // A function-local static, built once on first use. Every benchmark then reads the same file,
  // and generation stays out of the timings.
  static Generated generated = [] {
    Generated g;
    const QString given = qEnvironmentVariable("CHIPDEX_BENCH_DATA");
    // A given catalogue is used as it stands. Nothing is generated, and its category 1 may have
    // any size.
    if (!given.isEmpty()) {
      g.dataFile = QFileInfo(given).absoluteFilePath();
      return g;
    }
    std::vector<std::string> names;
    // A fixed seed gives the same names, values and shuffle on every run, so runs can be compared.
    std::mt19937 random(12345);
    const char* prefixes[] = {"TDA", "KA", "LA", "AN", "BA", "STR", "UPC", "HA", "TA", "M", "LM", "MC"};
    for (int i = 0; i < kChips; ++i)
      names.push_back(std::string(prefixes[random() % 12]) + std::to_string(1000 + i * 7 + random() % 7));
    // Names are ordered by lessText, the same comparison the plain binary search baseline uses.
    // The element list is written in this order, so both searches run over a sorted list.
    std::sort(names.begin(), names.end(), lessText);
    names.erase(std::unique(names.begin(), names.end()), names.end());

    // The table's first line holds the column numbers 0 to 13, separated by backslashes.
    std::string table = "0\\1\\2";
    for (int c = 3; c < kColumns; ++c) table += "\\" + std::to_string(c);
    table += "\r\n";
    std::string elements;
    std::vector<std::string> chips;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Every (names / 10 000)-th name joins the category, capped at 10 000. With 100 000 names
      // the step is 10, so it takes rows 0, 10, and so on up to 99 990.
      const bool inCategory = i % (names.size() / kCategoryChips) == 0 && chips.size() < kCategoryChips;
      elements += names[i] + (inCategory ? "\\1" : "\\2") + "\\\\1.1\\dip16.b.s\\" + "\r\n";
      if (inCategory) chips.push_back(names[i]);
    }
    // Shuffling leaves the category table out of name order, so sorting by name has real work to
    // do.
    std::shuffle(chips.begin(), chips.end(), random);
    for (const std::string& chip : chips) {
      table += chip + "\\Philips\\" + utf8ToCp1251("Декодер сигналов цветности PAL/SECAM/NTSC");
      for (int c = 3; c < kColumns - 2; ++c) table += "\\" + valueText(random);
      table += "\\dip16.b.s\\notes#line\r\n";
    }
    // The heading table has two rows. Row 1 names the member "big" and gives 14 columns;
    // Open::tableName and Open::columns read those cells as category 1. It then lists parameter
    // columns 3 to 11.
    std::string heads = "x\\x\\0\\x\\6\\\r\nbig\\-\\1\\" + utf8ToCp1251("Категория") + "\\" +
                        std::to_string(kColumns) + "\\";
    std::string printList;
    for (int c = 3; c < kColumns - 2; ++c) {
      heads += std::to_string(c) + ",";
      printList += "P" + std::to_string(c) + "\r\n";
    }
    heads += "\r\n";

    std::vector<std::pair<QString, std::string>> members{
        {QStringLiteral("tabhead.txt"), heads}, {QStringLiteral("big.txt"), table},
        {QStringLiteral("print1.txt"), printList}, {QStringLiteral("element.txt"), elements},
        {QStringLiteral("pd.bmp"), bmp()}};
    // There is one heading picture for each of columns 0 to 11.
    for (int c = 0; c < kColumns - 2; ++c) members.push_back({QStringLiteral("hf%1.bmp").arg(c), bmp()});
    g.dataFile = g.dir.filePath(QStringLiteral("data.dat"));
    // The container is created with its member count up front, so that count must equal the number
    // of members added below.
    auto writer = TCommonStream::CreateContainer(g.dataFile, static_cast<int>(members.size()), dataDatKey());
    for (auto& [name, bytes] : members) {
      // Each member is written in this order: name, bytes, then size. FinishContainer closes the
      // container after the last member.
      writer->AddMember(name);
      writer->WriteBuffer(bytes.data(), static_cast<qint64>(bytes.size()));
      writer->SetMemberSize(static_cast<qint32>(bytes.size()));
    }
    writer->FinishContainer();
    return g;
  }();
  return generated;
}

struct Open {
  std::unique_ptr<TCommonStream> container;
  QString dir;
  // A table member's name is the first cell of heading row 1 plus ".txt", which gives "big.txt"
  // here.
  CatalogueFiles files() { return {*container, dir}; }
  // Category 1: its table member and column count.
  std::string tableName() { return heads().textAt(0, 1) + ".txt"; }
  // tableName, columns and heads each load the heading table again, so they are called before the
  // timed loops.
  int columns() { return std::stoi(heads().textAt(4, 1)); }
  StringGrid heads() {
    CatalogueData data;
    LoadHeadingTable(files(), data);
    return data.headgrid;
  }
};

Open openCatalogue() {
  Generated& g = catalogue();
  // The data directory ends in "/" and is taken from the data file's own location.
  Open open{TCommonStream::OpenContainer(g.dataFile, dataDatKey()), QFileInfo(g.dataFile).absolutePath() + QStringLiteral("/")};
  open.container->FromContainer = true;
  open.container->DataDir = open.dir;
  return open;
}

// The names of the element list, in its order.
const std::vector<std::string>& elementNames() {
  // Loaded once, with one column, so only each row's name is kept.
  static const std::vector<std::string> names = [] {
    Open open = openCatalogue();
    StringGrid elements;
    LoadTable(*open.container, open.files().path("element.txt"), elements, 1);
    std::vector<std::string> result;
    for (int r = 0; r < elements.rowCount(); ++r) result.push_back(elements.textAt(0, r));
    return result;
  }();
  return names;
}

// Names to look up: existing ones, typed in lower case with a blank, and prefixes.
std::vector<std::string> lookups() {
  // The seed is separate from the generator's, so the 1 000 keys are the same on every run.
  const std::vector<std::string>& names = elementNames();
  std::mt19937 random(7);
  std::vector<std::string> keys;
  for (int i = 0; i < 1000; ++i) {
    std::string name = names[random() % names.size()];
    // One key in three has its first two characters lower-cased and a blank inserted, for example
    // "KA1234" becomes "ka 1234".
    if (i % 3 == 1) name = lowerCase(name.substr(0, 2)) + " " + name.substr(2);
    // One key in three loses its last two characters, for example "KA1234" becomes "KA12". Names
    // have at least five characters, so the resize cannot underflow.
    if (i % 3 == 2) name.resize(name.size() - 2);
    keys.push_back(name);
  }
  return keys;
}

// ------------------------------------------------------------------ name search

void BM_FindByName(benchmark::State& state) {
  Open open = openCatalogue();
  CatalogueData data;
  LoadTable(*open.container, open.files().path("element.txt"), data.StElem, 6);
  const std::vector<std::string> keys = lookups();
  std::size_t i = 0;
  // Keys are taken in turn, and the result is kept with DoNotOptimize so the call cannot be
  // dropped.
  for (auto _ : state) benchmark::DoNotOptimize(FindByName(data.StElem, keys[i++ % keys.size()]));
}

void BM_PlainBinarySearch(benchmark::State& state) {
  const std::vector<std::string>& names = elementNames();
  const std::vector<std::string> keys = lookups();
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(std::lower_bound(names.begin(), names.end(), keys[i++ % keys.size()], lessText));
}

BENCHMARK(BM_PlainBinarySearch);
BENCHMARK(BM_FindByName);

// ------------------------------------------------------------------ the element list

void BM_ReadElementMember(benchmark::State& state) {
  Open open = openCatalogue();
  // This reads the raw member bytes only, without splitting them into cells.
  for (auto _ : state) benchmark::DoNotOptimize(open.container->LoadBytes(open.files().path("element.txt")));
}

void BM_LoadElementList(benchmark::State& state) {
  Open open = openCatalogue();
  StringGrid grid;
  // The same grid is reused on every iteration, so each load refills it.
  for (auto _ : state) benchmark::DoNotOptimize(LoadTable(*open.container, open.files().path("element.txt"), grid, 6));
}

BENCHMARK(BM_ReadElementMember)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadElementList)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ memory

std::size_t heapInUse() {
  // The glibc figures used are bytes in chunks in use plus bytes in mmapped blocks, which together
  // give the heap held at this moment.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// A table member of 8 008 empty lines (8 KB) read with 999 columns: nearly the
// most cells a table may have, none of them holding text. Reports the heap a
// loaded grid takes, per cell.
void BM_LoadEmptyWideTable(benchmark::State& state) {
  constexpr int kLines = 8008;
  // 8 008 lines by 999 columns is 7 999 992 cells.
  constexpr int kWideColumns = 999;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("wide.dat"));
  {
    const std::string text(kLines, '\n');
    auto writer = TCommonStream::CreateContainer(file, 1, dataDatKey());
    writer->AddMember(QStringLiteral("wide.txt"));
    writer->WriteBuffer(text.data(), static_cast<qint64>(text.size()));
    writer->SetMemberSize(static_cast<qint32>(text.size()));
    writer->FinishContainer();
  }
  auto container = TCommonStream::OpenContainer(file, dataDatKey());
  container->FromContainer = true;
  // Memory is measured once, before timing, while the first grid is still alive inside its block.
  // The difference is what that load left on the heap.
  const std::size_t before = heapInUse();
  double bytes = 0;
  {
    StringGrid grid;
    LoadTable(*container, QStringLiteral("wide.txt"), grid, kWideColumns);
    bytes = static_cast<double>(heapInUse() - before);
  }
  StringGrid grid;
  for (auto _ : state) benchmark::DoNotOptimize(LoadTable(*container, QStringLiteral("wide.txt"), grid, kWideColumns));
  state.counters["MB"] = bytes / 1e6;
  // For example, 80 MB over 7 999 992 cells gives about 10 bytes per cell.
  state.counters["bytes per cell"] = bytes / (double{kLines} * kWideColumns);
}

BENCHMARK(BM_LoadEmptyWideTable)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ the category

void BM_ReadCategoryMember(benchmark::State& state) {
  Open open = openCatalogue();
  const std::string table = open.tableName();
  for (auto _ : state) benchmark::DoNotOptimize(open.container->LoadBytes(open.files().path(table)));
}

void BM_LoadTable(benchmark::State& state) {
  Open open = openCatalogue();
  const std::string table = open.tableName();
  const int columns = open.columns();
  StringGrid grid;
  for (auto _ : state) benchmark::DoNotOptimize(LoadTable(*open.container, open.files().path(table), grid, columns));
}

void BM_LoadCategoryTable(benchmark::State& state) {
  Open open = openCatalogue();
  CatalogueData data;
  // The heading table must be loaded before LoadCategoryTable, because LoadCategoryTable is passed
  // the same CatalogueData.
  LoadHeadingTable(open.files(), data);
  ElementState element;
  for (auto _ : state) benchmark::DoNotOptimize(LoadCategoryTable(open.files(), data, element, 1));
}

// Sorting and searching start from the loaded table every time.
template <typename Operation>
void onLoadedTable(benchmark::State& state, Operation operation) {
  Open open = openCatalogue();
  CatalogueData data;
  LoadHeadingTable(open.files(), data);
  ElementState loaded;
  // The category is loaded once. Every iteration then works on a fresh copy of it.
  LoadCategoryTable(open.files(), data, loaded, 1);
  for (auto _ : state) {
    // Copying is kept out of the timing, so only the operation is measured.
    state.PauseTiming();
    ElementState element = loaded;
    state.ResumeTiming();
    operation(element);
    // Reading a cell of the result keeps the operation from being dropped.
    benchmark::DoNotOptimize(element.Stb.textAt(0, 1).data());
  }
}

void BM_SortByValue(benchmark::State& state) {
  // Column 4 holds parameter values in the mixed shapes made by valueText.
  onLoadedTable(state, [](ElementState& element) { SortTableByColumn(element, 4); });
}

void BM_SortByText(benchmark::State& state) {
  // In the generated catalogue, column 2 holds the same functions text in every row.
  onLoadedTable(state, [](ElementState& element) { SortTableByColumn(element, 2); });
}

void BM_SortByName(benchmark::State& state) {
  onLoadedTable(state, [](ElementState& element) { SortTableByColumn(element, 0); });
}

void BM_SearchTable(benchmark::State& state) {
  Open open = openCatalogue();
  CatalogueData data;
  LoadHeadingTable(open.files(), data);
  // The print list of category 1 holds P3 to P11 in the generated catalogue.
  const std::vector<std::string> parameters = open.files().lines(PrintListName(data, 1));
  std::vector<std::string> taking;
  // Every second print list entry is taken, k = 0, 2, 4, 6, 8, so 5 of the 9 parameters.
  for (std::size_t k = 0; k < parameters.size(); k += 2) taking.push_back(parameters[k]);
  onLoadedTable(state, [&parameters, &taking](ElementState& element) {
    // The middle row becomes current, and the ranges are preset from it inside the timed part,
    // before the search.
    element.Stb.setRow(element.Stb.rowCount() / 2);
    PresetRanges(element.Stb, element.SGsort, parameters, 50, 200);
    benchmark::DoNotOptimize(SearchTable(element.Stb, element.SGsort, parameters, taking));
  });
}

BENCHMARK(BM_ReadCategoryMember)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCategoryTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chipdex
