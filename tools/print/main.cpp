// chipdex-print: composes a printout of chips and saves it as pictures or PDF.

#include "print_tool.h"
#include "tool_main.h"

#include <QGuiApplication>

#include <iostream>

int main(int argc, char* argv[]) {
  // Fonts need a GUI application; the offscreen platform needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return chipdex::RunPrint(chipdex::ToolArguments(argc, argv), chipdex::DefaultDataFile(), std::cout, std::cerr);
}
