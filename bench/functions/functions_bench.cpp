// The search by function on a generated catalogue of 100 000 chips, each
// operation beside its baseline in the same run: building the index beside
// loading every category's table once as the element window loads one; a
// query of two words beside a plain linear substring scan of the same texts
// (lower-cased beforehand, so the scan does no case folding of its own). The
// index's memory is reported beside the size of the texts it keeps.
// CHIPDEX_BENCH_DATA=path/data.dat runs the same on another catalogue (such as
// one made by "chipdex-demo generate --chips 100000 DIR").

#include "catalogue/catalogue_files.h"
#include "catalogue/string_grid.h"
#include "catalogue/table_loader.h"
#include "core/number_text.h"
#include "core/text_encoding.h"
#include "demo/container_packer.h"
#include "demo/source_text.h"
#include "demo/synthetic_catalogue.h"
#include "functions/function_index.h"
#include "store/container.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace chipdex {
namespace {

constexpr int kChips = 100000;

// What a user types: two word beginnings, as the window searches after each key.
const std::vector<std::string>& queries() {
  static const std::vector<std::string> typed = [] {
    std::vector<std::string> texts;
    for (const char* utf8 : {"декод pal", "усил част", "стаб напр", "форм имп", "проц ярк", "драйв двиг",
                             "синт част", "ком вид", "декодер secam", "микроконтроллер упр"})
      texts.push_back(utf8ToCp1251(utf8));
    return texts;
  }();
  return typed;
}

// The catalogue: the texts of the synthetic one packed into "data.dat", or the one given.
class Catalogue {
 public:
  Catalogue() {
    QString dataFile = qEnvironmentVariable("CHIPDEX_BENCH_DATA");
    if (dataFile.isEmpty()) {
      const demo::CatalogueSources sources = demo::syntheticCatalogueSources(kChips);
      std::vector<demo::Member> members;
      for (const auto& [name, member] : sources.texts.members())
        members.push_back({name, QByteArray::fromStdString(demo::joinLines(member.lines))});
      dataFile = dir_.filePath(QStringLiteral("data.dat"));
      demo::packContainer(dataFile, members, dataDatKey());
    }
    const QFileInfo data(dataFile);
    dataDir_ = data.absolutePath() + QLatin1Char('/');
    container_ = TCommonStream::OpenContainer(data.absoluteFilePath(), dataDatKey());
    container_->FromContainer = true;
    container_->DataDir = dataDir_;
  }

  CatalogueFiles files() const { return {*container_, dataDir_}; }

 private:
  QTemporaryDir dir_;
  QString dataDir_;
  std::unique_ptr<TCommonStream> container_;
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

const FunctionIndex& builtIndex() {
  static const FunctionIndex index = FunctionIndex::Build(catalogue().files());
  return index;
}

void BM_LoadEveryTable(benchmark::State& run) {
  const CatalogueFiles files = catalogue().files();
  StringGrid heading;
  LoadTable(files.container, files.path("tabhead.txt"), heading, 6);
  std::int64_t lines = 0;
  for (auto _ : run) {
    lines = 0;
    for (int k = 0; k < heading.rowCount(); ++k) {
      StringGrid table;
      lines += LoadTable(files.container, files.path(heading.textAt(0, k) + ".txt"), table,
                         toInteger(heading.textAt(4, k)));
      benchmark::DoNotOptimize(table.rowCount());
    }
  }
  run.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_LoadEveryTable)->Unit(benchmark::kMillisecond);

void BM_BuildIndex(benchmark::State& run) {
  const CatalogueFiles files = catalogue().files();
  for (auto _ : run) benchmark::DoNotOptimize(FunctionIndex::Build(files).ChipCount());
  const FunctionIndex& index = builtIndex();
  run.counters["chips"] = static_cast<double>(index.ChipCount());
  run.counters["index bytes"] = static_cast<double>(index.IndexBytes());
  run.counters["text bytes"] = static_cast<double>(index.TextBytes());
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

void BM_QueryTwoWords(benchmark::State& run) {
  const FunctionIndex& index = builtIndex();
  std::size_t i = 0;
  std::size_t found = 0;
  for (auto _ : run) {
    const std::vector<FunctionHit> hits = index.Search(queries()[i++ % queries().size()]);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  run.counters["chips found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QueryTwoWords)->Unit(benchmark::kMicrosecond);

// A single letter, the first key typed: the widest query there is.
void BM_QueryOneLetter(benchmark::State& run) {
  const FunctionIndex& index = builtIndex();
  const std::string letter = utf8ToCp1251("с");
  std::size_t found = 0;
  for (auto _ : run) found = index.Search(letter).size();
  run.counters["chips found"] = static_cast<double>(found);
}
BENCHMARK(BM_QueryOneLetter)->Unit(benchmark::kMicrosecond);

// The baseline: every text, lower-cased, searched for both words as substrings.
void BM_LinearSubstringScan(benchmark::State& run) {
  const FunctionIndex& index = builtIndex();
  std::vector<std::string> texts;
  for (std::uint32_t chip = 0; chip < index.ChipCount(); ++chip) texts.push_back(lowerCase(index.Text(chip)));
  std::vector<std::vector<std::string>> words;
  for (const std::string& query : queries()) {
    const std::size_t blank = query.find(' ');
    words.push_back({lowerCase(query.substr(0, blank)), lowerCase(query.substr(blank + 1))});
  }
  std::size_t i = 0;
  std::size_t found = 0;
  for (auto _ : run) {
    const std::vector<std::string>& query = words[i++ % words.size()];
    std::vector<std::uint32_t> hits;
    for (std::uint32_t chip = 0; chip < texts.size(); ++chip)
      if (texts[chip].find(query[0]) != std::string::npos && texts[chip].find(query[1]) != std::string::npos)
        hits.push_back(chip);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  run.counters["chips found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LinearSubstringScan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chipdex
