// The element window on a generated catalogue of 170 000 chips, 10 000 in each
// category: opening a category as the window does on activation (the heading
// table, the category table, its headings and sort keys, the row heights, the
// first chip's caption and tabs), fitting the row heights alone, and moving
// through the table (one row down, one page down, with the window's own
// painting). Each beside a baseline measured in the same run: copying the
// category's table text, measuring its functions texts on one line, and
// painting the whole table view once.
// CHIPDEX_BENCH_DATA=path/data.dat runs the same on another catalogue.

#include "app/program.h"
#include "core/text_encoding.h"
#include "element/element_window.h"
#include "layout/row_heights.h"
#include "shell/data_module.h"
#include "shell/grid_view.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>

#include <cstring>

namespace chipdex {
namespace {

constexpr int kChips = 170000;
constexpr int kCategory = 1;

ElementWindowBench& bench() { return SharedBench<ElementWindowBench>(kChips, ElementPage::tnTable); }

void BM_CopyTableText(benchmark::State& run) {
  ElementWindowBench& b = bench();
  const CatalogueFiles files = CatalogueFilesOf(b.program().store);
  const QByteArray text = files.container.LoadBytes(files.path(b.program().catalogue.headgrid.cell(0, kCategory) + ".txt"));
  QByteArray copy(text.size(), Qt::Uninitialized);
  for (auto _ : run) {
    std::memcpy(copy.data(), text.constData(), static_cast<std::size_t>(text.size()));
    benchmark::DoNotOptimize(copy.data());
  }
  run.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CopyTableText)->Unit(benchmark::kMicrosecond);

void BM_OpenCategory(benchmark::State& run) {
  ElementWindowBench& b = bench();
  for (auto _ : run) b.Open();
  run.counters["chips"] = b.state().Stb.rowCount() - 1;
}
BENCHMARK(BM_OpenCategory)->Unit(benchmark::kMillisecond);

void BM_MeasureFunctionsOnOneLine(benchmark::State& run) {
  ElementWindowBench& b = bench();
  const StringGrid& table = b.state().Stb;
  const QFontMetrics metrics(b.program().windows.Form2->LbSelectedFont);
  for (auto _ : run) {
    int total = 0;
    for (int row = 1; row < table.rowCount(); ++row) total += metrics.horizontalAdvance(fromCp1251(table.cell(2, row)));
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_MeasureFunctionsOnOneLine)->Unit(benchmark::kMillisecond);

void BM_FitRowHeights(benchmark::State& run) {
  ElementWindowBench& b = bench();
  for (auto _ : run) FitRowHeights(b.state().Stb, b.state().TableRowCount, b.program().windows.Form2->LbSelectedFont);
}
BENCHMARK(BM_FitRowHeights)->Unit(benchmark::kMillisecond);

void BM_PaintTableView(benchmark::State& run) {
  ElementWindowBench& b = bench();
  StringGridView& stb = *b.element().Stb;
  for (auto _ : run) stb.viewport()->repaint();
  run.counters["rows shown"] = stb.visibleRowCount();

}
BENCHMARK(BM_PaintTableView)->Unit(benchmark::kMicrosecond);

// Moving the current row as the keyboard does, then letting the window paint
// what changed: the caption, the chip's tabs and the rows that need it.
void moveAndPaint(ElementWindowBench& b, int row) {
  b.element().Stb->FocusCell(1, row);
  QCoreApplication::processEvents();
}

// Up and down between two rows on the screen: only those rows are painted.
void BM_MoveWithinThePage(benchmark::State& run) {
  ElementWindowBench& b = bench();
  StringGridView& stb = *b.element().Stb;
  stb.setTopRow(1);
  moveAndPaint(b, 1);
  bool down = true;
  for (auto _ : run) {
    moveAndPaint(b, down ? 2 : 1);
    down = !down;
  }
}
BENCHMARK(BM_MoveWithinThePage)->Unit(benchmark::kMicrosecond);

// One row down at a time through the table: at the bottom of the view every
// step scrolls the table by a row and paints it whole.
void BM_MoveOneRowDown(benchmark::State& run) {
  ElementWindowBench& b = bench();
  const StringGrid& table = b.state().Stb;
  for (auto _ : run) moveAndPaint(b, table.row() + 1 < table.rowCount() ? table.row() + 1 : 1);
}
BENCHMARK(BM_MoveOneRowDown)->Unit(benchmark::kMicrosecond);

void BM_MovePageDown(benchmark::State& run) {
  ElementWindowBench& b = bench();
  StringGridView& stb = *b.element().Stb;
  const StringGrid& table = b.state().Stb;
  for (auto _ : run) {
    const int page = stb.visibleRowCount();
    const int next = table.row() + page < table.rowCount() ? table.row() + page : 1;
    stb.setTopRow(next);
    moveAndPaint(b, next);
  }
}
BENCHMARK(BM_MovePageDown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chipdex

int main(int argc, char** argv) { return chipdex::RunWindowBenchmarks(argc, argv); }
