// The element window's requests: printing its table and its firm text, "О
// программе", the print engine's heading labels dropped with a new table; and
// the windows the element and category windows open, handed over once all exist.
#include "app/window_links.h"

#include "app/about_window.h"
#include "app/category_window.h"
#include "app/program.h"
#include "element/element_peers.h"
#include "element/element_window.h"
#include "print/print_window.h"
#include "shell/error_report.h"
#include "shell/window_control.h"

namespace chipdex {

void LinkElementWindows(Program& program) {
  Windows& w = program.windows;
  TForm1& element = *w.Form1;
  w.F1->UseWindows({element, *w.Ffunction, *w.Fvordis, *w.fmSettings, *w.Fdict, *w.FAbout});
  element.UseWindows({*w.Form2, *w.fmPrw2, *w.Ffunction, *w.Fdict, *w.Fanalog, *w.Fvordis, *w.FPrice, *w.fmSivera,
                      *w.Form5, *w.Form6});

  TFormc& print = *w.Formc;
  QObject::connect(&element, &TForm1::printRequested, &print,
                   [&] { Guarded([&] { print.ShowForTable(program.element.Stb, element); }); });
  QObject::connect(&element, &TForm1::printTextRequested, &print,
                   [&](const QString& text) { Guarded([&] { print.PrintFirmText(text); }); });
  QObject::connect(&element, &TForm1::aboutRequested, w.FAbout,
                   [&] { Guarded([&] { ShowModalOver(*w.FAbout, element); }); });
  // The print engine's heading labels belong to the table they were made for.
  QObject::connect(&element, &TForm1::tableLoaded, &element, [&] { program.printing.Labels.Clear(); });
}

}  // namespace chipdex
