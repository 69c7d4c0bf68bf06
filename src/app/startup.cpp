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

template <class Window, class Make>
void ApplicationWindows::define(Deferred<Window>& window, const char* helpTopic, Make make,
                                std::type_identity_t<std::function<void(Window&)>> link) {
  window.Define([this, helpTopic, make = std::move(make), link = std::move(link)]() -> Window& {
    // The windows a window is given are made before it, so it goes before them.
    std::unique_ptr<Window> made = make();
    Window& result = *made;
    windows_.push_back(std::move(made));
    if constexpr (requires { result.FormCreate(); }) Guarded([&] { result.FormCreate(); });
    if (helpTopic) SetHelpTopic(result, helpTopic);
    if (link) link(result);
    return result;
  });
  forgetWindows_.push_back([&window] { window.Forget(); });
}

ApplicationWindows::ApplicationWindows(Program& program, const std::function<void()>& afterViews)
    : store_(program.store) {
  // The definitions outlive this constructor: they hold the program's address.
  Program* const p = &program;
  Windows* const w = &program.windows;
  define(
      w->F1, "categories",
      [=] {
        return std::make_unique<TF1>(p->element, p->forms, p->help,
                                     CategoryWindowPeers{w->Form1, w->Ffunction, w->Fvordis, w->fmSettings, w->Fdict,
                                                         w->FAbout});
      },
      [](TF1& categories) {
        SetHelpTopic(*categories.N1, "find");
        SetHelpTopic(*categories.N6, "buy");
      });
  define(w->Fanalog, "selection",
         [=] { return std::make_unique<TFanalog>(p->store, p->catalogue, p->element.Stb, p->element.SGsort, p->forms); },
         [=](TFanalog& selection) { LinkReturnToElementWindow(*p, selection); });
  // The element window's help topic follows its page.
  define(w->Form1, nullptr,
         [=] {
           return std::make_unique<TForm1>(p->store, p->catalogue, p->element, p->forms, p->help, p->cursors,
                                           ElementWindowPeers{*w->Form2, w->fmPrw2, w->Ffunction, w->Fdict, w->Fanalog,
                                                              w->Fvordis, w->FPrice, w->fmSivera, w->Form5, w->Form6});
         },
         [=](TForm1& element) { LinkElementWindow(*p, element); });
  define(w->Fdict, "dictionary", [=] { return std::make_unique<TFdict>(p->catalogue.St1); });
  define(w->Form2, nullptr, [=] { return std::make_unique<TForm2>(p->store, p->catalogue); });
  define(w->FAbout, "about", [] { return std::make_unique<TFAbout>(); });
  // The price list searches with the search window and opens the distributor's
  // catalogue; neither reads anything when made.
  define(w->Fsearch, "search", [] { return std::make_unique<TFsearch>(); });
  define(w->Fvordis, "vordis", [=] { return std::make_unique<TFvordis>(p->store, p->forms, *w->Fsearch); });
  define(w->FPrice, "buy",
         [=] { return std::make_unique<TFPrice>(p->store, p->catalogue, p->forms, *w->Fsearch, *w->Fvordis); },
         [=](TFPrice& price) { LinkReturnToElementWindow(*p, price); });
  define(w->Form5, "buy", [=] { return std::make_unique<TForm5>(p->forms); },
         [=](TForm5& shortInfo) { LinkShortInfoWindow(*p, shortInfo); });
  // Leaving the question window is coming back to the element window.
  define(w->Form6, "buy", [] { return std::make_unique<TForm6>(); }, [=](TForm6& question) { p->forms.Watch(question); });
  define(w->fmSivera, "buy", [=] { return std::make_unique<TfmSivera>(p->store, p->forms); });
  define(w->fmPrw2, "preview", [=] { return std::make_unique<TfmPrw2>(p->cursors); });
  define(w->fmGetDir, "getdir", [=] { return std::make_unique<TfmGetDir>(p->store.settings); });
  define(w->fmReadme, "readme", [=] { return std::make_unique<TfmReadme>(p->store.settings); });
  define(w->fmUpdate, "settings", [=] { return std::make_unique<TfmUpdate>(p->store.settings, *w->fmReadme); });
  define(w->fmSettings, "settings",
         [=] { return std::make_unique<TfmSettings>(p->store, *w->Form2, *w->fmGetDir, *w->fmUpdate); });
  define(w->Ffunction, "function", [=] { return std::make_unique<TFfunction>(p->store, p->forms); },
         [=](TFfunction& functions) { LinkReturnToElementWindow(*p, functions); });
  define(w->fmPreview, "print-preview", [=] { return std::make_unique<TfmPreview>(p->printing, p->cursors, *w->fmPrw2); });
  // The print window shows its pages in the preview, made before it.
  define(w->Formc, "print",
         [=] {
           return std::make_unique<TFormc>(p->store, p->catalogue, p->element, p->printing, p->forms, p->help,
                                           *w->fmPreview);
         },
         [=](TFormc& print) {
           LinkPrintWindow(*p, print);
           LinkReturnToElementWindow(*p, print);
         });

  // At start-up: the main window, then the settings and the catalogue data,
  // which every window made after may read in its creation step, then the
  // catalogue lists.
  *w->F1;
  Guarded([&] { program.store.Open(); });
  *w->Form2;
  if (afterViews) afterViews();
}

ApplicationWindows::~ApplicationWindows() {
  // A window shown over another is kept above it without becoming its child,
  // so each window goes once, in reverse order of making. The print preview,
  // the one window laid inside another, is handed back by the print window as
  // that goes, before it goes itself.
  while (!windows_.empty()) {
    // Taken out before it goes, so that a window made while another goes is
    // still in the list, and goes in turn.
    const std::unique_ptr<QWidget> last = std::move(windows_.back());
    windows_.pop_back();
  }
  for (const auto& forget : forgetWindows_) forget();
  // The data closes and the settings are saved once no window can read them.
  Guarded([this] { store_.Close(); });
}

}  // namespace chipdex
