#pragma once
// A tool's arguments split into options and operands, in the one shape all
// the tools share: an option is a known word beginning with "--", alone (a
// flag) or with the next word as its value; every other word is an operand.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace chipdex {

struct OptionRules {
  std::set<std::string> flags = {};   // "--plain"
  std::set<std::string> valued = {};  // "--key": takes the next word, whatever it is
  // Strict: an unknown word beginning with "--", a repeated option or one
  // lacking its value is a bare usage error. Otherwise an unknown "--" word is
  // an operand, a repeated option's last value counts, and a missing value is
  // a usage error naming the option.
  bool strict = false;
};

struct CommandLine {
  std::vector<std::string> operands;
  std::map<std::string, std::string> options;  // a flag maps to ""

  bool has(const std::string& option) const { return options.count(option) != 0; }
  std::optional<std::string> value(const std::string& option) const;
};

// Throws UsageError where the arguments break the rules.
CommandLine SplitCommandLine(const std::vector<std::string>& args, const OptionRules& rules);

}  // namespace chipdex
