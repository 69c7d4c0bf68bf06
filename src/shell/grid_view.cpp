/*
 * Draws a StringGrid in a scroll area's viewport and turns keys, mouse and wheel into moves of its
 * current cell, scrolling and column resizing. The top row is kept in the grid and the left column
 * in the view; the scroll bars count whole lines, not pixels, and rows and columns are both
 * measured through Lines. Any change to the model must be followed by gridChanged, which clamps
 * both to range, resets the scroll bars and repaints. Moves go through FocusCell, which asks
 * OnSelectCell before and runs OnClick after; handlers reached from key, mouse, focus and hint
 * events run under Guarded, so their errors are reported and the event ends.
 */
#include "shell/grid_view.h"

#include "core/text_encoding.h"
#include "layout/hint_placement.h"
#include "layout/row_heights.h"
#include "shell/error_report.h"
#include "shell/hint_window.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace chipdex {

namespace {
// A whole wheel notch is 120 units of angleDelta, as Qt reports it, and scrolls kWheelRows rows.
constexpr int kWheelRows = 3;
constexpr int kWheelStep = 120;
// How near a heading's right edge the mouse grips it, and the narrowest a
// dragged column gets.
constexpr int kEdgeGrip = 3;
constexpr int kMinDraggedWidth = 8;
// Ctrl+Shift+Right and Ctrl+Shift+Left widen and narrow the current column by this much.
constexpr int kKeyWidthStep = 16;
// The widest a cut cell's hint grows.
constexpr int kCutCellHintWidth = 400;

// Drawing and CellTextCut share these flags and cellTextRect, so a text measured as cut is the
// text as drawn.
int cellTextFlags(CellLines lines) {
  return Qt::AlignLeft | Qt::AlignTop | (lines == CellLines::Wrapped ? Qt::TextWordWrap : Qt::TextSingleLine);
}

// Shrinks the cell by kCellTextInset on each side: with an inset of i, a 50 by 20 cell gives a
// 50−2i by 20−2i text area at (i, i).
QRect cellTextRect(const QRect& cell) {
  return cell.adjusted(kCellTextInset, kCellTextInset, -kCellTextInset, -kCellTextInset);
}
}  // namespace

// Mouse tracking lets mouseMoveEvent see moves with no button held, for the resize cursor over
// heading edges and for hiding a hint once the mouse reaches another cell.
StringGridView::StringGridView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(true);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(palette);
  // Scroll bar values are row and column indices, so an arrow on a bar moves one line.
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
}

// Defined here, where HintWindow is a complete type, so the unique_ptr holding it can be
// destroyed; the header only declares HintWindow.
StringGridView::~StringGridView() = default;

// Only the pointer is kept; a null grid makes the view paint nothing and ignore keys, wheel and
// scrolling.
void StringGridView::setGrid(StringGrid* grid) {
  grid_ = grid;
  gridChanged();
}

// The counts aren't checked against the grid; gridChanged keeps the top row and left column at or
// past them.
void StringGridView::setFixed(int fixedCols, int fixedRows) {
  fixedCols_ = fixedCols;
  fixedRows_ = fixedRows;
  gridChanged();
}

// Left column 0 is set before setFixed(0, 0), whose gridChanged clamps it into 0..maxLeftCol, so
// column 0 stays the one shown.
void StringGridView::setListStyle() {
  list_ = true;
  lineHeight_ = fontMetrics().height() + 2 * kCellTextInset;
  leftCol_ = 0;
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFixed(0, 0);
}

// Writes the width into the grid itself; std::max keeps it at least 1 when the view is 0 or 1
// pixel wide.
void StringGridView::fitListColumn() {
  if (!list_ || !grid_ || colCount() == 0) return;
  grid_->setColWidth(0, std::max(1, viewport()->width() - 1));
  leftCol_ = 0;
}

// Only a list follows the font with its row height; a grid's rows keep the heights stored in the
// model.
void StringGridView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange && list_) {
    lineHeight_ = fontMetrics().height() + 2 * kCellTextInset;
    gridChanged();
  }
}

int StringGridView::rowCount() const { return grid_ ? grid_->rowCount() : 0; }
int StringGridView::colCount() const { return grid_ ? grid_->colCount() : 0; }
// Outside a list both accessors read the grid, so they are only reached for lines that exist.
int StringGridView::rowHeight(int row) const { return list_ ? lineHeight_ : grid_->rowHeight(row); }
int StringGridView::colWidth(int col) const { return grid_->colWidth(col); }

// Rows and columns are measured alike: a line is a row or a column, its
// length a height or a width.
StringGridView::Lines StringGridView::rows() const {
  // Rows start scrolling at the grid's top row, columns at leftCol_; without a grid both have no
  // lines, so no length is ever asked.
  return {rowCount(), fixedRows_, grid_ ? grid_->topRow() : 0, viewport()->height(),
          [this](int row) { return rowHeight(row); }};
}

StringGridView::Lines StringGridView::cols() const {
  return {colCount(), fixedCols_, leftCol_, viewport()->width(), [this](int col) { return colWidth(col); }};
}

int StringGridView::Lines::fixedLength() const {
  int total = 0;
  // min keeps a fixed count larger than the grid from reading past its last line.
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

// Fixed columns sit from x 0 whatever the scrolling; scrolling ones start after the fixed width at
// leftCol_. A column left of leftCol_, or starting at or past the right edge, gives -1; one cut by
// the right edge still gives its x. Example: fixed column 30 wide, leftCol_ 3, columns 40 wide:
// column 4 is at 30 + 40 = 70.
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

// Rows are placed as colX places columns, the grid's top row taking leftCol_'s part; a row
// starting at or below the view's bottom gives -1.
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

// The rectangle is the cell's full size even when the view cuts it at the right or bottom; callers
// that need the visible part intersect it with the viewport.
QRect StringGridView::cellRect(int col, int row) const {
  const int x = colX(col);
  const int y = rowY(row);
  if (x < 0 || y < 0) return {};
  return {x, y, colWidth(col), rowHeight(row)};
}

// Walks columns from x 0 and, at the first scrolling column, jumps to leftCol_, skipping those
// scrolled off. Example: fixed column 0 30 wide, leftCol_ 3, columns 40 wide, x 50: column 0 ends
// at 30, column 3 spans 30..70, so col is 3. Rows are found the same way from the grid's top row.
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
  // A point past the last column or row gives -1 for both, never a half-found cell.
  if (col < 0 || row < 0) col = row = -1;
  return col >= 0;
}

// setRange may clamp the old value and setValue moves it, and either may call scrollContentsBy
// through the bars; the flag stops those calls from writing an in-between value back to the top
// row or leftCol_. Ranges run from the fixed count to the greatest first line, a page being the
// whole lines shown, at least 1.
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

// The hint goes first, as its cell may have moved. fitListColumn runs before the clamping because
// a list column's new width changes maxLeftCol. maxFirst never returns less than the fixed count,
// so the clamp bounds are in order.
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

// An unchanged column does nothing: no repaint, and the hint stays.
void StringGridView::setLeftCol(int col) {
  if (!grid_) return;
  const int left = std::clamp(col, fixedCols_, maxLeftCol());
  if (left == leftCol_) return;
  leftCol_ = left;
  hideHint();
  updateScrollBars();
  viewport()->update();
}

// The top row lives in the grid, not the view; as in setLeftCol, no change means no repaint.
void StringGridView::setTopRow(int row) {
  if (!grid_) return;
  const int top = std::clamp(row, fixedRows_, maxTopRow());
  if (top == grid_->topRow()) return;
  grid_->setTopRow(top);
  hideHint();
  updateScrollBars();
  viewport()->update();
}

// The pixel deltas are ignored: the bars hold line indices, so their values are taken as the new
// top row and left column.
void StringGridView::scrollContentsBy(int, int) {
  if (syncingScrollBars_ || !grid_) return;
  grid_->setTopRow(verticalScrollBar()->value());
  leftCol_ = horizontalScrollBar()->value();
  hideHint();
  viewport()->update();
}

// A new size changes the room for lines, hence the greatest top row and left column, and a list's
// column width.
void StringGridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  gridChanged();
}

void StringGridView::scrollToShow(int col, int row) {
  // The first scrolling line that still shows `last` wholly, within `room`.
  const auto firstShowing = [](int first, int last, int room, auto length) {
    if (last < first) return last;
    int used = 0;
    // Example: top 5, target row 9, room 50, rows 20 long: rows 9 and 8 fit, 7 passes, so row 8
    // becomes the top. A target longer than the room becomes the top itself; when all fit from the
    // top it returns first and the view stays still.
    for (int i = last; i >= first; --i) {
      used += length(i);
      if (used > room) return std::min(i + 1, last);
    }
    return first;
  };
  // Fixed rows and columns don't scroll, so only scrolling targets move the view; setTopRow and
  // setLeftCol still clamp the result.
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

// A fixed cell is accepted here, though moveBy and mouse clicks only bring scrolling ones. Only
// the old and new rows are repainted; if scrollToShow scrolled, the whole view already is. OnClick
// runs even when the cell didn't change.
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
  // Rows off screen, -1 included, give no y and so nothing to repaint.
  const int y = rowY(row);
  if (y >= 0) viewport()->update(0, y, viewport()->width(), rowHeight(row));
}

void StringGridView::updateCell(int col, int row) {
  const QRect rect = cellRect(col, row);
  if (!rect.isEmpty()) viewport()->update(rect);
}

void StringGridView::moveBy(int dCol, int dRow) {
  // Without a scrolling row or column there's nothing to move to. The target is clamped to the
  // scrolling cells, so Home and End can move by a whole count.
  if (!grid_ || rowCount() <= fixedRows_ || colCount() <= fixedCols_) return;
  const int fromCol = grid_->col();
  const int fromRow = grid_->row();
  int col = std::clamp(fromCol + dCol, fixedCols_, colCount() - 1);
  int row = std::clamp(fromRow + dRow, fixedRows_, rowCount() - 1);
  // A cell the owner refuses is passed over, back toward the current cell: End
  // goes to the last cell that can be selected.
  while (col != fromCol || row != fromRow) {
    if (FocusCell(col, row)) return;
    // Columns step back first, then rows, one cell at a time. Example: PageDown of 10 from row 5
    // in 12 rows clamps to 11; with 11 and 10 refused, row 9 is taken. Reaching the start cell
    // leaves everything as it was.
    if (col != fromCol) col += col > fromCol ? -1 : 1;
    else row += row > fromRow ? -1 : 1;
  }
}

// Paints fixed rows from y 0, then scrolling rows from the top row until past the bottom; in each
// row, fixed columns, then scrolling ones from leftCol_. Rows and cells outside the dirty
// rectangle, and cells of zero width, are skipped.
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
      // save and restore keep each cell's clip, pen, font and the focus frame's composition mode
      // from reaching the next cell; the clip keeps owner drawing inside its cell.
      painter.save();
      painter.setClipRect(rect);
      if (OnDrawCell) OnDrawCell(painter, col, row, rect);
      else DrawCellDefault(painter, col, row, rect);
      // The frame shows only while the view has focus, which is why the focus handlers repaint.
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
    // A list's leftCol_ is 0, so column 0 is drawn and no column past it, however many the grid
    // has.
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

// Fixed wins over current: a current cell in a fixed row or column is drawn as fixed. Colours come
// from the Active group, so an inactive window draws the same.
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
  // The lines are strips inside the cell's right and bottom edges. Example: width 1 on a cell at
  // (0, 0), 50 by 20: a strip at x 49 and one at y 19.
  if (gridLineWidth_ > 0) {
    const QColor line = colours.color(QPalette::Active, QPalette::Mid);
    painter.fillRect(rect.right() - gridLineWidth_ + 1, rect.top(), gridLineWidth_, rect.height(), line);
    painter.fillRect(rect.left(), rect.bottom() - gridLineWidth_ + 1, rect.width(), gridLineWidth_, line);
  }
}

void StringGridView::fitRowsToFont() {
  if (!grid_) return;
  // The grid line's width is added so the bottom strip DrawCellDefault draws doesn't cover text;
  // the lambda ignores grid and row, giving every row this height.
  const int height = QFontMetrics(font()).height() + 2 * kCellTextInset + gridLineWidth_;
  grid_->measureRowsLater(0, grid_->rowCount(), [height](const StringGrid&, int) { return height; });
}

void StringGridView::setGridLineWidth(int width) {
  // A negative width is taken as 0, no lines.
  gridLineWidth_ = std::max(width, 0);
  viewport()->update();
}

bool StringGridView::viewportEvent(QEvent* event) {
  // OnHint, when set, takes every tooltip and the cut-cell hint is never shown. Either way the
  // event is consumed, so Qt's own tooltip doesn't appear, even off any cell.
  if (event->type() == QEvent::ToolTip && OnHint) {
    const auto* help = static_cast<QHelpEvent*>(event);
    int col = 0;
    int row = 0;
    if (cellAt(help->pos(), col, row)) Guarded([&] { OnHint(col, row, help->globalPos()); });
    return true;
  }
  if (event->type() == QEvent::ToolTip && grid_) {
    const auto* help = static_cast<QHelpEvent*>(event);
    int col = 0;
    int row = 0;
    if (cellAt(help->pos(), col, row)) showCutCellHint(col, row, font(), CellLines::Single);
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void StringGridView::keyPressEvent(QKeyEvent* event) {
  // Ctrl+Shift+Left and Right resize only when columns are resizable; otherwise they fall through
  // and move as plain arrows do. The page is the whole rows shown before scrolling: PageDown
  // scrolls by it and then moves the cell by it, so unless either is clamped the cell keeps its
  // place on screen. Keys not handled are ignored so the parent gets them.
  if (!grid_) return QAbstractScrollArea::keyPressEvent(event);
  const bool control = event->modifiers() & Qt::ControlModifier;
  const int page = std::max(1, visibleRowCount());
  const bool widen = event->key() == Qt::Key_Right || event->key() == Qt::Key_Left;
  if (columnsResizable_ && widen && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
    resizeCurrentColumn(event->key() == Qt::Key_Right ? kKeyWidthStep : -kKeyWidthStep);
    event->accept();
    return;
  }
  Guarded([&] {
    switch (event->key()) {
      case Qt::Key_Up: moveBy(0, -1); break;
      case Qt::Key_Down: moveBy(0, 1); break;
      case Qt::Key_Left: moveBy(-1, 0); break;
      case Qt::Key_Right: moveBy(1, 0); break;
      case Qt::Key_PageDown:
        setTopRow(grid_->topRow() + page);
        moveBy(0, page);
        break;
      case Qt::Key_PageUp:
        setTopRow(grid_->topRow() - page);
        moveBy(0, -page);
        break;
      // Moving by the whole row or column count is clamped to the first or last scrolling line;
      // with Ctrl, Home and End move by rows, otherwise by columns.
      case Qt::Key_Home: control ? moveBy(0, -rowCount()) : moveBy(-colCount(), 0); break;
      case Qt::Key_End: control ? moveBy(0, rowCount()) : moveBy(colCount(), 0); break;
      default: event->ignore(); return;
    }
    event->accept();
  });
}

// Only the heading area, the fixed rows, grips. Columns are walked as in cellAt, x being each
// one's right edge; a point within kEdgeGrip of it grips, the first such column winning. Walking
// to kEdgeGrip past the view lets an edge at the right border be gripped. Example: column 0 30
// wide, x 28: |28 − 30| = 2, so column 0.
int StringGridView::resizeEdgeAt(QPoint pos) const {
  if (!columnsResizable_ || !grid_ || pos.y() < 0 || pos.y() >= fixedHeight()) return -1;
  int x = 0;
  const int width = viewport()->width();
  for (int col = 0; col < colCount() && x < width + kEdgeGrip; ++col) {
    if (col == fixedCols_) col = std::max(col, leftCol_);
    if (col >= colCount()) break;
    x += colWidth(col);
    if (colWidth(col) > 1 && std::abs(pos.x() - x) <= kEdgeGrip) return col;
  }
  return -1;
}

// Example: a 20-pixel column narrowed by 16 would be 4 and is held at kMinDraggedWidth. Scrolling
// to the current cell afterwards keeps it in view once widths change, and OnColumnResized runs
// once per key press.
void StringGridView::resizeCurrentColumn(int by) {
  const int col = grid_->col();
  if (col < 0 || col >= colCount() || colWidth(col) <= 1) return;
  grid_->setColWidth(col, std::max(kMinDraggedWidth, colWidth(col) + by));
  gridChanged();
  showCurrentCell();
  if (OnColumnResized) Guarded([&] { OnColumnResized(col); });
}

void StringGridView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  hideHint();
  // A left press on a heading edge starts a drag, noting where it began and the width then, and
  // selects nothing. Otherwise only a left press on a scrolling cell acts; fixed cells and other
  // buttons only take focus and hide the hint.
  if (event->button() == Qt::LeftButton) {
    const int edge = resizeEdgeAt(event->position().toPoint());
    if (edge >= 0) {
      resizingCol_ = edge;
      resizeStartX_ = event->position().toPoint().x();
      resizeStartWidth_ = colWidth(edge);
      return;
    }
  }
  int col = 0;
  int row = 0;
  const bool onCell = cellAt(event->position().toPoint(), col, row);
  Guarded([&] {
    if (onCell && event->button() == Qt::LeftButton && col >= fixedCols_ && row >= fixedRows_) {
      // A click on the cell that is already current runs its action all the same.
      if (col != grid_->col() || row != grid_->row()) FocusCell(col, row);
      else if (OnClick) OnClick();
    }
  });
}

void StringGridView::mouseReleaseEvent(QMouseEvent* event) {
  // Ending a drag reports the column once and skips OnMouseUp. Otherwise OnMouseUp gets the
  // release of any button, with -1, -1 off any cell.
  if (resizingCol_ >= 0) {
    const int resized = resizingCol_;
    resizingCol_ = -1;
    if (OnColumnResized) Guarded([&] { OnColumnResized(resized); });
    return;
  }
  int col = 0;
  int row = 0;
  cellAt(event->position().toPoint(), col, row);
  Guarded([&] {
    if (OnMouseUp) OnMouseUp(*event, col, row);
  });
}

void StringGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click acts as a press first.
  mousePressEvent(event);
  int col = 0;
  int row = 0;
  // Runs for fixed cells too, as cellAt finds them; the press above has already made a scrolling
  // cell current.
  if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), col, row) && OnDblClick)
    Guarded(OnDblClick);
}

void StringGridView::drawFocusFrame(QPainter& painter, const QRect& rect) {
  // A dotted frame that shows on any colour: each dot inverts what it covers.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect.adjusted(1, 1, -2, -2));
}

void StringGridView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // Repaints so the focus frame goes; focusInEvent repaints to bring it back.
  viewport()->update();
}

void StringGridView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
  const Qt::FocusReason reason = event->reason();
  // OnEnter skips focus returning with the window's activation or from a closed popup, so it runs
  // only when focus moves into the view within its window.
  if (OnEnter && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Guarded(OnEnter);
}

void StringGridView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // A drag whose release went elsewhere, or whose grid changed under it, is over.
  if (resizingCol_ >= colCount() || !(event->buttons() & Qt::LeftButton)) resizingCol_ = -1;
  if (resizingCol_ >= 0) {
    // The width follows the mouse from the drag's start, at least kMinDraggedWidth: started at x
    // 200 on a 100-pixel column, x 170 gives 70. A missing grid has no columns, so the check above
    // ends the drag then too. OnColumnResized waits for the release.
    grid_->setColWidth(resizingCol_, std::max(kMinDraggedWidth, resizeStartWidth_ + pos.x() - resizeStartX_));
    gridChanged();
    return;
  }
  if (resizeEdgeAt(pos) >= 0) viewport()->setCursor(Qt::SplitHCursor);
  else viewport()->unsetCursor();
  // A hint is up while hintRow_ is 0 or more; reaching another cell, or no cell, hides it.
  if (hintRow_ >= 0) {
    int col = 0;
    int row = 0;
    cellAt(event->position().toPoint(), col, row);
    if (col != hintCol_ || row != hintRow_) hideHint();
  }
  QAbstractScrollArea::mouseMoveEvent(event);
}

void StringGridView::leaveEvent(QEvent* event) {
  hideHint();
  QAbstractScrollArea::leaveEvent(event);
}

void StringGridView::hideEvent(QHideEvent* event) {
  hideHint();
  QAbstractScrollArea::hideEvent(event);
}

void StringGridView::wheelEvent(QWheelEvent* event) {
  if (!grid_) return;
  // Integer division drops partial notches: a delta of 240 scrolls 6 rows up, one of 60 none. With
  // a grid the event is accepted, so parents don't scroll too.
  const int notches = event->angleDelta().y() / kWheelStep;
  if (notches != 0) setTopRow(grid_->topRow() - notches * kWheelRows);
  event->accept();
}

void StringGridView::showHint(const QString& text, QPoint screenTopLeft, int maxWidth, int col, int row) {
  // The cell is remembered so that mouseMoveEvent hides the hint once the mouse reaches another
  // cell.
  hintCol_ = col;
  hintRow_ = row;
  hintWindow().showHint(text, screenTopLeft, maxWidth);
}

HintWindow& StringGridView::hintWindow() {
  // Made when the view first shows a hint: of the grids only the table does.
  if (!hint_) hint_ = std::make_unique<HintWindow>();
  return *hint_;
}

void DrawCellText(QPainter& painter, const QRect& cell, const QString& text, CellLines lines) {
  painter.drawText(cellTextRect(cell), cellTextFlags(lines), text);
}

bool CellTextCut(const QFont& font, const QRect& cell, const QRect& shown, const QString& text, CellLines lines) {
  // Empty text is never cut. The needed rectangle is measured inside the cell's text area, and the
  // text counts as cut when its right or bottom passes that area or the text area of the shown
  // part, whichever ends first; left and top aren't checked.
  if (text.isEmpty()) return false;
  const QRect room = cellTextRect(cell);
  const QRect seen = cellTextRect(shown);
  const QRect needed = QFontMetrics(font).boundingRect(room, cellTextFlags(lines), text);
  return needed.right() > std::min(room.right(), seen.right()) || needed.bottom() > std::min(room.bottom(), seen.bottom());
}

bool StringGridView::showCutCellHint(int col, int row, const QFont& font, CellLines lines) {
  const QRect cell = cellRect(col, row);
  if (cell.isEmpty()) return false;
  const QString text = fromCp1251(grid_->cell(col, row));
  // The shown part is the cell within the viewport, so a cell cut by the view's right or bottom
  // edge counts as cut; the hint is at most kCutCellHintWidth wide.
  if (!CellTextCut(font, cell, cell.intersected(viewport()->rect()), text, lines)) return false;
  showHintBelowCell(text, kCutCellHintWidth, col, row);
  return true;
}

void StringGridView::showHintBelowCell(const QString& text, int maxWidth, int col, int row) {
  const QRect cell = cellRect(col, row);
  if (cell.isEmpty()) return;
  // The hint's size is taken first so HintPosition can place it above when below won't fit.
  // Without a screen, the bounds are a 65536-pixel square starting at the cell.
  const QSize size = hintWindow().hintSize(text, maxWidth);
  const QRect screenCell(viewport()->mapToGlobal(cell.topLeft()), cell.size());
  const QScreen* shownOn = screen();
  const QRect area = shownOn ? shownOn->availableGeometry() : QRect(screenCell.topLeft(), QSize(1 << 16, 1 << 16));
  showHint(text, HintPosition(screenCell, size, area), maxWidth, col, row);
}

void StringGridView::hideHint() {
  // Forgetting the cell stops mouseMoveEvent from checking; no window is made when none was shown.
  hintCol_ = hintRow_ = -1;
  if (hint_) hint_->hideHint();
}

}  // namespace chipdex
