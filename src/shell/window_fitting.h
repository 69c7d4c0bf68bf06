#pragma once
// Fitting windows to the screen.

#include <QList>

class QWidget;

namespace chipdex {

// FitFormToScreen: scales the window laid out for a 480-pixel-high screen at 96
// pixels per inch to the screen it is on: its size, the fixed sizes of its
// controls, the margins and spacing of its layouts and the fonts; on screens
// wider than 1024 pixels the fonts come back to their design size. Every font
// is scaled once. Controls listed in keepFonts keep their fonts as designed.
void FitFormToScreen(QWidget& window, const QList<const QWidget*>& keepFonts = {});

}  // namespace chipdex
