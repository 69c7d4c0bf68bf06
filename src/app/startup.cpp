#include "app/startup.h"

#include "app/window_links.h"

#include "app/about_window.h"
#include "app/category_window.h"
#include "app/program.h"
#include "dictionary/dictionary_window.h"
#include "dictionary/search_window.h"
#include "element/element_window.h"
#include "functions/function_window.h"
#include "print/preview_window.h"
#include "print/print_window.h"
#include "selection/selection_window.h"
#include "shell/data_module.h"
#include "shell/enlarged_view.h"
#include "shell/error_report.h"
#include "shell/keyboard_rules.h"
#include "suppliers/distributor_window.h"
#include "suppliers/firm_info_window.h"
#include "suppliers/price_window.h"
#include "suppliers/question_window.h"
#include "suppliers/short_info_window.h"
#include "update/directory_window.h"
#include "update/readme_window.h"
#include "update/settings_window.h"
#include "update/update_window.h"

#include <utility>

namespace chipdex {

namespace {

// F1 opens these topics of the help document.
void setHelpTopics(const Windows& w) {
  const std::pair<QObject*, const char*> topics[] = {
      {w.F1, "categories"},   {w.F1->N1, "find"},        {w.F1->N6, "buy"},          {w.Fanalog, "selection"},
      {w.Fdict, "dictionary"}, {w.FAbout, "about"},       {w.Formc, "print"},         {w.FPrice, "buy"},
      {w.Form5, "buy"},       {w.Form6, "buy"},          {w.Fsearch, "search"},      {w.fmSivera, "buy"},
      {w.Fvordis, "vordis"},  {w.fmPrw2, "preview"},     {w.fmGetDir, "getdir"},     {w.fmReadme, "readme"},
      {w.fmUpdate, "settings"}, {w.fmSettings, "settings"}, {w.fmPreview, "print-preview"},
      {w.Ffunction, "function"},
  };
  for (const auto& [target, topic] : topics) SetHelpTopic(*target, topic);
}

}  // namespace

template <class Window, class... Args>
Window* ApplicationWindows::create(Window*& reference, Args&&... args) {
  auto window = std::make_unique<Window>(std::forward<Args>(args)...);
  reference = window.get();
  windows_.push_back(std::move(window));
  return reference;
}

ApplicationWindows::ApplicationWindows(Program& program, const std::function<void()>& afterViews)
    : store_(program.store) {
  Windows& w = program.windows;
  const auto creationStep = [](auto* window) { Guarded([window] { window->FormCreate(); }); };
  creationStep(create(w.F1, program.element, program.forms, program.help));
  // The settings and the catalogue data open with the second window, so that
  // every window created after it may read the catalogue in its creation step.
  TFanalog* selection =
      create(w.Fanalog, program.store, program.catalogue, program.element.Stb, program.element.SGsort, program.forms);
  Guarded([&] {
    program.store.Open();
    selection->FormCreate();
  });
  creationStep(create(w.Form1, program.store, program.catalogue, program.element, program.forms, program.help,
                      program.cursors));
  // The dictionary grid is filled by the data module, created next.
  create(w.Fdict, program.catalogue.St1);
  creationStep(create(w.Form2, program.store, program.catalogue));
  create(w.FAbout);
  // The price list searches with the search window and opens the distributor's
  // catalogue, so both come before it; neither reads anything when created.
  create(w.Fsearch);
  create(w.Fvordis, program.store, program.forms, *w.Fsearch);
  creationStep(create(w.FPrice, program.store, program.catalogue, program.forms, *w.Fsearch, *w.Fvordis));
  creationStep(create(w.Form5, program.forms));
  create(w.Form6);
  creationStep(create(w.fmSivera, program.store, program.forms));
  creationStep(create(w.fmPrw2, program.cursors));
  creationStep(create(w.fmGetDir, program.store.settings));
  creationStep(create(w.fmReadme, program.store.settings));
  creationStep(create(w.fmUpdate, program.store.settings, *w.fmReadme));
  creationStep(create(w.fmSettings, program.store, *w.Form2, *w.fmGetDir, *w.fmUpdate));
  creationStep(create(w.Ffunction, program.store, program.forms));
  creationStep(create(w.fmPreview, program.printing, program.cursors, *w.fmPrw2));
  // The print window shows its pages in the preview, created before it.
  creationStep(create(w.Formc, program.store, program.catalogue, program.element, program.printing, program.forms,
                      program.help, *w.fmPreview));
  // Leaving the question window is coming back to the element window.
  program.forms.Watch(*w.Form6);
  LinkElementWindows(program);
  LinkPrintWindows(program);
  LinkOtherWindows(program);
  setHelpTopics(w);
  if (afterViews) afterViews();
}

ApplicationWindows::~ApplicationWindows() {
  // A window shown over another is kept above it without becoming its child,
  // so each window goes once, in reverse order of creation. The print preview,
  // the one window laid inside another, is handed back by the print window as
  // that goes, before it goes itself.
  while (!windows_.empty()) windows_.pop_back();
  // The data closes and the settings are saved once no window can read them.
  Guarded([this] { store_.Close(); });
}

}  // namespace chipdex
