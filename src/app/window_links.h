#pragma once
// The links between windows that do not know each other: a window tells of
// what the user did by a signal, and the program connects it to the window
// that acts on it. A window's links are made as it is made; the window that
// acts is asked for when the signal comes, and made then if it has not been
// yet. Each group of windows has its links in its own file.

namespace chipdex {

struct Program;
class TFanalog;
class TFfunction;
class TForm1;
class TForm5;
class TFormc;
class TFPrice;

// The element window's requests to the print window and the about window.
void LinkElementWindow(Program& program, TForm1& element);
// The print window's chosen chip, to the element window.
void LinkPrintWindow(Program& program, TFormc& print);
// The short information window's request to print a firm's text.
void LinkShortInfoWindow(Program& program, TForm5& shortInfo);
// Coming back from a window opened over the element window keeps its table.
void LinkReturnToElementWindow(Program& program, TFPrice& window);
void LinkReturnToElementWindow(Program& program, TFfunction& window);
void LinkReturnToElementWindow(Program& program, TFanalog& window);
void LinkReturnToElementWindow(Program& program, TFormc& window);

}  // namespace chipdex
