/*
 * Draws a StringGrid as a plain list with the palette's highlight colours. fitRowsToFont sets
 * every row's height from the view's font and then asks the view to relay itself out. A double
 * click is first handled as a press, so the cell becomes current before OnDblClick runs.
 */
#include "dictionary/list_grid.h"

#include "core/text_encoding.h"
#include "shell/error_report.h"

#include <QMouseEvent>
#include <QPainter>

namespace chipdex {

namespace {
constexpr int kTextMargin = 3;
// These are extra pixels above the font's line height, so the text doesn't touch the next row.
constexpr int kRowPadding = 6;
}  // namespace

ListGridView::ListGridView(QWidget* parent) : StringGridView(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  OnDrawCell = [this](QPainter& painter, int col, int row, const QRect& rect) {
    drawCell(painter, col, row, rect);
  };
}

void ListGridView::fitRowsToFont() {
  if (!grid()) return;
  const int height = fontMetrics().height() + kRowPadding;
  // The row heights are stored in the grid itself, so every view of the same grid sees them.
  for (int row = 0; row < grid()->rowCount(); ++row) grid()->setRowHeight(row, height);
  gridChanged();
}

void ListGridView::drawCell(QPainter& painter, int col, int row, const QRect& rect) const {
  // A cell is highlighted only when both its column and its row are the grid's current ones.
  const bool current = col == grid()->col() && row == grid()->row();
  const QPalette& colours = palette();
  painter.fillRect(rect, colours.color(QPalette::Active, current ? QPalette::Highlight : QPalette::Base));
  painter.setPen(colours.color(QPalette::Active, current ? QPalette::HighlightedText : QPalette::Text));
  painter.setFont(font());
  painter.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   fromCp1251(grid()->cell(col, row)));
}

void ListGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click acts as a press first.
  StringGridView::mousePressEvent(event);
  int col = 0;
  int row = 0;
  // OnDblClick runs only for the left button, on a cell, and when a handler is set. Clicking empty
  // space below the last row reports nothing.
  if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), col, row) && OnDblClick)
    Guarded(OnDblClick);
}

}  // namespace chipdex
