#pragma once
// What the window benchmarks share: the program started as main() starts it
// on a generated catalogue, its element window shown (not modally) on the
// screen, and the benchmarks' main().

#include "element/page_set.h"

#include <QTemporaryDir>

#include <memory>

namespace chipdex {

class ApplicationWindows;
class TForm1;
struct ElementState;
struct Program;

// The catalogue is generated with the given number of chips in a temporary
// folder, unless CHIPDEX_BENCH_DATA=path/data.dat names another one (such as
// one made by "chipdex-demo generate"). The element window is shown at
// 1280 x 1024 on the page and opened on category 1.
class ElementWindowBench {
 public:
  ElementWindowBench(int chips, ElementPage page);
  ~ElementWindowBench();

  Program& program() { return *program_; }
  TForm1& element();
  ElementState& state();

  // The window's activation with a reload, as when the category window opens it.
  void Open();

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<ApplicationWindows> windows_;
};

// The bench of the run, made on first use (later arguments are ignored) and
// gone before the application object.
ElementWindowBench& SharedElementWindow(int chips, ElementPage page);

// main() of a window benchmark: the offscreen platform unless another is set.
int RunWindowBenchmarks(int argc, char** argv);

}  // namespace chipdex
