/*
 * Builds a category's list member names from the report number in its heading-table row; past the
 * table's end that number is empty, giving "print.txt".
 */
#include "catalogue/category_lists.h"

namespace chipdex {

namespace {
constexpr int kReportColumn = 2;  // the heading table's report number
}

std::string PrintListName(const CatalogueData& data, int category) {
  return "print" + data.headgrid.textAt(kReportColumn, category) + ".txt";
}

std::string LabelListName(const CatalogueData& data, int category) {
  return "nrint" + data.headgrid.textAt(kReportColumn, category) + ".txt";
}

}  // namespace chipdex
