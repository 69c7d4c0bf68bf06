#pragma once
// The application object: Qt's own texts in Russian; every error raised while
// an event is handled is shown in a message box, and the program goes on;
// tooltips stay up for the hint hide pause.

#include <QApplication>

namespace chipdex {

class ChipdexApplication : public QApplication {
  Q_OBJECT
 public:
  ChipdexApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// Loads Qt's own Russian translation (qtbase_ru.qm), so that the standard
// dialogs and messages (file, print, page set-up, font, message boxes) speak
// Russian; false when it is not installed.
bool InstallQtTranslation(QCoreApplication& app);

// Shows every control's tooltip for up to the hint hide pause (60 seconds).
class HintHidePause : public QObject {
 public:
  explicit HintHidePause(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace chipdex
