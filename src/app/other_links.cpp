// The supplier, selection and function windows' activation, to the element window.
#include "app/window_links.h"

#include "app/program.h"
#include "element/element_window.h"
#include "functions/function_window.h"
#include "selection/selection_window.h"
#include "suppliers/price_window.h"

namespace chipdex {

void LinkOtherWindows(Program& program) {
  Windows& w = program.windows;
  TForm1& element = *w.Form1;
  // Coming back from a window opened over the element window keeps its table.
  const auto keepTable = [&element] { element.ReloadOnNextActivation(false); };
  QObject::connect(w.FPrice, &TFPrice::formActivated, &element, keepTable);
  QObject::connect(w.Ffunction, &TFfunction::formActivated, &element, keepTable);
  QObject::connect(w.Fanalog, &TFanalog::formActivated, &element, keepTable);
}

}  // namespace chipdex
