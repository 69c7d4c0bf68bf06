/*
 * Wraps a tool's work in one try block. A lone --help or -h prints the usage and returns 0, and
 * each caught exception becomes a message on err with status 1. ToolArguments drops argv[0], and
 * std::min keeps an argc of 0 from starting past argv.
 */
#include "tool_main.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

#include <new>

namespace chipdex {

int RunTool(const ToolText& tool, const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const std::function<int()>& work) {
  try {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
      out << tool.usage;
      return 0;
    }
    return work();
  } catch (const UsageError& e) {
    if (*e.what() != '\0') err << tool.name << ": " << e.what() << '\n';
    err << tool.usage;
  } catch (const std::bad_alloc&) {
    err << "Out of memory\n";
  } catch (const std::exception& e) {
    err << e.what() << '\n';
  }
  return 1;
}

std::vector<std::string> ToolArguments(int argc, char** argv) { return {argv + std::min(argc, 1), argv + argc}; }

QString DefaultDataFile() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data.dat"));
}

}  // namespace chipdex
