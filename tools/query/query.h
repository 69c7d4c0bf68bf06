#pragma once
// chipdex-query: answers questions from a catalogue, for scripting and for
// checking catalogues. Arguments and output are UTF-8; output is tab-separated.

#include <QString>

#include <ostream>
#include <string>
#include <vector>

namespace chipdex {

// Runs one command. defaultData is the container used without --data. Returns
// the exit status: 0, or 1 after a failure (its message on err).
int RunQuery(const std::vector<std::string>& args, const QString& defaultData, std::ostream& out,
             std::ostream& err);

}  // namespace chipdex
