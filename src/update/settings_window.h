#pragma once
// TfmSettings: the settings window ("Настройка"), from which an update is
// installed ("Обновление") or the installed one removed ("Деинсталяция").

#include <QDialog>

class QFrame;
class QPushButton;

namespace chipdex {

struct Program;
class TfmGetDir;
class TfmUpdate;

class TfmSettings : public QDialog {
  Q_OBJECT
 public:
  TfmSettings(Program& program, TfmGetDir& getDir, TfmUpdate& update, QWidget* parent = nullptr);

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

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Reloads the settings, reopens the overlay and reloads the lists (after an update).
  void reopenData();
  // The catalogue lists (dictionary, firms, elements, hints, analogues) loaded
  // again, so that what an update brought or took shows at once.
  void reloadLists();

  Program& program_;
  TfmGetDir& getDir_;
  TfmUpdate& update_;
};

}  // namespace chipdex
