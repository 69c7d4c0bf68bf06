// TfmSivera: one firm's information picture over the whole screen.
#include "suppliers/firm_info_window.h"

#include "catalogue/catalogue_files.h"
#include "shell/picture_box.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"

namespace chipdex {

namespace {

constexpr char kSiveraPicture[] = "sivera_int.bmp";

}  // namespace

TfmSivera::TfmSivera(DataStore& store, FormTracker& forms) : MaximizedForm(forms), store_(store) {
  setWindowTitle(QStringLiteral("Информация"));
  // The scroll box fills the whole client area, so a picture larger than the screen can be
  // scrolled.
  ScrollBox1 = new PictureScrollBox(this);
  setCentralWidget(ScrollBox1);
}

void TfmSivera::FormCreate() { FitFormToScreen(*this); }

void TfmSivera::FormActivate() {
  // The picture is read from the catalogue on every activation and shown at natural size; the wait
  // cursor covers both the read and the fit.
  const WaitCursor hourglass;
  ScrollBox1->Fit(FitMode::Natural, CatalogueFilesOf(store_).picture(kSiveraPicture));
}

}  // namespace chipdex
