// chipdex-query: answers questions from a catalogue on the command line.

#include "query.h"

#include <QCoreApplication>
#include <QDir>

#include <iostream>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const QString defaultData = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data.dat"));
  return chipdex::RunQuery(args, defaultData, std::cout, std::cerr);
}
