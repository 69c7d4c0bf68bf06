// The print window's links: its activation and the chip chosen in it, to the
// element window; the short information window's request to print a firm's
// text. (The element window's own print requests are linked with the element
// window's links.)
#include "app/window_links.h"

#include "app/program.h"
#include "element/element_window.h"
#include "print/print_window.h"
#include "shell/error_report.h"
#include "suppliers/short_info_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>

namespace chipdex {

namespace {

// ---- INTERIM, for the lead to finish at the merge --------------------------
// The element window's named operations (ReloadOnNextActivation,
// ShowChosenChip) and the short information window's printTextRequested come
// with the element and suppliers branches. Until both are merged, each link
// falls back to what the windows offer now: the `else` branches go once they
// are, and the `if constexpr` bodies become the links (no templates).

// The fallbacks reach the element state through a template parameter, so that
// they compile (unused) once its signalling flags are gone.
template <class Element, class State>
void linkElementWindow(TFormc& print, Element& element, State& state) {
  if constexpr (requires(const QString& name) { element.ShowChosenChip(name); }) {
    QObject::connect(&print, &TFormc::chipChosen, &element,
                     [&element](const QString& name) { Guarded([&] { element.ShowChosenChip(name); }); });
  } else {
    QObject::connect(&print, &TFormc::chipChosen, &element, [&state, &element](const QString& name) {
      using Page = decltype(element.ActivePageIndex());
      if (element.ActivePageIndex() == Page::tnFind && element.Lfirma->selectedItems().isEmpty())
        element.FillFirms(true);
      if (name.isEmpty()) return;
      element.MaskEdit3->setText(name);
      element.MaskEdit3Change();
      state.ElementPending = true;
      element.SyncTableToElement(state.ElementPending);
      element.FitTableRowHeights();
      element.TabbedNotebook1Tag = 1000;
      if (element.ActivePageIndex() == Page::tnBuy) state.NoQuestions = true;
      element.TCTChange(element.TCT->currentIndex());
    });
  }
  // Coming back from the print window keeps the element window's table.
  if constexpr (requires { element.ReloadOnNextActivation(false); }) {
    QObject::connect(&print, &TFormc::formActivated, &element, [&element] { element.ReloadOnNextActivation(false); });
  } else {
    QObject::connect(&print, &TFormc::formActivated, &element, [&state] { state.ReloadOnActivate = false; });
  }
}

// Without the signal, the short information window calls the print window itself.
template <class ShortInfo>
void linkShortInfoWindow(TFormc& print, ShortInfo& info) {
  if constexpr (requires { &ShortInfo::printTextRequested; })
    QObject::connect(&info, &ShortInfo::printTextRequested, &print,
                     [&print](const QString& text) { Guarded([&] { print.PrintFirmText(text); }); });
}
// ---- end of INTERIM ---------------------------------------------------------

}  // namespace

void LinkPrintWindows(Program& program) {
  TFormc& print = *program.windows.Formc;
  linkElementWindow(print, *program.windows.Form1, program.element);
  linkShortInfoWindow(print, *program.windows.Form5);
}

}  // namespace chipdex
