#include "shell/grid_view.h"

#include "core/text_encoding.h"
#include "layout/row_heights.h"
#include "shell/hint_window.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace chipdex {

namespace {
int cellTextFlags(CellLines lines) {
  return Qt::AlignLeft | Qt::AlignTop | (lines == CellLines::Wrapped ? Qt::TextWordWrap : Qt::TextSingleLine);
}

QRect cellTextRect(const QRect& cell) {
  return cell.adjusted(kCellTextInset, kCellTextInset, -kCellTextInset, -kCellTextInset);
}
}  // namespace

StringGridView::StringGridView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(true);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(palette);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
}

StringGridView::~StringGridView() = default;

void StringGridView::setGrid(StringGrid* grid) {
  grid_ = grid;
  gridChanged();
}

void StringGridView::setFixed(int fixedCols, int fixedRows) {
  fixedCols_ = fixedCols;
  fixedRows_ = fixedRows;
  gridChanged();
}

void StringGridView::setListStyle() {
  list_ = true;
  lineHeight_ = fontMetrics().height() + 2 * kCellTextInset;
  leftCol_ = 0;
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFixed(0, 0);
}

void StringGridView::fitListColumn() {
  if (!list_ || !grid_ || colCount() == 0) return;
  grid_->setColWidth(0, std::max(1, viewport()->width() - 1));
  leftCol_ = 0;
}

void StringGridView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange && list_) {
    lineHeight_ = fontMetrics().height() + 2 * kCellTextInset;
    gridChanged();
  }
}

int StringGridView::rowCount() const { return grid_ ? grid_->rowCount() : 0; }
int StringGridView::colCount() const { return grid_ ? grid_->colCount() : 0; }
int StringGridView::rowHeight(int row) const { return list_ ? lineHeight_ : grid_->rowHeight(row); }
int StringGridView::colWidth(int col) const { return grid_->colWidth(col); }

// Rows and columns are measured alike: a line is a row or a column, its
// length a height or a width.
StringGridView::Lines StringGridView::rows() const {
  return {rowCount(), fixedRows_, grid_ ? grid_->topRow() : 0, viewport()->height(),
          [this](int row) { return rowHeight(row); }};
}

StringGridView::Lines StringGridView::cols() const {
  return {colCount(), fixedCols_, leftCol_, viewport()->width(), [this](int col) { return colWidth(col); }};
}

int StringGridView::Lines::fixedLength() const {
  int total = 0;
  for (int i = 0; i < std::min(fixed, count); ++i) total += length(i);
  return total;
}

int StringGridView::Lines::maxFirst() const {
  const int room = viewLength - fixedLength();
  int i = count - 1;
  int used = 0;
  while (i >= fixed && used + length(i) <= room) used += length(i--);
  return std::max(fixed, std::min(i + 1, count - 1));
}

int StringGridView::Lines::wholeFromFirst() const {
  const int room = viewLength - fixedLength();
  int shown = 0;
  for (int i = first, used = 0; i < count; ++i, ++shown) {
    used += length(i);
    if (used > room) break;
  }
  return shown;
}

int StringGridView::fixedHeight() const { return rows().fixedLength(); }
int StringGridView::fixedWidth() const { return cols().fixedLength(); }
int StringGridView::maxTopRow() const { return rows().maxFirst(); }
int StringGridView::maxLeftCol() const { return cols().maxFirst(); }
int StringGridView::visibleRowCount() const { return grid_ ? rows().wholeFromFirst() : 0; }
int StringGridView::visibleColCount() const { return cols().wholeFromFirst(); }

int StringGridView::colX(int col) const {
  if (col < 0 || col >= colCount()) return -1;
  int x = 0;
  if (col < fixedCols_) {
    for (int c = 0; c < col; ++c) x += colWidth(c);
    return x;
  }
  if (col < leftCol_) return -1;
  x = fixedWidth();
  for (int c = leftCol_; c < col && x < viewport()->width(); ++c) x += colWidth(c);
  return x < viewport()->width() ? x : -1;
}

int StringGridView::rowY(int row) const {
  if (row < 0 || row >= rowCount()) return -1;
  int y = 0;
  if (row < fixedRows_) {
    for (int r = 0; r < row; ++r) y += rowHeight(r);
    return y;
  }
  if (row < grid_->topRow()) return -1;
  y = fixedHeight();
  for (int r = grid_->topRow(); r < row && y < viewport()->height(); ++r) y += rowHeight(r);
  return y < viewport()->height() ? y : -1;
}

QRect StringGridView::cellRect(int col, int row) const {
  const int x = colX(col);
  const int y = rowY(row);
  if (x < 0 || y < 0) return {};
  return {x, y, colWidth(col), rowHeight(row)};
}

bool StringGridView::cellAt(QPoint pos, int& col, int& row) const {
  col = row = -1;
  if (!grid_ || pos.x() < 0 || pos.y() < 0) return false;
  int x = 0;
  for (int c = 0; c < colCount() && x <= pos.x(); ++c) {
    if (c == fixedCols_) c = std::max(c, leftCol_);
    if (c >= colCount()) break;
    if (pos.x() < x + colWidth(c)) {
      col = c;
      break;
    }
    x += colWidth(c);
  }
  int y = 0;
  for (int r = 0; r < rowCount() && y <= pos.y(); ++r) {
    if (r == fixedRows_) r = std::max(r, grid_->topRow());
    if (r >= rowCount()) break;
    if (pos.y() < y + rowHeight(r)) {
      row = r;
      break;
    }
    y += rowHeight(r);
  }
  if (col < 0 || row < 0) col = row = -1;
  return col >= 0;
}

void StringGridView::updateScrollBars() {
  if (!grid_) return;
  syncingScrollBars_ = true;
  verticalScrollBar()->setRange(fixedRows_, maxTopRow());
  verticalScrollBar()->setPageStep(std::max(1, visibleRowCount()));
  verticalScrollBar()->setValue(grid_->topRow());
  horizontalScrollBar()->setRange(fixedCols_, maxLeftCol());
  horizontalScrollBar()->setPageStep(std::max(1, visibleColCount()));
  horizontalScrollBar()->setValue(leftCol_);
  syncingScrollBars_ = false;
}

void StringGridView::gridChanged() {
  hideHint();
  fitListColumn();
  if (grid_) {
    grid_->setTopRow(std::clamp(grid_->topRow(), fixedRows_, maxTopRow()));
    leftCol_ = std::clamp(leftCol_, fixedCols_, maxLeftCol());
  }
  updateScrollBars();
  viewport()->update();
}

void StringGridView::setLeftCol(int col) {
  if (!grid_) return;
  const int left = std::clamp(col, fixedCols_, maxLeftCol());
  if (left == leftCol_) return;
  leftCol_ = left;
  hideHint();
  updateScrollBars();
  viewport()->update();
}

void StringGridView::setTopRow(int row) {
  if (!grid_) return;
  const int top = std::clamp(row, fixedRows_, maxTopRow());
  if (top == grid_->topRow()) return;
  grid_->setTopRow(top);
  hideHint();
  updateScrollBars();
  viewport()->update();
}

void StringGridView::scrollContentsBy(int, int) {
  if (syncingScrollBars_ || !grid_) return;
  grid_->setTopRow(verticalScrollBar()->value());
  leftCol_ = horizontalScrollBar()->value();
  hideHint();
  viewport()->update();
}

void StringGridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  gridChanged();
}

void StringGridView::scrollToShow(int col, int row) {
  // The first scrolling line that still shows `last` wholly, within `room`.
  const auto firstShowing = [](int first, int last, int room, auto length) {
    if (last < first) return last;
    int used = 0;
    for (int i = last; i >= first; --i) {
      used += length(i);
      if (used > room) return std::min(i + 1, last);
    }
    return first;
  };
  if (row >= fixedRows_) {
    const int top = grid_->topRow();
    const int newTop = row < top ? row
                                 : firstShowing(top, row, viewport()->height() - fixedHeight(),
                                                [this](int r) { return rowHeight(r); });
    setTopRow(newTop);
  }
  if (col >= fixedCols_) {
    const int newLeft = col < leftCol_ ? col
                                       : firstShowing(leftCol_, col, viewport()->width() - fixedWidth(),
                                                      [this](int c) { return colWidth(c); });
    setLeftCol(newLeft);
  }
}

void StringGridView::showCurrentCell() {
  if (grid_) scrollToShow(grid_->col(), grid_->row());
}

bool StringGridView::FocusCell(int col, int row) {
  if (!grid_ || col < 0 || row < 0 || col >= colCount() || row >= rowCount()) return false;
  if (OnSelectCell && !OnSelectCell(col, row)) return false;
  const int oldRow = grid_->row();
  grid_->setCol(col);
  grid_->setRow(row);
  scrollToShow(col, row);
  updateRow(oldRow);
  updateRow(row);
  if (OnClick) OnClick();
  return true;
}

void StringGridView::updateRow(int row) {
  const int y = rowY(row);
  if (y >= 0) viewport()->update(0, y, viewport()->width(), rowHeight(row));
}

void StringGridView::updateCell(int col, int row) {
  const QRect rect = cellRect(col, row);
  if (!rect.isEmpty()) viewport()->update(rect);
}

void StringGridView::moveBy(int dCol, int dRow) {
  if (!grid_ || rowCount() <= fixedRows_ || colCount() <= fixedCols_) return;
  const int fromCol = grid_->col();
  const int fromRow = grid_->row();
  int col = std::clamp(fromCol + dCol, fixedCols_, colCount() - 1);
  int row = std::clamp(fromRow + dRow, fixedRows_, rowCount() - 1);
  // A cell the owner refuses is passed over, back toward the current cell: End
  // goes to the last cell that can be selected.
  while (col != fromCol || row != fromRow) {
    if (FocusCell(col, row)) return;
    if (col != fromCol) col += col > fromCol ? -1 : 1;
    else row += row > fromRow ? -1 : 1;
  }
}

void StringGridView::paintEvent(QPaintEvent* event) {
  if (!grid_) return;
  QPainter painter(viewport());
  const QRect dirty = event->rect();
  const int width = viewport()->width();
  const int height = viewport()->height();
  const bool focused = hasFocus();
  const auto paintRow = [&](int row, int y) {
    const QRect rowRect(0, y, width, rowHeight(row));
    if (!rowRect.intersects(dirty)) return;
    const auto paintCell = [&](int col, int x) {
      const QRect rect(x, y, colWidth(col), rowHeight(row));
      if (!rect.intersects(dirty) || rect.isEmpty()) return;
      painter.save();
      painter.setClipRect(rect);
      if (OnDrawCell) OnDrawCell(painter, col, row, rect);
      else DrawCellDefault(painter, col, row, rect);
      if (focused && col == grid_->col() && row == grid_->row()) drawFocusFrame(painter, rect);
      painter.restore();
    };
    int x = 0;
    for (int col = 0; col < std::min(fixedCols_, colCount()); ++col) {
      paintCell(col, x);
      x += colWidth(col);
    }
    // A list shows column 0 alone.
    const int columns = list_ ? std::min(1, colCount()) : colCount();
    for (int col = leftCol_; col < columns && x < width; ++col) {
      paintCell(col, x);
      x += colWidth(col);
    }
  };
  int y = 0;
  for (int row = 0; row < std::min(fixedRows_, rowCount()); ++row) {
    paintRow(row, y);
    y += rowHeight(row);
  }
  for (int row = grid_->topRow(); row < rowCount() && y < height; ++row) {
    paintRow(row, y);
    y += rowHeight(row);
  }
}

void StringGridView::DrawCellDefault(QPainter& painter, int col, int row, const QRect& rect) const {
  const bool current = col == grid_->col() && row == grid_->row();
  const bool fixed = col < fixedCols_ || row < fixedRows_;
  const QPalette& colours = palette();
  const QPalette::ColorRole background = fixed ? QPalette::Button : current ? QPalette::Highlight : QPalette::Base;
  const QPalette::ColorRole text = fixed ? QPalette::ButtonText : current ? QPalette::HighlightedText : QPalette::Text;
  painter.fillRect(rect, colours.color(QPalette::Active, background));
  painter.setPen(colours.color(QPalette::Active, text));
  painter.setFont(font());
  DrawCellText(painter, rect, fromCp1251(grid_->cell(col, row)), CellLines::Single);
  if (gridLineWidth_ > 0) {
    const QColor line = colours.color(QPalette::Active, QPalette::Mid);
    painter.fillRect(rect.right() - gridLineWidth_ + 1, rect.top(), gridLineWidth_, rect.height(), line);
    painter.fillRect(rect.left(), rect.bottom() - gridLineWidth_ + 1, rect.width(), gridLineWidth_, line);
  }
}

void StringGridView::fitRowsToFont() {
  if (!grid_) return;
  const int height = QFontMetrics(font()).height() + 2 * kCellTextInset + gridLineWidth_;
  grid_->measureRowsLater(0, grid_->rowCount(), [height](const StringGrid&, int) { return height; });
}

void StringGridView::setGridLineWidth(int width) {
  gridLineWidth_ = std::max(width, 0);
  viewport()->update();
}

void StringGridView::drawFocusFrame(QPainter& painter, const QRect& rect) {
  // A dotted frame that shows on any colour: each dot inverts what it covers.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(1, 1, -2, -2));
}

void DrawCellText(QPainter& painter, const QRect& cell, const QString& text, CellLines lines) {
  painter.drawText(cellTextRect(cell), cellTextFlags(lines), text);
}

bool CellTextCut(const QFont& font, const QRect& cell, const QRect& shown, const QString& text, CellLines lines) {
  if (text.isEmpty()) return false;
  const QRect room = cellTextRect(cell);
  const QRect seen = cellTextRect(shown);
  const QRect needed = QFontMetrics(font).boundingRect(room, cellTextFlags(lines), text);
  return needed.right() > std::min(room.right(), seen.right()) || needed.bottom() > std::min(room.bottom(), seen.bottom());
}

}  // namespace chipdex
