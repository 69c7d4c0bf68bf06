/*
 * Checks that LoadCatalogueLists fills every list from the fixture's files and clears TableLoaded,
 * and that LoadHeadingTable then supplies the category titles. It also checks that a missing file
 * stops the loading while keeping the lists read before it. Expected Cyrillic texts are converted
 * with utf8ToCp1251.
 */
#include "catalogue/catalogue_data.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "support/catalogue_fixture.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

TEST(CatalogueDataTest, StartUpLoadsEveryList) {
  test::CatalogueFixture catalogue;
  CatalogueData data;
  // TableLoaded starts true so the check below shows that the load resets it.
  data.TableLoaded = true;
  LoadCatalogueLists(catalogue.files(), data);
  EXPECT_EQ(data.Analogues.size(), 5u);
  EXPECT_EQ(data.St1.colCount(), 2);
  EXPECT_EQ(data.St1.rowCount(), 4);
  EXPECT_EQ(data.stHint.colCount(), 3);
  EXPECT_EQ(HeadingHint(data.HintIndex, data.stHint, "14"), utf8ToCp1251("Ток потребления"));
  EXPECT_EQ(data.StElem.colCount(), 6);
  EXPECT_EQ(data.StElem.textAt(0, 4), "TDA8362");
  EXPECT_EQ(data.SGfirma.colCount(), 9);
  EXPECT_EQ(data.SGfirma.textAt(4, 2), utf8ToCp1251("СИВЕРА"));
  EXPECT_FALSE(data.TableLoaded);

  LoadHeadingTable(catalogue.files(), data);
  EXPECT_EQ(data.headgrid.colCount(), 6);
  EXPECT_EQ(CategoryTitle(data, 2), utf8ToCp1251("в системах питания"));
  // A category past the heading table yields an empty title rather than an error.
  EXPECT_EQ(CategoryTitle(data, 17), "");
}

TEST(CatalogueDataTest, TheFirstMissingFileEndsTheLoadsAndKeepsWhatWasLoaded) {
  std::vector<test::Member> members = test::smallCatalogue();
  test::removeMember(members, QStringLiteral("hint.txt"));
  test::CatalogueFixture catalogue(members);
  CatalogueData data;
  try {
    LoadCatalogueLists(catalogue.files(), data);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "Файл hint.txt не существует");
  }
  EXPECT_EQ(data.Analogues.size(), 5u);
  EXPECT_EQ(data.St1.rowCount(), 4);
  // With hint.txt gone, stHint and every list after it stay empty. Analogues and St1, loaded
  // earlier, keep their rows.
  EXPECT_EQ(data.stHint.rowCount(), 0);
  EXPECT_EQ(data.StElem.rowCount(), 0);
  EXPECT_EQ(data.SGfirma.rowCount(), 0);
}

}  // namespace
}  // namespace chipdex
