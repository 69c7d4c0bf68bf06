#pragma once
// TForm3: the splash window, a borderless top-most window over the whole
// screen showing the series artwork while the program starts.

#include <QWidget>

namespace chipdex {

class TForm3 : public QWidget {
  Q_OBJECT
 public:
  TForm3();

  // The picture goes: the whole drawing area is filled with the button face.
  void ClearPicture();
  // Stays until the window shown under it is on the screen (for at most a
  // few seconds), so that the screen never shows what lies behind both.
  void WaitUntilShown(const QWidget& window);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool showPicture_ = true;
};

}  // namespace chipdex
