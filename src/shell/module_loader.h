#pragma once
// Shared modules beside the program, loaded when first used: the media player
// and the printer bring large libraries (sound, print service) that most runs
// never need, so the program does not load them at start.

#include <QString>
#include <QtGlobal>

#include <string_view>

namespace chipdex {

// The function `symbol` of the module file `fileName` in `directory`, loading
// the module on first use (it stays loaded). When the module or its function
// is missing, throws Error with `messageTemplate`, its "%s" the module's path.
QFunctionPointer ModuleFunction(const QString& directory, const QString& fileName, const char* symbol,
                                std::string_view messageTemplate);

// The same for a module in the program's own directory.
QFunctionPointer ProgramModuleFunction(const QString& fileName, const char* symbol, std::string_view messageTemplate);

}  // namespace chipdex
