#pragma once
// The program's icon "ci.ico": a chip under a magnifying glass.

#include <QByteArray>

namespace chipdex::demo {

QByteArray renderProgramIcon();

}  // namespace chipdex::demo
