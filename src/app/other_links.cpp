#include "app/window_links.h"

#include "app/program.h"

namespace chipdex {

void LinkOtherWindows(Program& /*program*/) {}

}  // namespace chipdex
