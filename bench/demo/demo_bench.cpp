// The parts of building a synthetic catalogue of 100 000 chips that grow
// with its size, each beside its baseline in the same run: deriving the
// element index beside a plain sort of the chip names, and packing the texts
// into the coded container beside writing the same bytes to a plain file.
// (Rendering the shared pictures takes a fixed time, whatever the size.)

#include "demo/container_packer.h"
#include "demo/element_index.h"
#include "demo/source_text.h"
#include "demo/synthetic_catalogue.h"
#include "store/container.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace chipdex::demo {
namespace {

constexpr int kChips = 100000;

const CatalogueSources& sources() {
  static const CatalogueSources generated = syntheticCatalogueSources(kChips);
  return generated;
}

std::vector<Member> textMembers() {
  std::vector<Member> members;
  for (const auto& [name, member] : sources().texts.members())
    members.push_back({name, QByteArray::fromStdString(joinLines(member.lines))});
  return members;
}

void BM_GenerateTexts(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(syntheticCatalogueSources(kChips));
}

void BM_SortNamesPlain(benchmark::State& state) {
  const std::vector<ChipRow> chips = readCategoryChips(sources().texts);
  std::vector<std::string> names;
  for (const ChipRow& chip : chips) names.push_back(chip.name);
  for (auto _ : state) {
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
}

void BM_DeriveElementIndex(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(deriveElementIndex(sources().texts));
}

void BM_WritePlainFile(benchmark::State& state) {
  const std::vector<Member> members = textMembers();
  QTemporaryDir dir;
  for (auto _ : state) {
    QFile file(dir.filePath(QStringLiteral("plain")));
    file.open(QIODevice::WriteOnly);
    for (const Member& member : members) file.write(member.bytes);
  }
}

void BM_PackContainer(benchmark::State& state) {
  const std::vector<Member> members = textMembers();
  QTemporaryDir dir;
  for (auto _ : state) packContainer(dir.filePath(QStringLiteral("data.dat")), members, dataDatKey());
}

BENCHMARK(BM_GenerateTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNamesPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeriveElementIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePlainFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackContainer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chipdex::demo
