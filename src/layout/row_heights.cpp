/*
 * Word-wrapped text heights for fitting grid rows. FitRowHeights measures the empty-text height
 * once, then hands the grid a callback that measures a row's column 2 text only when the grid asks
 * for that row. WrappedTextHeight and the callback both go through heightIn, so they measure
 * alike.
 */
#include "layout/row_heights.h"

#include "core/text_encoding.h"

#include <QFontMetrics>

#include <algorithm>

namespace chipdex {

namespace {
constexpr int kFunctionsColumn = 2;
// The height of the measuring rectangle, made large so that only its width limits the text.
constexpr int kTallText = 1 << 20;

int heightIn(const QFontMetrics& metrics, int width, const QString& text) {
  const QString& measured = text.isEmpty() ? QStringLiteral("Wy") : text;
  // std::max keeps the rectangle at least one pixel wide when the column is narrower than its two
  // insets.
  return metrics.boundingRect(QRect(0, 0, std::max(width, 1), kTallText), Qt::TextWordWrap, measured)
      .height();
}

}  // namespace

int WrappedTextHeight(const QFont& font, int width, const QString& text) {
  return heightIn(QFontMetrics(font), width, text);
}

void FitRowHeights(StringGrid& grid, int rowCount, const QFont& font) {
  if (rowCount < 2 || grid.colCount() <= kFunctionsColumn) return;
  const int width = grid.colWidth(kFunctionsColumn) - 2 * kCellTextInset;
  const QFontMetrics metrics(font);
  const int emptyHeight = heightIn(metrics, width, QString()) + kRowHeightExtra;
  // Everything is captured by value, so the callback keeps its own copy of the metrics after this
  // call returns.
  grid.measureRowsLater(1, rowCount, [metrics, width, emptyHeight](const StringGrid& measured, int row) {
    const CellText text = measured.textAt(kFunctionsColumn, row);
    // Empty cells reuse the height measured once above. Other texts are converted from code page
    // 1251 before measuring.
    return text.empty() ? emptyHeight : heightIn(metrics, width, fromCp1251(text)) + kRowHeightExtra;
  });
}

}  // namespace chipdex
