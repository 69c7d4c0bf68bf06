#pragma once
// The program's own objects: the open data, the catalogue lists, the element
// window state, the help viewer and cursors, and the windows, each made once,
// when first asked for. main() owns one Program; each window is handed only the
// objects and the windows it uses, and the links between windows are made here
// in src/app.

#include "catalogue/catalogue_data.h"
#include "element/element_state.h"
#include "print/print_job.h"
#include "shell/deferred_window.h"
#include "shell/form_tracker.h"
#include "shell/help_viewer.h"
#include "shell/keyboard_rules.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"
#include "shell/zoom_cursors.h"
#include "store/data_store.h"

#include <QString>

namespace chipdex {

class TF1;
class TFanalog;
class TForm1;
class TFdict;
class TForm2;
class TFAbout;
class TFsearch;
class TfmPrw2;
class TFPrice;
class TForm5;
class TForm6;
class TfmSivera;
class TFvordis;
class TfmGetDir;
class TfmReadme;
class TfmUpdate;
class TfmSettings;
class TFormc;
class TfmPreview;
class TFfunction;

// The windows, each made when it is first asked for (the category window and
// the data module at start-up) and kept until the end.
struct Windows {
  Deferred<TF1> F1;
  Deferred<TFanalog> Fanalog;
  Deferred<TForm1> Form1;
  Deferred<TFdict> Fdict;
  Deferred<TForm2> Form2;
  Deferred<TFAbout> FAbout;
  Deferred<TFormc> Formc;
  Deferred<TFPrice> FPrice;
  Deferred<TForm5> Form5;
  Deferred<TForm6> Form6;
  Deferred<TFsearch> Fsearch;
  Deferred<TfmSivera> fmSivera;
  Deferred<TFvordis> Fvordis;
  Deferred<TfmPrw2> fmPrw2;
  Deferred<TfmGetDir> fmGetDir;
  Deferred<TfmReadme> fmReadme;
  Deferred<TfmUpdate> fmUpdate;
  Deferred<TfmSettings> fmSettings;
  Deferred<TfmPreview> fmPreview;
  Deferred<TFfunction> Ffunction;
};

struct Program {
  // dataDir: the program's own directory with a trailing "/".
  Program(const QString& dataDir, Settings settings);

  DataStore store;
  CatalogueData catalogue;
  ElementState element;
  PrintState printing;
  HelpViewer help;
  KeyboardRules keyboardRules;
  ZoomCursors cursors;
  FormTracker forms;
  WindowGroup windowGroup;
  ScreenBounds screenBounds;
  Windows windows;
};

}  // namespace chipdex
