#pragma once
// TfmSettings: the settings window ("Настройка"), from which an update is
// installed ("Обновление") or the installed one removed ("Деинсталяция").

#include <QDialog>

class QFrame;
class QPushButton;

namespace chipdex {

class DataStore;
class TForm2;
class TfmGetDir;
class TfmUpdate;

class TfmSettings : public QDialog {
  Q_OBJECT
 public:
  // The update and the reset act on the store's overlay and settings; the data
  // module reloads the catalogue lists afterwards; `getDir` chooses the
  // private directory, `update` installs.
  TfmSettings(DataStore& store, TForm2& dataModule, TfmGetDir& getDir, TfmUpdate& update, QWidget* parent = nullptr);

  void FormCreate();
  // "Обновление": makes sure a private directory is chosen, closes the
  // overlay, runs the update and opens the overlay again whatever happened.
  void Button1Click();
  // "Деинсталяция": back to the data of "data.dat" alone.
  void Button2Click();
  // "Закрыть".
  void Button3Click();

  QFrame* Panel1;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;

 private:
  // Reloads the settings, reopens the overlay and reloads the catalogue lists
  // (after an update), so that what the update brought shows at once.
  void reopenData();

  DataStore& store_;
  TForm2& dataModule_;
  TfmGetDir& getDir_;
  TfmUpdate& update_;
};

}  // namespace chipdex
