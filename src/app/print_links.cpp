#include "app/window_links.h"

#include "app/program.h"
#include "functions/function_window.h"
#include "print/print_window.h"
#include "shell/error_report.h"
#include "suppliers/price_window.h"
#include "suppliers/short_info_window.h"

namespace chipdex {

void LinkPrintWindows(Program& program) {
  Windows& w = program.windows;
  // Coming back from these windows to the element window keeps its table.
  const auto keepTable = [&element = program.element] { element.ReloadOnActivate = false; };
  QObject::connect(w.FPrice, &TFPrice::formActivated, keepTable);
  QObject::connect(w.Ffunction, &TFfunction::formActivated, keepTable);
  // A failed print is reported here and ends only the printing.
  QObject::connect(w.Form5, &TForm5::printTextRequested, w.Formc,
                   [&print = *w.Formc](const QString& text) { Guarded([&] { print.PrintFirmText(text); }); });
}

}  // namespace chipdex
