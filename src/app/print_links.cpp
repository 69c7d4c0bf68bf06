// The print window's chosen chip and its activation, to the element window;
// the short information window's request to print a firm's text, to the print
// window. (The element window's own print requests are linked with its links.)
#include "app/window_links.h"

#include "app/program.h"
#include "element/element_window.h"
#include "print/print_window.h"
#include "shell/error_report.h"
#include "suppliers/short_info_window.h"

namespace chipdex {

void LinkPrintWindows(Program& program) {
  TForm1& element = *program.windows.Form1;
  TFormc& print = *program.windows.Formc;
  QObject::connect(&print, &TFormc::chipChosen, &element,
                   [&](const QString& name) { Guarded([&] { element.ShowChosenChip(name); }); });
  // Coming back from the print window keeps the element window's table.
  QObject::connect(&print, &TFormc::formActivated, &element, [&] { element.ReloadOnNextActivation(false); });
  TForm5& shortInfo = *program.windows.Form5;
  QObject::connect(&shortInfo, &TForm5::printTextRequested, &print,
                   [&](const QString& text) { Guarded([&] { print.PrintFirmText(text); }); });
}

}  // namespace chipdex
