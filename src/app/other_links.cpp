// The links of the windows of selection, search by function and suppliers:
// coming back from the parametric selection, the search by function or the
// price list to the element window keeps the table as it was. (The short
// information window's request to print is linked with the print window's
// links.)
#include "app/window_links.h"

#include "app/program.h"
#include "element/element_window.h"
#include "functions/function_window.h"
#include "selection/selection_window.h"
#include "suppliers/price_window.h"

namespace chipdex {

namespace {

// ---- INTERIM, for the lead to finish at the merge --------------------------
// The element window's ReloadOnNextActivation comes with the element branch.
// Until it is merged, the link writes the element state's flag: the `else`
// branch goes once it is, and the `if constexpr` body becomes the link (no
// template). The element and its state are template parameters so that the
// unused branch compiles either way.
template <class Window, class Element, class State>
void keepTableWhenActivated(Window& window, Element& element, State& state) {
  if constexpr (requires { element.ReloadOnNextActivation(false); }) {
    QObject::connect(&window, &Window::formActivated, &element, [&element] { element.ReloadOnNextActivation(false); });
  } else {
    QObject::connect(&window, &Window::formActivated, &element, [&state] { state.ReloadOnActivate = false; });
  }
}
// ---- end of INTERIM ---------------------------------------------------------

}  // namespace

void LinkOtherWindows(Program& program) {
  Windows& w = program.windows;
  keepTableWhenActivated(*w.Fanalog, *w.Form1, program.element);
  keepTableWhenActivated(*w.Ffunction, *w.Form1, program.element);
  keepTableWhenActivated(*w.FPrice, *w.Form1, program.element);
}

}  // namespace chipdex
