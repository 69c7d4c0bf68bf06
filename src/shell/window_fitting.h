#pragma once
// Fitting windows to the screen.

#include <QList>
#include <QObject>

namespace chipdex {

// FitFormToScreen: scales the window laid out for a 480-pixel-high screen at 96
// pixels per inch to the screen it is on: its size, the fixed sizes of its
// controls, the margins and spacing of its layouts and the fonts; on screens
// wider than 1024 pixels the fonts come back to their design size. Every font
// is scaled once. Controls listed in keepFonts keep their fonts as designed.
// The window is never larger than the screen's available area, room for its
// frame included.
void FitFormToScreen(QWidget& window, const QList<const QWidget*>& keepFonts = {});

// Places the window, about to be shown, in the middle of its screen's
// available area, its frame included: the frame it had when last shown or,
// before it ever was, the frame of the program's other windows. Its layout
// settles its size first.
void CentreOnScreen(QWidget& window);

// Keeps every window of the program inside the screen's available area: each
// time a window is shown or comes back to its normal state (from maximised,
// say), its frame is moved and, when larger than the area, shrunk into it.
// One object, installed on the application, watches every window.
class ScreenBounds : public QObject {
 public:
  ScreenBounds();
  ~ScreenBounds() override;

  // Brings the window's frame inside its screen's available area now.
  static void KeepInside(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace chipdex
