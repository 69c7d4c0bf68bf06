#pragma once
// What the window benchmarks share: the program started as main() starts it
// on a catalogue written for the benchmark, its element window shown (not
// modally) on the screen on a generated catalogue, and the benchmarks' main().

#include "demo/container_packer.h"
#include "element/page_set.h"

#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace chipdex {

class ApplicationWindows;
class TForm1;
struct ElementState;
struct Program;

// The program with all its windows, as main() starts it; its settings in a
// temporary folder.
class ProgramBench {
 public:
  // On the members packed into "data.dat" of the temporary folder.
  explicit ProgramBench(const std::vector<demo::Member>& members);
  // On the container dataFile names, with the files beside it.
  explicit ProgramBench(const QString& dataFile);
  ~ProgramBench();

  Program& program() { return *program_; }

 private:
  void start(const QString& dataDir);

  QTemporaryDir dir_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<ApplicationWindows> windows_;
};

// The catalogue is generated with the given number of chips, unless
// CHIPDEX_BENCH_DATA=path/data.dat names another one (such as one made by
// "chipdex-demo generate"). The element window is shown at 1280 x 1024 on the
// page and opened on category 1.
class ElementWindowBench {
 public:
  ElementWindowBench(int chips, ElementPage page);

  Program& program() { return running_->program(); }
  TForm1& element();
  ElementState& state();

  // The window's activation with a reload, as when the category window opens it.
  void Open();

 private:
  std::unique_ptr<ProgramBench> running_;
};

// Keeps a bench until the benchmarks have run; it goes before the application object.
void KeepForRun(std::shared_ptr<void> bench);

// The run's one bench of its type, made on first use (later arguments are ignored).
template <class Bench, class... Arguments>
Bench& SharedBench(Arguments&&... arguments) {
  static Bench* bench = nullptr;
  if (!bench) {
    auto made = std::make_shared<Bench>(std::forward<Arguments>(arguments)...);
    bench = made.get();
    KeepForRun(std::move(made));
  }
  return *bench;
}

// main() of a window benchmark: the offscreen platform unless another is set.
int RunWindowBenchmarks(int argc, char** argv);

}  // namespace chipdex
