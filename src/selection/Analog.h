#pragma once
// TFanalog: the parametric selection window. It is the second window created,
// because its creation opens the catalogue data for the whole program; its
// destruction closes the data and saves the settings.

#include <QDialog>

#include <string>
#include <vector>

namespace chipdex {

struct Program;

class TFanalog : public QDialog {
  Q_OBJECT
 public:
  explicit TFanalog(Program& program);
  ~TFanalog() override;

  // The creation step: the settings, the main container and the overlay, and
  // the firm line list.
  void FormCreate();

  // Every line of "firma.txt".
  std::vector<std::string> FirmLines;

 private:
  Program& program_;
};

}  // namespace chipdex
