#include "app/window_links.h"

#include "app/program.h"

namespace chipdex {

void LinkElementWindows(Program& /*program*/) {}

}  // namespace chipdex
