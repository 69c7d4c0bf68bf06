// The element window's requests: printing its table and its firm text, "О
// программе", and dropping the print engine's heading labels with a new table.
#include "app/window_links.h"

#include "app/about_window.h"
#include "app/program.h"
#include "element/element_window.h"
#include "print/print_window.h"
#include "shell/error_report.h"
#include "shell/window_control.h"

namespace chipdex {

void LinkElementWindow(Program& program, TForm1& element) {
  // The links outlive this call: they hold the addresses of what they use.
  Deferred<TFormc>* const print = &program.windows.Formc;
  Deferred<TFAbout>* const about = &program.windows.FAbout;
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
