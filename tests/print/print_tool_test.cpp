// chipdex-print on a small catalogue: pictures and PDF, the page count, and
// its failures on standard error with status 1.

#include "print_tool.h"
#include "support/catalogue_fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <sstream>

namespace chipdex::test {
namespace {

class PrintToolTest : public ::testing::Test {
 protected:
  // Both streams are cleared first, so each check sees only this run's output. The fixture's data
  // file is passed unless --data names another.
  int run(std::vector<std::string> args) {
    out_.str({});
    err_.str({});
    return RunPrint(args, data_.dataFile(), out_, err_);
  }
  // Output paths point into the temporary directory.
  std::string outFile(const char* name) const { return out_dir_.file(QString::fromLatin1(name)).toStdString(); }

  CatalogueFixture data_;
  TempDir out_dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// Standard output carries the page count, "1\n" here. A portrait picture is 768 x 1026 and
// landscape swaps the sides. A PDF is recognised by its "%PDF" start.
TEST_F(PrintToolTest, OneChipAsPicturesAndAGroupAsPdf) {
  ASSERT_EQ(run({"--out", outFile("chip.bmp"), "1", "TDA8362"}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "1\n");
  EXPECT_EQ(QImage(QString::fromStdString(outFile("chip.bmp"))).size(), QSize(768, 1026));

  ASSERT_EQ(run({"--group", "--landscape", "--out", outFile("group.pdf"), "1", "LA7910", "TDA8366", "KA2101"}), 0)
      << err_.str();
  EXPECT_EQ(out_.str(), "1\n");
  QFile pdf(QString::fromStdString(outFile("group.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

  ASSERT_EQ(run({"--landscape", "--out", outFile("wide.bmp"), "1", "KA2101"}), 0) << err_.str();
  EXPECT_EQ(QImage(QString::fromStdString(outFile("wide.bmp"))).size(), QSize(1026, 768));
}

TEST_F(PrintToolTest, FailuresGoToStandardErrorWithStatusOne) {
  // Only the start of each message is compared, since the "Cannot create file" message goes on
  // after "(" with text not set here.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"--out", outFile("x.bmp"), "1", "NOSUCH"}, "Элемента NOSUCH нет в таблице категории\n"},
      {{"--out", outFile("x.bmp"), "1"}, "chipdex-print: a category and at least one chip are required\n"},
      {{"1", "TDA8362"}, "chipdex-print: --out is required\n"},
      {{"--out", outFile("x.png"), "1", "TDA8362"}, "chipdex-print: the output file must end in .bmp or .pdf\n"},
      {{"--out", outFile("none/x.bmp"), "1", "TDA8362"}, "Cannot create file " + outFile("none/x.bmp") + " ("},
      {{"--data", outFile("missing.dat"), "--out", outFile("x.bmp"), "1", "TDA8362"},
       "Cannot open file " + outFile("missing.dat") + "\n"},
  };
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(run(args), 1) << message;
    EXPECT_EQ(err_.str().substr(0, message.size()), message);
    EXPECT_EQ(out_.str(), "");
  }
  // None of the failing runs may leave a file behind in the output directory.
  EXPECT_EQ(QDir(out_dir_.path()).entryList(QDir::Files), QStringList());
}

}  // namespace
}  // namespace chipdex::test
