// chipdex-print: composes a printout of chips and saves it as pictures or PDF.

#include "print_tool.h"

#include <QDir>
#include <QGuiApplication>

#include <iostream>

int main(int argc, char* argv[]) {
  // Fonts need a GUI application; the offscreen platform needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const QString defaultData = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data.dat"));
  return chipdex::RunPrint(args, defaultData, std::cout, std::cerr);
}
