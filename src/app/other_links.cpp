#include "app/window_links.h"

#include "app/program.h"
#include "selection/selection_window.h"

namespace chipdex {

void LinkOtherWindows(Program& program) {
  Windows& w = program.windows;
  // Coming back from the selection to the element window keeps the table as
  // the selection left it.
  QObject::connect(w.Fanalog, &TFanalog::formActivated, [&element = program.element] {
    element.ReloadOnActivate = false;
  });
}

}  // namespace chipdex
