// The price list and distributor catalogue windows on a generated catalogue: a
// firm's price list of 100 000 lines opened at a chip's line (loaded, column
// widths, sections menu, the window brought up to date on the screen), and the
// largest distributor section (100 000 lines) shown; each beside reading the
// same member alone through the container in the same run.

#include "app/program.h"
#include "core/text_encoding.h"
#include "demo/painting.h"
#include "suppliers/distributor_window.h"
#include "suppliers/price_window.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>

#include <random>
#include <string>
#include <vector>

namespace chipdex::suppliers_bench {

constexpr int kPriceLines = 100000;
constexpr int kSectionLines = 100000;

std::string chipName(std::mt19937& random, int i) {
  static const char* prefixes[] = {"TDA", "KA", "LA", "AN", "BA", "STR", "UPC", "HA", "TA", "LM"};
  return std::string(prefixes[random() % 10]) + std::to_string(1000 + i);
}

std::string priceList(int lines) {
  std::mt19937 random(5);
  std::string text = utf8ToCp1251("Наименование\\Описание\\Корпус\\Изготовитель\\Цена, руб.\\\r\n");
  const std::string description = utf8ToCp1251("Процессор сигналов цветности\\DIP-52\\оригинал\\");
  for (int i = 1; i < lines; ++i)
    text += chipName(random, i) + "\\" + description + std::to_string(10 + random() % 900) + ",50\\\r\n";
  return text;
}

std::string sectionFile(int lines) {
  std::mt19937 random(9);
  std::string text = utf8ToCp1251("Наименование\\Описание\\Корпус\\Цена\r\n");
  for (int i = 1; i < lines; ++i)
    text += chipName(random, i) + utf8ToCp1251("\\микросхема\\DIP-16\\") + std::to_string(random() % 100) + "\r\n";
  return text;
}

std::string sections() {
  std::string text;
  for (int i = 0; i < 40; ++i) text += utf8ToCp1251("Раздел ") + std::to_string(i) + "\\" + std::to_string(i * 2400 + 1) + "\r\n";
  return text;
}

std::string picture() { return demo::encodeBmp(demo::whiteCanvas(64, 48), demo::PictureKind::Colour).toStdString(); }

// The firm list names two firms on the big price list, the first with its
// sections and column widths; the start-up's lists are one line each.
std::vector<demo::Member> catalogue() {
  auto member = [](const char* name, const std::string& bytes) {
    return demo::Member{name, QByteArray::fromStdString(bytes)};
  };
  return {member("firma.txt", utf8ToCp1251("\\\\\\\\Все фирмы\\\\\\\\\r\n"
                                            "\\\\\\pr_big.txt\\ЭЛТЕХ\\розничные цены\\1\\s_big.txt\\w_big.txt\r\n"
                                            "\\\\\\\\Б\\\\\\\\\r\n\\\\\\\\В\\\\\\\\\r\n"
                                            "\\\\\\pr_big.txt\\ВОРДИС\\опт\\1\\\\\r\n")),
          member("analogi.txt", "TDA1000\r\n"),
          member("dict.txt", "AGC\\gain control\r\n"),
          member("hint.txt", "U\\U\\supply\r\n"),
          member("element.txt", "TDA1000\\1\\\\1.1\\\\\r\n"),
          member("pr_big.txt", priceList(kPriceLines)),
          member("s_big.txt", sections()),
          member("w_big.txt", "90\r\n190\r\n60\r\n60\r\n55\r\n"),
          member("micr.txt", sectionFile(kSectionLines)),
          member("shop.bmp", picture()),
          member("pd.bmp", picture())};
}

ProgramBench& bench() { return SharedBench<ProgramBench>(catalogue()); }

void readMember(benchmark::State& run, const char* name) {
  Program& program = bench().program();
  std::vector<std::string> lines;
  for (auto _ : run) {
    program.store.Container().LoadStrings(program.store.DataDir + QString::fromLatin1(name), lines);
    benchmark::DoNotOptimize(lines.data());
  }
  run.counters["lines"] = static_cast<double>(lines.size());
}

void BM_ReadPriceListMember(benchmark::State& run) { readMember(run, "pr_big.txt"); }
BENCHMARK(BM_ReadPriceListMember)->Unit(benchmark::kMillisecond);

// "&Прайс" for a chip at line 60 000.
void BM_OpenPriceListAtChipLine(benchmark::State& run) {
  TFPrice& price = *bench().program().windows.FPrice;
  for (auto _ : run) {
    price.ShowPriceList(1, 60000);
    QCoreApplication::processEvents();
  }
  run.counters["lines"] = price.Grid().rowCount();
}
BENCHMARK(BM_OpenPriceListAtChipLine)->Unit(benchmark::kMillisecond);

void BM_ReadLargestSectionMember(benchmark::State& run) { readMember(run, "MICR.txt"); }
BENCHMARK(BM_ReadLargestSectionMember)->Unit(benchmark::kMillisecond);

// Choosing the section in the distributor's menu.
void BM_ShowLargestSection(benchmark::State& run) {
  TFvordis& vordis = *bench().program().windows.Fvordis;
  vordis.ShowForm();
  QCoreApplication::processEvents();
  for (auto _ : run) {
    vordis.LoadSection(1, *vordis.Sections[0]);
    QCoreApplication::processEvents();
  }
  run.counters["lines"] = vordis.Grid().rowCount();
}
BENCHMARK(BM_ShowLargestSection)->Unit(benchmark::kMillisecond);

}  // namespace chipdex::suppliers_bench

int main(int argc, char** argv) { return chipdex::RunWindowBenchmarks(argc, argv); }
