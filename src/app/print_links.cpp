// The print window's links: the element window and the short information
// window ask it to print; it tells the element window when it is activated
// and which chip was chosen when it is left.
#include "app/window_links.h"

#include "app/program.h"
#include "element/element_window.h"
#include "print/print_window.h"
#include "suppliers/short_info_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>

namespace chipdex {

namespace {

// ---- INTERIM, for the lead to finish at the merge --------------------------
// The element window's named operations (ReloadOnNextActivation,
// ShowChosenChip) and signals (printRequested, printTextRequested), and the
// short information window's printTextRequested, come with the element and
// suppliers branches. Until both are merged, each link below falls back to
// what the windows offer now: the `else` branches go once they are (and with
// them the templates: the `if constexpr` bodies become the links).

// The fallbacks reach the element state through a template parameter, so that
// they compile (unused) once its signalling flags are gone.
template <class Element, class State>
void linkElementWindow(TFormc& print, Element& element, State& state) {
  if constexpr (requires { element.ReloadOnNextActivation(false); }) {
    QObject::connect(&print, &TFormc::formActivated, &element, [&element] { element.ReloadOnNextActivation(false); });
  } else {
    QObject::connect(&print, &TFormc::formActivated, &element,
                     [&state] { state.ReloadOnActivate = false; });
  }
  if constexpr (requires(const QString& name) { element.ShowChosenChip(name); }) {
    QObject::connect(&print, &TFormc::chipChosen, &element, [&element](const QString& name) {
      element.ShowChosenChip(name);
    });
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
  // Without these signals the element window calls the print window itself.
  if constexpr (requires { &Element::printRequested; }) {
    QObject::connect(&element, &Element::printRequested, &print,
                     [&state, &print, &element] { print.ShowForTable(state.Stb, element); });
  }
  if constexpr (requires { &Element::printTextRequested; })
    QObject::connect(&element, &Element::printTextRequested, &print, &TFormc::PrintFirmText);
}

template <class ShortInfo>
void linkShortInfoWindow(TFormc& print, ShortInfo& info) {
  if constexpr (requires { &ShortInfo::printTextRequested; })
    QObject::connect(&info, &ShortInfo::printTextRequested, &print, &TFormc::PrintFirmText);
}
// ---- end of INTERIM -----------------------------------------------------------

}  // namespace

void LinkPrintWindows(Program& program) {
  TFormc& print = *program.windows.Formc;
  linkElementWindow(print, *program.windows.Form1, program.element);
  linkShortInfoWindow(print, *program.windows.Form5);
}

}  // namespace chipdex
