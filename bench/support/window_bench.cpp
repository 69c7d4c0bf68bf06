/*
 * Starts the program with all its windows on a catalogue, and shows its element window on a page,
 * for the window benchmarks. The catalogue is either members packed with the data key into a
 * temporary folder, or the container that CHIPDEX_BENCH_DATA names. In both cases the settings
 * file lives in the bench's own temporary folder. Benches made by SharedBench are held in a list
 * until RunWindowBenchmarks has run every benchmark. It then clears the list while its
 * QApplication still exists, so all windows are destroyed before the application object.
 */
#include "window_bench.h"

#include "app/program.h"
#include "app/startup.h"
#include "demo/catalogue_assembly.h"
#include "demo/synthetic_catalogue.h"
#include "element/element_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QWindow>

namespace chipdex {

namespace {
std::vector<std::shared_ptr<void>> kept;

std::unique_ptr<ProgramBench> programOnCatalogue(int chips) {
  const QString given = qEnvironmentVariable("CHIPDEX_BENCH_DATA");
  // A named container is used as it stands, and the chip count is ignored.
  if (!given.isEmpty()) return std::make_unique<ProgramBench>(given);
  return std::make_unique<ProgramBench>(
      demo::assembleCatalogue(demo::syntheticCatalogueSources(chips)).members.members());
}
}  // namespace

ProgramBench::ProgramBench(const std::vector<demo::Member>& members) {
  const QString dataDir = dir_.path() + QLatin1Char('/');
  demo::packContainer(dataDir + QStringLiteral("data.dat"), members, dataDatKey());
  start(dataDir);
}

// Only the folder of dataFile is used as the data directory; the settings stay in the temporary
// folder.
ProgramBench::ProgramBench(const QString& dataFile) { start(QFileInfo(dataFile).absolutePath() + QLatin1Char('/')); }

ProgramBench::~ProgramBench() {
  // The windows go first because they are built on the program.
  windows_.reset();
  program_.reset();
}

void ProgramBench::start(const QString& dataDir) {
  program_ = std::make_unique<Program>(dataDir, Settings(dir_.filePath(QStringLiteral("microchips.ini"))));
  windows_ = std::make_unique<ApplicationWindows>(*program_);
}

ElementWindowBench::ElementWindowBench(int chips, ElementPage page) : running_(programOnCatalogue(chips)) {
  TForm1& form = element();
  form.resize(1280, 1024);
  form.SetElementPage(page);
  form.show();
  // The window is on the screen (exposed) before anything is measured.
  while (!form.windowHandle() || !form.windowHandle()->isExposed()) QCoreApplication::processEvents();
  Open();
  QCoreApplication::processEvents();
}

TForm1& ElementWindowBench::element() { return *program().windows.Form1; }

ElementState& ElementWindowBench::state() { return program().element; }

void ElementWindowBench::Open() {
  state().CurrentCategory = 1;
  state().ReloadOnActivate = true;
  element().FormActivate();
}

void KeepForRun(std::shared_ptr<void> bench) { kept.push_back(std::move(bench)); }

int RunWindowBenchmarks(int argc, char** argv) {
  // A platform that is already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Destroys the kept benches here, before app goes out of scope.
  kept.clear();
  return 0;
}

}  // namespace chipdex
