// The grid view's answers to the keyboard and the mouse: moving the current
// cell, scrolling, widening columns, and the hints of cut cells.
#include "shell/grid_view.h"

#include "core/text_encoding.h"
#include "layout/hint_placement.h"
#include "shell/error_report.h"
#include "shell/hint_window.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace chipdex {

namespace {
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
}  // namespace

// A handler set in OnHint takes every tooltip over from the built-in cut-cell hint; both branches
// return true, so Qt's own tooltip never appears, even when the pointer is off any cell.
bool StringGridView::viewportEvent(QEvent* event) {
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

// Without a grid, keys go to the base class untouched; otherwise each key below is either accepted
// here or ignored so that the parent can handle it.
void StringGridView::keyPressEvent(QKeyEvent* event) {
  if (!grid_) return QAbstractScrollArea::keyPressEvent(event);
  const bool control = event->modifiers() & Qt::ControlModifier;
  const int page = std::max(1, visibleRowCount());
  const bool widen = event->key() == Qt::Key_Right || event->key() == Qt::Key_Left;
  // Only exactly Ctrl+Shift resizes; Ctrl+Right or plain Right falls through to moving the current
  // cell.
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
        // The page scroll and the cell move use the same step, so the current cell keeps its place
        // on screen.
        setTopRow(grid_->topRow() + page);
        moveBy(0, page);
        break;
      case Qt::Key_PageUp:
        setTopRow(grid_->topRow() - page);
        moveBy(0, -page);
        break;
      // Home and End step by the whole column count, or with Ctrl the row count, so the step is
      // never shorter than the distance to an edge.
      case Qt::Key_Home: control ? moveBy(0, -rowCount()) : moveBy(-colCount(), 0); break;
      case Qt::Key_End: control ? moveBy(0, rowCount()) : moveBy(colCount(), 0); break;
      // Returning here skips the accept below, so the ignored key travels on to the parent.
      default: event->ignore(); return;
    }
    event->accept();
  });
}

// Heading rows only: the loop walks right edges in screen order, first the fixed columns, then it
// jumps to the first scrolled-in column; with fixedCols_ 1 and leftCol_ 5 it checks columns 0, 5,
// 6 and so on, and stops once x passes the viewport width plus the grip.
int StringGridView::resizeEdgeAt(QPoint pos) const {
  if (!columnsResizable_ || !grid_ || pos.y() < 0 || pos.y() >= fixedHeight()) return -1;
  int x = 0;
  const int width = viewport()->width();
  for (int col = 0; col < colCount() && x < width + kEdgeGrip; ++col) {
    if (col == fixedCols_) col = std::max(col, leftCol_);
    if (col >= colCount()) break;
    x += colWidth(col);
    // A column of width 1 or less offers no edge to grip.
    if (colWidth(col) > 1 && std::abs(pos.x() - x) <= kEdgeGrip) return col;
  }
  return -1;
}

void StringGridView::resizeCurrentColumn(int by) {
  const int col = grid_->col();
  if (col < 0 || col >= colCount() || colWidth(col) <= 1) return;
  // The width never drops below the minimum: a 20-pixel column narrowed by 16 becomes 8, not 4.
  grid_->setColWidth(col, std::max(kMinDraggedWidth, colWidth(col) + by));
  gridChanged();
  showCurrentCell();
  if (OnColumnResized) Guarded([&] { OnColumnResized(col); });
}

void StringGridView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  hideHint();
  if (event->button() == Qt::LeftButton) {
    // A left press on a heading edge starts a drag; the start x and width are recorded, and the
    // press selects no cell.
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
    // Fixed rows and fixed columns never become the current cell.
    if (onCell && event->button() == Qt::LeftButton && col >= fixedCols_ && row >= fixedRows_) {
      // A click on the cell that is already current runs its action all the same.
      if (col != grid_->col() || row != grid_->row()) FocusCell(col, row);
      else if (OnClick) OnClick();
    }
  });
}

void StringGridView::mouseReleaseEvent(QMouseEvent* event) {
  // OnColumnResized fires once when the drag ends, not on every move.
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
  // Runs only for the left button and only on a cell.
  if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), col, row) && OnDblClick)
    Guarded(OnDblClick);
}

void StringGridView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // Repainting lets the focus-dependent drawing follow the focus.
  viewport()->update();
}

void StringGridView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
  const Qt::FocusReason reason = event->reason();
  // Focus that comes back from activating the window or closing a popup does not count as entering
  // the view.
  if (OnEnter && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Guarded(OnEnter);
}

void StringGridView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // A drag whose release went elsewhere, or whose grid changed under it, is over.
  if (resizingCol_ >= colCount() || !(event->buttons() & Qt::LeftButton)) resizingCol_ = -1;
  if (resizingCol_ >= 0) {
    // The new width is the start width plus the pointer's travel: starting at 60 pixels with x
    // going from 100 to 130 gives 90.
    grid_->setColWidth(resizingCol_, std::max(kMinDraggedWidth, resizeStartWidth_ + pos.x() - resizeStartX_));
    gridChanged();
    return;
  }
  if (resizeEdgeAt(pos) >= 0) viewport()->setCursor(Qt::SplitHCursor);
  else viewport()->unsetCursor();
  // A hint showing is dropped as soon as the pointer leaves the cell it describes.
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
  // One wheel notch is 120 units of angle and scrolls 3 rows: a delta of 240 moves the top row up
  // by 6; a delta under 120 gives 0 notches and scrolls nothing.
  const int notches = event->angleDelta().y() / kWheelStep;
  if (notches != 0) setTopRow(grid_->topRow() - notches * kWheelRows);
  event->accept();
}

void StringGridView::showHint(const QString& text, QPoint screenTopLeft, int maxWidth, int col, int row) {
  // The cell is recorded so that mouseMoveEvent can tell when the pointer has left it.
  hintCol_ = col;
  hintRow_ = row;
  hintWindow().showHint(text, screenTopLeft, maxWidth);
}

HintWindow& StringGridView::hintWindow() {
  // Made when the view first shows a hint: of the grids only the table does.
  if (!hint_) hint_ = std::make_unique<HintWindow>();
  return *hint_;
}

bool StringGridView::showCutCellHint(int col, int row, const QFont& font, CellLines lines) {
  const QRect cell = cellRect(col, row);
  if (cell.isEmpty()) return false;
  // Cell bytes are decoded from CP1251 before being measured and shown.
  const QString text = fromCp1251(grid_->cell(col, row));
  // A hint appears only when the text does not fit the visible part of the cell; the return value
  // says whether a hint was shown.
  if (!CellTextCut(font, cell, cell.intersected(viewport()->rect()), text, lines)) return false;
  showHintBelowCell(text, kCutCellHintWidth, col, row);
  return true;
}

void StringGridView::showHintBelowCell(const QString& text, int maxWidth, int col, int row) {
  const QRect cell = cellRect(col, row);
  if (cell.isEmpty()) return;
  const QSize size = hintWindow().hintSize(text, maxWidth);
  const QRect screenCell(viewport()->mapToGlobal(cell.topLeft()), cell.size());
  const QScreen* shownOn = screen();
  // Without a screen, a 65536-pixel square starting at the cell serves as the area, so the
  // placement is hardly ever pushed back.
  const QRect area = shownOn ? shownOn->availableGeometry() : QRect(screenCell.topLeft(), QSize(1 << 16, 1 << 16));
  showHint(text, HintPosition(screenCell, size, area), maxWidth, col, row);
}

void StringGridView::hideHint() {
  // Setting -1 stops mouseMoveEvent from checking for a hint cell.
  hintCol_ = hintRow_ = -1;
  if (hint_) hint_->hideHint();
}

}  // namespace chipdex
