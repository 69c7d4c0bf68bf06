// Synthetic catalogues: deterministic, consistent, and shaped like the demo.
#include "core/text_encoding.h"
#include "suppliers/distributor_sections.h"
#include "demo/element_index.h"
#include "demo/source_text.h"
#include "demo/synthetic_catalogue.h"

#include <gtest/gtest.h>

namespace chipdex::demo {
namespace {

TEST(SyntheticCatalogue, TheSameSizeGivesTheSameTexts) {
  // Generation is deterministic for a given size: the member count and every member's lines match
  // between two runs.
  const CatalogueSources first = syntheticCatalogueSources(500);
  const CatalogueSources second = syntheticCatalogueSources(500);
  ASSERT_EQ(first.texts.members().size(), second.texts.members().size());
  for (const auto& [name, member] : first.texts.members()) EXPECT_EQ(member.lines, second.texts.find(name)->lines) << name;
}

TEST(SyntheticCatalogue, HoldsEveryChipInSeventeenCategoriesWithFirmsAndAnalogues) {
  const CatalogueSources sources = syntheticCatalogueSources(1000);
  const ElementIndex index = deriveElementIndex(sources.texts);
  // The derived index holds exactly the requested number of chips.
  EXPECT_EQ(index.chips, 1000);
  // tabhead.txt holds one line per category, seventeen in all.
  EXPECT_EQ(sources.texts.find("tabhead.txt")->lines.size(), 17u);
  EXPECT_GT(index.chipsWithAnalogues, 100);
  EXPECT_GT(index.chipsWithFirms, 500);
  // References outnumber chips with firms, so some chips appear in more than one price list.
  EXPECT_GT(index.firmReferenceCount, index.chipsWithFirms);  // some chips are sold twice

  const std::vector<std::string> firms = sources.texts.find("firma.txt")->lines;
  ASSERT_GT(firms.size(), static_cast<std::size_t>(kDistributorFirmRow));
  // The row at kDistributorFirmRow names ВОРДИС in its fifth field.
  EXPECT_EQ(splitFields(firms[kDistributorFirmRow])[4], utf8ToCp1251("ВОРДИС"));
  for (const DistributorSection& section : kDistributorSections) {
    const TextMember* text = sources.texts.find(std::string(section.file) + ".txt");
    ASSERT_NE(text, nullptr) << section.file;
    // Each distributor section has its own file, and that file's second line has exactly
    // section.columns fields.
    EXPECT_EQ(splitFields(text->lines[1]).size(), static_cast<std::size_t>(section.columns)) << section.file;
  }
}

}  // namespace
}  // namespace chipdex::demo
