// Loading the program's shared modules.
#include "shell/module_loader.h"

#include "core/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace chipdex {

QFunctionPointer ModuleFunction(const QString& directory, const QString& fileName, const char* symbol,
                                std::string_view messageTemplate) {
  const QString path = QDir(directory).filePath(fileName);
  // The library is never unloaded: the objects it made live to the end.
  QLibrary module(path);
  if (QFunctionPointer function = module.resolve(symbol)) return function;
  throw Error(formatMessage(messageTemplate, QDir::toNativeSeparators(path).toStdString()));
}

QFunctionPointer ProgramModuleFunction(const QString& fileName, const char* symbol, std::string_view messageTemplate) {
  return ModuleFunction(QCoreApplication::applicationDirPath(), fileName, symbol, messageTemplate);
}

}  // namespace chipdex
