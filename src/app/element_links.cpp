// The element window's links: the windows it opens, and its requests for
// printing its table and its firm text, for "О программе", and for dropping the
// print engine's heading labels with a new table.
#include "app/window_links.h"

#include "app/about_window.h"
#include "app/program.h"
#include "element/element_peers.h"
#include "element/element_window.h"
#include "print/print_window.h"
#include "shell/error_report.h"
#include "shell/window_control.h"

namespace chipdex {

void LinkElementWindow(Program& program, TForm1& element) {
  Windows& w = program.windows;
  element.UseWindows({*w.Form2, w.fmPrw2, w.Ffunction, w.Fdict, w.Fanalog, w.Fvordis, w.FPrice, w.fmSivera, w.Form5,
                      w.Form6});
  // The links outlive this call: they hold the addresses of what they use.
  Deferred<TFormc>* const print = &w.Formc;
  Deferred<TFAbout>* const about = &w.FAbout;
  const StringGrid* const table = &program.element.Stb;
  LabelList* const labels = &program.printing.Labels;
  TForm1* const owner = &element;
  QObject::connect(&element, &TForm1::printRequested, &element,
                   [=] { Guarded([=] { (*print)->ShowForTable(*table, *owner); }); });
  QObject::connect(&element, &TForm1::printTextRequested, &element,
                   [=](const QString& text) { Guarded([=] { (*print)->PrintFirmText(text); }); });
  QObject::connect(&element, &TForm1::aboutRequested, &element,
                   [=] { Guarded([=] { ShowModalOver(**about, *owner); }); });
  // The print engine's heading labels belong to the table they were made for.
  QObject::connect(&element, &TForm1::tableLoaded, &element, [=] { labels->Clear(); });
}

}  // namespace chipdex
