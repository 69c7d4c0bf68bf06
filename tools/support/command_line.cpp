/*
 * Splits the words in one pass. A word in neither rule set is an operand. A flag is stored with an
 * empty value. A valued option takes the next word whatever it is. Example: with --data valued,
 * "--data --update x" sets --data to "--update" and makes x an operand. The strict checks run
 * before a word is stored.
 */
#include "command_line.h"

#include "tool_main.h"

namespace chipdex {

std::optional<std::string> CommandLine::value(const std::string& option) const {
  const auto found = options.find(option);
  if (found == options.end()) return std::nullopt;
  return found->second;
}

CommandLine SplitCommandLine(const std::vector<std::string>& args, const OptionRules& rules) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    const bool flag = rules.flags.count(word) != 0;
    const bool valued = rules.valued.count(word) != 0;
    if (!flag && !valued) {
      if (rules.strict && word.rfind("--", 0) == 0) throw UsageError("");
      line.operands.push_back(word);
      continue;
    }
    if (rules.strict && line.has(word)) throw UsageError("");
    if (flag) {
      line.options[word].clear();
      continue;
    }
    if (i + 1 == args.size()) throw UsageError(rules.strict ? std::string() : word + " needs a value");
    line.options[word] = args[++i];
  }
  return line;
}

}  // namespace chipdex
