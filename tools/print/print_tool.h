#pragma once
// chipdex-print: the printout of chips of one category, composed exactly as
// the print window composes it with no printer installed (the default page),
// saved as the print window saves it: BMP pictures, one a page, or one PDF
// document. Catalogue editors proof pages with it.

#include <QString>

#include <ostream>
#include <string>
#include <vector>

namespace chipdex {

// Runs the tool on its arguments (UTF-8). defaultData is the container used
// without --data. Prints the page count; returns 0, or 1 after a failure (its
// message on err).
int RunPrint(const std::vector<std::string>& args, const QString& defaultData, std::ostream& out, std::ostream& err);

}  // namespace chipdex
