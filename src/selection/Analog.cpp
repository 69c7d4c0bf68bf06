/*
 * Opens the program's catalogue store and reads every line of "firma.txt" at the creation step;
 * the destructor closes the store and clears the hint index inside Guarded.
 */
#include "selection/Analog.h"

#include "shell/error_report.h"
#include "shell/program.h"
#include "shell/window_fitting.h"

namespace chipdex {

TFanalog::TFanalog(Program& program) : QDialog(nullptr), program_(program) {
  setWindowTitle(QStringLiteral("Подбор по параметрам"));
  resize(520, 440);
}

TFanalog::~TFanalog() {
  Guarded([this] {
    program_.store.Close();
    program_.catalogue.HintIndex.Clear();
  });
}

void TFanalog::FormCreate() {
  FitFormToScreen(*this);
  program_.store.Open();
  FirmLines = program_.Files().lines("firma.txt");
}

}  // namespace chipdex
