// The window-independent shared UI utilities: hint placement, picture
// fitting, colour reduction, screen fitting and row heights.
#include "core/text_encoding.h"
#include "layout/hint_placement.h"
#include "layout/named_fonts.h"
#include "layout/picture_fit.h"
#include "layout/reduce_colors.h"
#include "layout/row_heights.h"
#include "layout/screen_fit.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

namespace chipdex {
namespace {

TEST(FitPicture, SmallPictureShowsCentredAtNaturalSizeInAnyMode) {
  for (FitMode mode : {FitMode::Shrink, FitMode::Natural}) {
    const PictureFitting fit = FitPictureGeometry(QSize(400, 300), QSize(50, 50), mode);
    EXPECT_EQ(fit.imageRect, QRect(0, 0, 390, 290));
    EXPECT_TRUE(fit.center);
    EXPECT_FALSE(fit.stretch);
  }
}

TEST(FitPicture, LargePictureShrinksKeepingProportionsCentred) {
  const PictureFitting fit = FitPictureGeometry(QSize(400, 300), QSize(1000, 500), FitMode::Shrink);
  EXPECT_EQ(fit.imageRect, QRect(0, 47, 390, 195));
  EXPECT_TRUE(fit.stretch);
  EXPECT_TRUE(fit.center);
}

TEST(FitPicture, LargePictureKeepsItsSizeInNaturalMode) {
  const PictureFitting fit = FitPictureGeometry(QSize(400, 300), QSize(1000, 500), FitMode::Natural);
  EXPECT_EQ(fit.imageRect, QRect(0, 0, 1000, 500));
  EXPECT_FALSE(fit.stretch);
  EXPECT_FALSE(fit.center);
}

TEST(FitPicture, PictureAsWideAsTheRoomIsNotSmall) {
  // Only a picture smaller than the box less 10 in both directions is centred.
  const PictureFitting fit = FitPictureGeometry(QSize(400, 300), QSize(390, 100), FitMode::Natural);
  EXPECT_EQ(fit.imageRect, QRect(0, 0, 390, 100));
  EXPECT_FALSE(fit.center);
}

TEST(ScrollToMiddle, ClickedPointComesToTheMiddle) {
  // A 2000 x 1000 picture shown in a 400 x 200 view, clicked at its centre.
  EXPECT_EQ(ScrollToMiddle(QPoint(200, 100), QSize(400, 200), QSize(2000, 1000), QSize(800, 600)),
            QPoint(1000 - 400, 500 - 300));
  // Near a corner the position is negative: the scroll bar clamps it to 0.
  EXPECT_EQ(ScrollToMiddle(QPoint(0, 0), QSize(400, 200), QSize(2000, 1000), QSize(800, 600)),
            QPoint(-400, -300));
  EXPECT_EQ(ScrollToMiddle(QPoint(5, 5), QSize(0, 0), QSize(2000, 1000), QSize(800, 600)), QPoint(0, 0));
}

TEST(HintPosition, BelowTheCellAboveItNearTheBottomAndInsideTheScreen) {
  const QRect screen(0, 0, 1024, 740);
  const QSize hint(200, 100);
  struct Case {
    QRect cell;
    QPoint expected;
  };
  const Case cases[] = {
      // Room below: at the cell's left edge, 5 pixels below its bottom.
      {QRect(40, 100, 80, 30), QPoint(40, 135)},
      // The hint just fits above the screen's bottom.
      {QRect(40, 605, 80, 30), QPoint(40, 640)},
      // One pixel more would reach past it: the hint opens above the cell.
      {QRect(40, 606, 80, 30), QPoint(40, 501)},
      // Near the right edge the hint moves left to stay on the screen.
      {QRect(900, 100, 80, 30), QPoint(824, 135)},
  };
  for (const Case& c : cases) EXPECT_EQ(HintPosition(c.cell, hint, screen), c.expected) << c.cell.y();
  // A screen that does not start at the origin (a second monitor).
  EXPECT_EQ(HintPosition(QRect(1030, 700, 80, 30), hint, QRect(1024, 0, 1024, 768)), QPoint(1030, 595));
}

TEST(ScreenFit, ScalesFromTheDesignScreen) {
  struct Case {
    int width, height, ppi;
    int scaled100;  // a length of 100 after scaling
    int font13;     // a 13-pixel font after the whole fit
  };
  const Case cases[] = {
      {640, 480, 96, 100, 13},     // the design screen: nothing changes
      {800, 600, 96, 125, 16},     // 600/480
      {1024, 768, 96, 160, 21},    // fonts grow with the layout up to 1024 wide
      {1280, 1024, 96, 213, 13},   // wider: the fonts come back to their size
      {1920, 1080, 96, 225, 13},
      {1024, 768, 120, 128, 17},   // a denser screen scales less
  };
  for (const Case& c : cases) {
    const ScreenFit fit = ScreenFitFor(c.width, c.height, c.ppi);
    EXPECT_EQ(fit.scale(100), c.scaled100) << c.width << "x" << c.height;
    EXPECT_EQ(fit.fontSize(13), c.font13) << c.width << "x" << c.height;
  }
  EXPECT_TRUE(ScreenFitFor(640, 480, 96).changesNothing());
}

TEST(ScreenFit, AFrameComesInsideTheAvailableArea) {
  const QRect area(0, 0, 1280, 994);  // a 1280 x 1024 screen less a 30-pixel panel
  struct Case {
    QRect frame;
    QRect expected;
  };
  const Case cases[] = {
      {QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},  // inside: kept
      {QRect(0, 0, 1381, 1064), QRect(0, 0, 1280, 994)},     // a main window scaled past the screen
      {QRect(900, 700, 800, 600), QRect(480, 394, 800, 600)},  // reaching out: moved in
      {QRect(-50, -20, 300, 200), QRect(0, 0, 300, 200)},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameInsideArea(c.frame, area), c.expected) << c.frame.x();
  // A second screen to the right of the first.
  EXPECT_EQ(FrameInsideArea(QRect(1200, 0, 400, 300), QRect(1280, 0, 1920, 1080)), QRect(1280, 0, 400, 300));
}

TEST(ScreenFit, MulDivRoundsToNearest) {
  EXPECT_EQ(MulDiv(13, 1024, 480), 28);  // 27.73
  EXPECT_EQ(MulDiv(28, 480, 1024), 13);  // 13.125
  EXPECT_EQ(MulDiv(5, 1, 2), 3);         // halves away from zero
  EXPECT_EQ(MulDiv(-5, 1, 2), -3);
  EXPECT_EQ(MulDiv(7, 3, 0), 7);
}

QImage colourfulPicture() {
  QImage picture(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) picture.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
  return picture;
}

TEST(ReduceColors, LeavesAtMostSixteenStandardColours) {
  QImage picture = colourfulPicture();
  picture.setPixel(0, 0, qRgb(250, 250, 250));  // nearly white
  picture.setPixel(1, 0, qRgb(10, 0, 120));     // nearly navy
  ReduceColors(picture);
  QSet<QRgb> used;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) used.insert(picture.pixel(x, y));
  EXPECT_LE(used.size(), 16);
  for (QRgb colour : used) EXPECT_TRUE(StandardColors16().contains(colour));
  EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 0, 128));
  EXPECT_EQ(picture.size(), QSize(64, 64));
}

TEST(ReduceColors, TwoColourPictureKeepsOneBitPerPixel) {
  QImage picture(20, 10, QImage::Format_Mono);
  picture.fill(0);
  picture.setPixel(3, 4, 1);
  const QRgb set = picture.pixel(3, 4);
  ReduceColors(picture);
  EXPECT_EQ(picture.depth(), 1);
  EXPECT_EQ(picture.pixel(3, 4), set);
  QImage empty;
  ReduceColors(empty);
  EXPECT_TRUE(empty.isNull());
}

class RowHeights : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) app_ = new QGuiApplication(argc, argv);
  }
  static inline QGuiApplication* app_ = nullptr;

  QFont font_ = SystemFont(16);
};

TEST_F(RowHeights, FitsEachRowToItsWrappedFunctionsText) {
  StringGrid grid(4, 4);
  grid.setColWidth(2, 120);
  grid.setRowHeight(0, 140);
  grid.setCell(2, 1, utf8ToCp1251("Декодер"));
  grid.setCell(2, 2, utf8ToCp1251("Декодер сигналов цветности PAL, SECAM и NTSC с линией задержки"));
  grid.setCell(2, 3, "");
  FitRowHeights(grid, 4, font_);

  const int wy = WrappedTextHeight(font_, 116, QString()) + 7;
  EXPECT_EQ(grid.rowHeight(0), 140);
  EXPECT_EQ(grid.rowHeight(1), wy);  // one line, as high as "Wy"
  EXPECT_GT(grid.rowHeight(2), 2 * (wy - 7) + 7);
  EXPECT_EQ(grid.rowHeight(3), wy);
}

TEST_F(RowHeights, FewerThanTwoRowsChangeNothing) {
  StringGrid grid(3, 3);
  grid.setCell(2, 1, "long long long long long long long long long long text");
  FitRowHeights(grid, 1, font_);
  EXPECT_EQ(grid.rowHeight(1), StringGrid::kDefaultRowHeight);
  FitRowHeights(grid, 2, font_);  // only row 1
  EXPECT_NE(grid.rowHeight(1), StringGrid::kDefaultRowHeight);
  EXPECT_EQ(grid.rowHeight(2), StringGrid::kDefaultRowHeight);
  StringGrid narrow(2, 3);
  FitRowHeights(narrow, 3, font_);  // no functions column
  EXPECT_EQ(narrow.rowHeight(1), StringGrid::kDefaultRowHeight);
}

}  // namespace
}  // namespace chipdex
