// The print window's chosen chip, to the element window;
// the short information window's request to print a firm's text, to the print
// window. (The element window's own print requests are linked with its links.)
#include "app/window_links.h"

#include "app/program.h"
#include "element/element_window.h"
#include "print/print_window.h"
#include "shell/error_report.h"
#include "suppliers/short_info_window.h"

namespace chipdex {

void LinkPrintWindow(Program& program, TFormc& print) {
  Deferred<TForm1>* const element = &program.windows.Form1;
  QObject::connect(&print, &TFormc::chipChosen, &print,
                   [element](const QString& name) { Guarded([&] { (*element)->ShowChosenChip(name); }); });
}

void LinkShortInfoWindow(Program& program, TForm5& shortInfo) {
  Deferred<TFormc>* const print = &program.windows.Formc;
  QObject::connect(&shortInfo, &TForm5::printTextRequested, &shortInfo,
                   [print](const QString& text) { Guarded([&] { (*print)->PrintFirmText(text); }); });
}

}  // namespace chipdex
