#pragma once
// The links between windows that do not know each other: a window tells of
// what the user did by a signal, and the program connects it to the window
// that acts on it. Each group of windows has its links in its own file.

namespace chipdex {

struct Program;

// The element window's requests to the print window, the about window and the
// category window's, and theirs to it.
void LinkElementWindows(Program& program);
// The print window's chosen chip and activation, to the element window.
void LinkPrintWindows(Program& program);
// The supplier, selection, function, dictionary and update windows' requests.
void LinkOtherWindows(Program& program);

}  // namespace chipdex
