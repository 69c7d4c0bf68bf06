#pragma once
// The fonts the windows ask for by name. "System" and "Arial Cyr" are fonts of
// another platform; they map here, once, to installed families that hold
// Cyrillic letters. Sizes are in pixels.

#include <QFont>

namespace chipdex {

// The plain screen font of the windows and the table.
QFont SystemFont(int pixelSize);
// The font of the tab strip and of printing.
QFont ArialFont(int pixelSize);

}  // namespace chipdex
