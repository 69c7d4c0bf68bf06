// Pages in files: picture names (cut at the file name's extension only), BMP
// pictures beside each other in the chosen folder, one PDF of all pages.

#include "core/error.h"
#include "print/page_files.h"
#include "print_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace chipdex::test {
namespace {

TEST(PagePictureNames, CutAtTheExtensionOfTheFileNameOnly) {
  const std::vector<std::tuple<const char*, int, int, const char*>> cases{
      {"/tmp/out.bmp", 0, 1, "/tmp/out.bmp"},
      {"/tmp/x.y/out.bmp", 0, 4, "/tmp/x.y/out.bmp"},
      {"/tmp/x.y/out.bmp", 1, 4, "/tmp/x.y/out1.bmp"},
      {"/tmp/x.y/out.bmp", 3, 4, "/tmp/x.y/out3.bmp"},
      {"/tmp/x.y/my.page.bmp", 2, 4, "/tmp/x.y/my.page2.bmp"},
      {"/tmp/x.y/out", 1, 2, "/tmp/x.y/out1.bmp"},
      {"/tmp/x.y/.hidden", 1, 2, "/tmp/x.y/.hidden1.bmp"},
  };
  for (const auto& [chosen, index, count, expected] : cases)
    EXPECT_EQ(PagePictureName(QString::fromUtf8(chosen), index, count), QString::fromUtf8(expected)) << chosen;
}

// Jobs of pictures, each picture 200 (half.bmp) or 1000 (tall.bmp) pixels high.
class PageFilesTest : public ::testing::Test {
 protected:
  PageFilesTest() : data_(members()) {}

  // Solid pictures, and "noise.bmp", whose random pixels stay large in a PDF:
  // it reaches the file in one write larger than Qt's file buffer.
  static std::vector<Member> members() {
    std::vector<Member> result =
        pictureMembers({{QStringLiteral("half.bmp"), {100, 200}}, {QStringLiteral("tall.bmp"), {100, 1000}}});
    QImage noise(300, 300, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < noise.height(); ++y)
      for (int x = 0; x < noise.width(); ++x) {
        state = state * 1664525u + 1013904223u;
        noise.setPixel(x, y, state >> 8);
      }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "BMP");
    result.push_back({QStringLiteral("noise.bmp"), bytes.toStdString()});
    return result;
  }

  std::unique_ptr<TPPages> job(QPainter& canvas, PrintResolution resolution, int pictures,
                               const char* name = "half.bmp") {
    auto pages = std::make_unique<TPPages>(data_.container(), canvas, resolution);
    for (int i = 0; i < pictures; ++i) {
      auto& picture = pages->Create<TPrBitmap>();
      picture.PictureName = data_.dir().file(QString::fromLatin1(name));
      EXPECT_TRUE(pages->AddObject(picture));
    }
    return pages;
  }

  CatalogueFixture data_;
  TempDir out_;
};

TEST_F(PageFilesTest, PagesAreSavedAsPicturesBesideEachOther) {
  PageCanvas canvas({200, 300}, 96);
  const std::unique_ptr<TPPages> pages = job(canvas.painter, {96, 96}, 2);
  canvas.painter.end();
  ASSERT_EQ(pages->PageCount(), 2);
  ASSERT_TRUE(QDir(out_.path()).mkdir(QStringLiteral("x.y")));
  const QString chosen = out_.file(QStringLiteral("x.y/out.bmp"));
  const QStringList written = SavePagePictures(*pages, canvas.image, chosen);
  EXPECT_EQ(written, (QStringList{chosen, out_.file(QStringLiteral("x.y/out1.bmp"))}));
  for (int i = 0; i < 2; ++i) {
    QImage saved(written[i], "BMP");
    ASSERT_EQ(saved.size(), QSize(200, 300)) << i;
    QImage expected = BlankPagePicture({200, 300});
    DrawPagePicture(*pages, i, expected);
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), expected) << i;
    EXPECT_EQ(QColor(saved.pixel(50, 10)), QColor(Qt::blue)) << i;
  }
  EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files), QStringList());

  EXPECT_THROW(SavePagePictures(*pages, canvas.image, out_.file(QStringLiteral("missing/out.bmp"))), EStreamError);
}

int pdfPageCount(const QByteArray& pdf) {
  return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") +
                          pdf.count("/Type /Page>"));
}

TEST_F(PageFilesTest, AllPagesGoIntoOnePdfLaidOutAtItsResolution) {
  const QString file = out_.file(QStringLiteral("out.pdf"));
  PdfPageSetup setup = DefaultPdfPage(false);
  PrintRect page;
  const int count = SavePdf(file, QStringLiteral("Title"), setup, [&](QPainter& canvas, PrintResolution resolution) {
    EXPECT_EQ(resolution, (PrintResolution{600, 600}));
    auto pages = job(canvas, resolution, 3, "tall.bmp");
    page = pages->PageRect;
    return pages;
  });
  // 8.0 x 10.69 inches at 600 dpi; a 1000-pixel picture is 6250 device
  // pixels high, so each of the three takes a page.
  EXPECT_EQ(page.width(), 4800);
  EXPECT_NEAR(page.height(), 6414, 5);  // the PDF page is held in whole points
  EXPECT_EQ(count, 3);
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray pdf = saved.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(pdfPageCount(pdf), 3);

  EXPECT_EQ(SavePdf(out_.file(QStringLiteral("none.pdf")), {}, setup,
                    [](QPainter&, PrintResolution) { return std::unique_ptr<TPPages>(); }),
            0);
  EXPECT_FALSE(QFile::exists(out_.file(QStringLiteral("none.pdf"))));
  EXPECT_THROW(SavePdf(out_.file(QStringLiteral("missing/out.pdf")), {}, setup,
                       [&](QPainter& canvas, PrintResolution resolution) { return job(canvas, resolution, 1); }),
               EStreamError);
}

// While it lives, no file of this process can grow past the limit: a write
// beyond it fails as on a full disk (EFBIG instead of ENOSPC).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit saved_{};
  void (*signal_)(int) = nullptr;
};

// A disk that fills up while a file is written, at its first byte, in the
// middle, or only at the final flush of what was buffered: the save fails
// naming the file, and nothing is left under any chosen name.
TEST_F(PageFilesTest, AFullDiskLeavesNoFileAndNamesTheOneThatFailed) {
  PageCanvas canvas({200, 300}, 96);
  const std::unique_ptr<TPPages> pages = job(canvas.painter, {96, 96}, 2);
  canvas.painter.end();
  ASSERT_EQ(pages->PageCount(), 2);
  const QString chosen = out_.file(QStringLiteral("out.bmp"));
  const QString pdf = out_.file(QStringLiteral("out.pdf"));
  const qint64 pageBytes = 54 + 200 * 300 * 3;  // a 24-bit BMP of the page
  for (const qint64 limit : {qint64(0), qint64(1000), pageBytes - 10}) {
    const FileSizeLimit full(static_cast<rlim_t>(limit));
    try {
      SavePagePictures(*pages, canvas.image, chosen);
      ADD_FAILURE() << "saved with " << limit << " bytes";
    } catch (const EStreamError& error) {
      EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Cannot create file ") + chosen))
          << error.what();
    }
    EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << limit;
  }

  const auto savePdf = [&] {
    return SavePdf(pdf, QStringLiteral("Title"), DefaultPdfPage(false),
                   [&](QPainter& pdfCanvas, PrintResolution resolution) { return job(pdfCanvas, resolution, 2, "noise.bmp"); });
  };
  ASSERT_GE(savePdf(), 1);
  const qint64 pdfBytes = QFileInfo(pdf).size();
  ASSERT_TRUE(QFile::remove(pdf));
  for (const qint64 limit : {qint64(0), pdfBytes / 2, pdfBytes - 10}) {
    const FileSizeLimit full(static_cast<rlim_t>(limit));
    try {
      savePdf();
      ADD_FAILURE() << "saved with " << limit << " bytes";
    } catch (const EStreamError& error) {
      EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Cannot create file ") + pdf))
          << error.what();
    }
    EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << limit;
  }
}

}  // namespace
}  // namespace chipdex::test
