#pragma once
// The frame of every command-line tool: "--help", usage errors, and failures
// reported as the system's message on standard error with exit status 1.

#include <QString>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace chipdex {

// A command line the tool can't run. The reason, when there is one, goes
// before the usage text; an empty reason leaves the usage to speak for itself.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ToolText {
  std::string_view name;   // "chipdex-pack"
  std::string_view usage;  // "usage: chipdex-pack ...\n"
};

// Runs a tool's work and returns the exit status. "--help" or "-h" alone
// prints the usage on out (status 0); a usage error prints the reason and the
// usage on err, any other failure its message on err (status 1).
int RunTool(const ToolText& tool, const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const std::function<int()>& work);

// The arguments after the program's name, as given (UTF-8).
std::vector<std::string> ToolArguments(int argc, char** argv);

// "data.dat" beside the tool: the catalogue used without --data.
QString DefaultDataFile();

}  // namespace chipdex
