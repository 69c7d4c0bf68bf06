#pragma once
// The program's run from the splash to the end: the shared state, every window
// in its fixed order, the category window maximised, the message loop; at the
// end the windows go in reverse order and the settings are saved.

#include <functional>

class QWidget;

namespace chipdex {

// Runs the program in the application object already made; returns the
// message loop's result. beforeShow, when given, sees the main window just
// before it is first shown (a start-up measurement watches its first paint).
int RunProgram(const std::function<void(QWidget& mainWindow)>& beforeShow = {});

}  // namespace chipdex
