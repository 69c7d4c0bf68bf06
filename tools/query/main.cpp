// chipdex-query: answers questions from a catalogue on the command line.

#include "query.h"
#include "tool_main.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  return chipdex::RunQuery(chipdex::ToolArguments(argc, argv), chipdex::DefaultDataFile(), std::cout, std::cerr);
}
