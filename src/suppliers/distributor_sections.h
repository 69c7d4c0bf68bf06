#pragma once
// The distributor's catalogue: its stock sections, in menu order, with the
// member each is read from and its column count, and the firm row of the
// distributor in the firm table.

#include "catalogue/catalogue_files.h"
#include "catalogue/string_grid.h"

#include <array>

namespace chipdex {

struct DistributorSection {
  const char* file;  // the member is this name + ".txt"
  int columns;
};

inline constexpr std::array<DistributorSection, 26> kDistributorSections = {{
    {"MICR", 4},    {"TRANZ", 4},   {"DIOD", 4},    {"BAR", 4},     {"SVETD", 4},   {"TIR", 4},
    {"OPT", 4},     {"KOND", 4},    {"KOMM", 4},    {"RELE", 4},    {"KVAR", 4},    {"LAMP", 4},
    {"USTAN", 4},   {"REZ_PER", 6}, {"REZ_POST", 2}, {"GOT", 4},    {"I_MICR1", 4}, {"I_MICR2", 4},
    {"I_TRANZ", 4}, {"I_DIOD", 4},  {"I_KING", 4},  {"I_KOND", 4},  {"I_KOMM", 4},  {"I_STR", 4},
    {"I_VID", 4},   {"I_RAZN", 4},
}};

// The firm row of the distributor whose catalogue the program shows.
inline constexpr int kDistributorFirmRow = 4;

// Loads section `index` (0 to 25, menu order) into the grid with the section's
// column count. A missing member fails with the container's message and leaves
// the grid as it was. Returns the line count.
int LoadDistributorSection(const CatalogueFiles& files, std::size_t index, StringGrid& grid);

}  // namespace chipdex
