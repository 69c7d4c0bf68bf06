#pragma once
// TfmUpdate: never shown itself; it holds the file dialog for choosing an
// update package and runs the whole update from one package file.

#include <QWidget>

class QFileDialog;

namespace chipdex {

class TfmReadme;
struct Settings;

class TfmUpdate : public QWidget {
  Q_OBJECT
 public:
  // Installs into the private directory of `settings`, updating its version;
  // `readme` asks for confirmation.
  TfmUpdate(Settings& settings, TfmReadme& readme);

  // Loads the settings.
  void FormCreate();
  // Lets the user pick a package with OD1, shows its readme for confirmation
  // and installs it into the private directory; "Обновление завершено" when
  // done. Errors go to the caller. The overlay must be closed before.
  void UpdateFrom1File();

  // Built on the first update: a file dialog is costly, and most runs never update.
  QFileDialog* OD1 = nullptr;

 private:
  QFileDialog& packageDialog();

  Settings& settings_;
  TfmReadme& readme_;
};

}  // namespace chipdex
