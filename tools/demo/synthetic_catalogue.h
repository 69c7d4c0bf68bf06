#pragma once
// Synthetic catalogues for benchmarks: any number of chips in the shapes of
// the demo catalogue (17 categories with their tables, print and label lists,
// heading pictures, analogue groups, firms with price lists and references,
// pictures descriptors, notes, dictionary, hints, distributor sections).
// The same number of chips always gives the same catalogue. Pictures are
// shared between chips, so the size of the catalogue grows with its texts.

#include "demo/catalogue_assembly.h"

namespace chipdex::demo {

// Price lines are referenced by 16-bit line numbers, so a firm lists at most
// 65535 chips; eight firms share the chips.
inline constexpr long kMaxSyntheticChips = 400000;

CatalogueSources syntheticCatalogueSources(int chips);

}  // namespace chipdex::demo
