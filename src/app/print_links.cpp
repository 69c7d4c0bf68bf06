#include "app/window_links.h"

#include "app/program.h"

namespace chipdex {

void LinkPrintWindows(Program& /*program*/) {}

}  // namespace chipdex
