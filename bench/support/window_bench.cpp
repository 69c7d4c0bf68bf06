#include "window_bench.h"

#include "app/startup.h"
#include "demo/catalogue_assembly.h"
#include "demo/container_packer.h"
#include "demo/synthetic_catalogue.h"
#include "element/element_window.h"
#include "shell/program.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QWindow>

namespace chipdex {

namespace {
std::unique_ptr<ElementWindowBench> shared;
}  // namespace

ElementWindowBench::ElementWindowBench(int chips, ElementPage page) {
  QString dataDir = dir_.path() + QLatin1Char('/');
  const QString given = qEnvironmentVariable("CHIPDEX_BENCH_DATA");
  if (!given.isEmpty()) {
    dataDir = QFileInfo(given).absolutePath() + QLatin1Char('/');
  } else {
    const demo::AssembledCatalogue catalogue = demo::assembleCatalogue(demo::syntheticCatalogueSources(chips));
    demo::packContainer(dataDir + QStringLiteral("data.dat"), catalogue.members.members(), dataDatKey());
  }
  program_ = std::make_unique<Program>(dataDir, Settings(dir_.filePath(QStringLiteral("microchips.ini"))));
  windows_ = std::make_unique<ApplicationWindows>(*program_);
  TForm1& form = element();
  form.resize(1280, 1024);
  form.SetElementPage(page);
  form.show();
  // The window is on the screen (exposed) before anything is measured.
  while (!form.windowHandle() || !form.windowHandle()->isExposed()) QCoreApplication::processEvents();
  Open();
  QCoreApplication::processEvents();
}

ElementWindowBench::~ElementWindowBench() {
  windows_.reset();
  program_.reset();
}

TForm1& ElementWindowBench::element() { return *program_->windows.Form1; }

ElementState& ElementWindowBench::state() { return program_->element; }

void ElementWindowBench::Open() {
  state().CurrentCategory = 1;
  state().ReloadOnActivate = true;
  element().FormActivate();
}

ElementWindowBench& SharedElementWindow(int chips, ElementPage page) {
  if (!shared) shared = std::make_unique<ElementWindowBench>(chips, page);
  return *shared;
}

int RunWindowBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  shared.reset();
  return 0;
}

}  // namespace chipdex
