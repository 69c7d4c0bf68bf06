#pragma once
// The demo's sample update package, so that a user can try "Обновление" at
// once: catalogue texts of data/catalogue/ with the lines of
// data/update/catalogue/ merged in, and data/update/readme.txt as its readme.

#include <QString>

namespace chipdex::demo {

// Writes the package. A line of data/update/catalogue/X.txt replaces the line
// of data/catalogue/X.txt with the same first field (after the "\"-separated
// split), or else is inserted before the first later line whose first field
// comes after it in catalogue order (line 0, a table's heading, stays first).
void writeSamplePackage(const QString& dataDirectory, const QString& packageFile, quint32 dataVersion);

}  // namespace chipdex::demo
