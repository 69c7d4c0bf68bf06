// The price list's, selection's, function search's and print window's
// activation, to the element window.
#include "app/window_links.h"

#include "app/program.h"
#include "element/element_window.h"
#include "functions/function_window.h"
#include "print/print_window.h"
#include "selection/selection_window.h"
#include "suppliers/price_window.h"

namespace chipdex {

namespace {

// Coming back from a window opened over the element window keeps its table;
// an element window not made yet has no table to keep.
template <class Window>
void keepElementTable(Program& program, Window& window) {
  Deferred<TForm1>* const element = &program.windows.Form1;
  QObject::connect(&window, &Window::formActivated, &window, [element] {
    if (TForm1* made = element->Made()) made->ReloadOnNextActivation(false);
  });
}

}  // namespace

void LinkReturnToElementWindow(Program& program, TFPrice& window) { keepElementTable(program, window); }
void LinkReturnToElementWindow(Program& program, TFfunction& window) { keepElementTable(program, window); }
void LinkReturnToElementWindow(Program& program, TFanalog& window) { keepElementTable(program, window); }
void LinkReturnToElementWindow(Program& program, TFormc& window) { keepElementTable(program, window); }

}  // namespace chipdex
