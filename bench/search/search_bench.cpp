// The search page of the element window on a generated catalogue of 100 000
// chips: one key typed into the name box (the name search over the element
// list, the chip it finds chosen with its analogues, caption and tabs, and the
// window's painting of what changed), the name search alone, and painting the
// element list alone; beside a plain binary search over the same names in the
// same run.
// CHIPDEX_BENCH_DATA=path/data.dat runs the same on another catalogue (such as
// one made by "chipdex-demo generate --chips 100000 DIR").

#include "app/program.h"
#include "catalogue/name_search.h"
#include "core/text_encoding.h"
#include "element/element_window.h"
#include "shell/grid_view.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <random>

namespace chipdex {
namespace {

constexpr int kChips = 100000;

ElementWindowBench& window() { return SharedBench<ElementWindowBench>(kChips, ElementPage::tnFind); }

// The element list's names, in its order, and what the user types: whole
// names, names in lower case with a blank, and beginnings of names.
struct Names {
  std::vector<std::string> list;
  std::vector<QString> typed;
  std::vector<std::string> keys;  // the typed texts as the name box searches for them

  Names() {
    const StringGrid& elements = window().program().catalogue.StElem;
    for (int row = 0; row < elements.rowCount(); ++row) list.push_back(elements.textAt(0, row));
    std::mt19937 random(7);
    for (int i = 0; i < 1000; ++i) {
      QString name = fromCp1251(list[random() % list.size()]);
      if (i % 3 == 1) name = name.left(2).toLower() + QLatin1Char(' ') + name.mid(2);
      if (i % 3 == 2) name.chop(2);
      typed.push_back(name);
      keys.push_back(upperCase(toCp1251(name)));
    }
  }
};

const Names& names() {
  static const Names instance;
  return instance;
}

void BM_PlainBinarySearch(benchmark::State& run) {
  const Names& n = names();
  std::size_t i = 0;
  for (auto _ : run)
    benchmark::DoNotOptimize(std::lower_bound(n.list.begin(), n.list.end(), n.keys[i++ % n.keys.size()], lessText));
  run.counters["chips"] = static_cast<double>(n.list.size());
}
BENCHMARK(BM_PlainBinarySearch);

void BM_FindByName(benchmark::State& run) {
  const Names& n = names();
  StringGrid& list = window().program().catalogue.StElem;
  std::size_t i = 0;
  for (auto _ : run) benchmark::DoNotOptimize(FindByName(list, n.keys[i++ % n.keys.size()]));
}
BENCHMARK(BM_FindByName);

void BM_RepaintElementList(benchmark::State& run) {
  StringGridView& list = *window().element().StElem;
  for (auto _ : run) list.viewport()->repaint();
  run.counters["rows shown"] = list.visibleRowCount();
}
BENCHMARK(BM_RepaintElementList)->Unit(benchmark::kMicrosecond);

// The last key of a name typed into the name box, as the keyboard sends it,
// and the window brought up to date on the screen.
void BM_TypeInNameBox(benchmark::State& run) {
  const Names& n = names();
  QLineEdit& box = *window().element().MaskEdit3;
  std::size_t i = 0;
  for (auto _ : run) {
    run.PauseTiming();
    const QString& name = n.typed[i++ % n.typed.size()];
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

int main(int argc, char** argv) { return chipdex::RunWindowBenchmarks(argc, argv); }
