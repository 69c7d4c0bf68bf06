// The search page of the element window on a generated catalogue of 100 000
// chips: one key typed into the name box (the name search over the element
// list, the chip it finds chosen with its analogues, caption and tabs, and the
// window's painting of what changed), the name search alone, and painting the
// element list alone; beside a plain binary search over the same names in the
// same run.
// CHIPDEX_BENCH_DATA=path/data.dat runs the same on another catalogue (such as
// one made by "chipdex-demo generate --chips 100000 DIR").

#include "app/startup.h"
#include "catalogue/name_search.h"
#include "core/text_encoding.h"
#include "demo/catalogue_assembly.h"
#include "demo/container_packer.h"
#include "demo/synthetic_catalogue.h"
#include "element/Unit1.h"
#include "shell/grid_view.h"
#include "shell/program.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <random>

namespace chipdex {
namespace {

constexpr int kChips = 100000;

// The catalogue, the program started on it and its element window shown (not
// modally) at 1280 x 1024 on the search page.
struct Bench {
  QTemporaryDir dir;
  std::unique_ptr<Program> program;
  std::unique_ptr<ApplicationWindows> windows;
  std::vector<std::string> names;  // the element list's names, in its order
  std::vector<QString> typed;      // what the user has typed, the last key still to come

  Bench() {
    QString dataDir = dir.path() + QLatin1Char('/');
    const QString given = qEnvironmentVariable("CHIPDEX_BENCH_DATA");
    if (!given.isEmpty()) {
      dataDir = QFileInfo(given).absolutePath() + QLatin1Char('/');
    } else {
      const demo::AssembledCatalogue catalogue = demo::assembleCatalogue(demo::syntheticCatalogueSources(kChips));
      demo::packContainer(dataDir + QStringLiteral("data.dat"), catalogue.members.members(), dataDatKey());
    }
    program = std::make_unique<Program>(dataDir, Settings(dir.filePath(QStringLiteral("microchips.ini"))));
    windows = std::make_unique<ApplicationWindows>(*program);
    TForm1& form = element();
    form.resize(1280, 1024);
    form.SetElementPage(ElementPage::tnFind);
    form.show();
    while (!form.windowHandle() || !form.windowHandle()->isExposed()) QCoreApplication::processEvents();
    program->element.ReloadOnActivate = true;
    form.FormActivate();
    QCoreApplication::processEvents();

    const StringGrid& list = program->catalogue.StElem;
    for (int row = 0; row < list.rowCount(); ++row) names.push_back(list.textAt(0, row));
    // Whole names, names in lower case with a blank, and beginnings of names.
    std::mt19937 random(7);
    for (int i = 0; i < 1000; ++i) {
      QString name = fromCp1251(names[random() % names.size()]);
      if (i % 3 == 1) name = name.left(2).toLower() + QLatin1Char(' ') + name.mid(2);
      if (i % 3 == 2) name.chop(2);
      typed.push_back(name);
    }
  }

  TForm1& element() { return *program->windows.Form1; }
};

Bench& bench() {
  static Bench instance;
  return instance;
}

void BM_PlainBinarySearch(benchmark::State& run) {
  Bench& b = bench();
  std::vector<std::string> keys;
  for (const QString& name : b.typed) keys.push_back(upperCase(toCp1251(name)));
  std::size_t i = 0;
  for (auto _ : run)
    benchmark::DoNotOptimize(std::lower_bound(b.names.begin(), b.names.end(), keys[i++ % keys.size()], lessText));
  run.counters["chips"] = static_cast<double>(b.names.size());
}
BENCHMARK(BM_PlainBinarySearch);

void BM_FindByName(benchmark::State& run) {
  Bench& b = bench();
  std::vector<std::string> keys;
  for (const QString& name : b.typed) keys.push_back(upperCase(toCp1251(name)));
  StringGrid& list = b.program->catalogue.StElem;
  std::size_t i = 0;
  for (auto _ : run) benchmark::DoNotOptimize(FindByName(list, keys[i++ % keys.size()]));
}
BENCHMARK(BM_FindByName);

void BM_RepaintElementList(benchmark::State& run) {
  Bench& b = bench();
  StringGridView& list = *b.element().StElem;
  for (auto _ : run) list.viewport()->repaint();
  run.counters["rows shown"] = list.visibleRowCount();
}
BENCHMARK(BM_RepaintElementList)->Unit(benchmark::kMicrosecond);

// The last key of a name typed into the name box, as the keyboard sends it,
// and the window brought up to date on the screen.
void BM_TypeInNameBox(benchmark::State& run) {
  Bench& b = bench();
  QLineEdit& box = *b.element().MaskEdit3;
  std::size_t i = 0;
  for (auto _ : run) {
    run.PauseTiming();
    const QString& name = b.typed[i++ % b.typed.size()];
    box.setText(name.left(name.size() - 1));
    const QString key = name.right(1);
    QKeyEvent press(QEvent::KeyPress, key.at(0).toUpper().unicode(), Qt::NoModifier, key);
    run.ResumeTiming();
    QCoreApplication::sendEvent(&box, &press);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_TypeInNameBox)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chipdex

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
