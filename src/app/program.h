#pragma once
// The program's own objects: the open data, the catalogue lists, the element
// window state, the help viewer and cursors, and the windows, each created once
// at start-up. main() owns one Program; each window is handed only the objects
// and the windows it uses, and the links between windows are made here in
// src/app.

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_files.h"
#include "element/element_state.h"
#include "print/print_job.h"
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

// The windows, set as they are created; none is created later or destroyed
// before the end.
struct Windows {
  TF1* F1 = nullptr;
  TFanalog* Fanalog = nullptr;
  TForm1* Form1 = nullptr;
  TFdict* Fdict = nullptr;
  TForm2* Form2 = nullptr;
  TFAbout* FAbout = nullptr;
  TFormc* Formc = nullptr;
  TFPrice* FPrice = nullptr;
  TForm5* Form5 = nullptr;
  TForm6* Form6 = nullptr;
  TFsearch* Fsearch = nullptr;
  TfmSivera* fmSivera = nullptr;
  TFvordis* Fvordis = nullptr;
  TfmPrw2* fmPrw2 = nullptr;
  TfmGetDir* fmGetDir = nullptr;
  TfmReadme* fmReadme = nullptr;
  TfmUpdate* fmUpdate = nullptr;
  TfmSettings* fmSettings = nullptr;
  TfmPreview* fmPreview = nullptr;
  TFfunction* Ffunction = nullptr;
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
