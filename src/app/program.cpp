/*
 * Makes the shared objects; the help file lies in the data directory.
 */
#include "app/program.h"

namespace chipdex {

Program::Program(const QString& dataDir, Settings settings)
    : store(dataDir, std::move(settings)), help(dataDir + QLatin1String(kHelpFileName)),
      keyboardRules(help),
      windowGroup(forms) {}

}  // namespace chipdex
