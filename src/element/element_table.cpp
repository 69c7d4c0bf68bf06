// TForm1's table: its cells drawn, its hints, its font and row heights, and
// the number of matching chips under it.
#include "element/element_window.h"

#include "catalogue/catalogue_data.h"
#include "core/text_encoding.h"
#include "element/element_peers.h"
#include "element/element_state.h"
#include "layout/row_heights.h"
#include "shell/data_module.h"
#include "shell/grid_view.h"
#include "shell/window_colours.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace chipdex {

namespace {

const QColor kAqua(0, 255, 255);

// The widest a heading hint and a notes hint over a chip's name grow.
constexpr int kHeadingHintWidth = 120;
constexpr int kNotesHintWidth = 200;

// The frame of a table cell: black for the fixed cells, grey for the others; a
// right side only in the last visible column; a joined heading has no left
// divider in its top 10 pixels.
void DrawCellFrame(QPainter& painter, const QRect& rect, bool fixed, bool lastVisible, bool joined) {
  const int left = rect.left();
  const int top = rect.top();
  const int right = rect.left() + rect.width();
  const int bottom = rect.top() + rect.height();
  painter.setPen(QPen(fixed ? QColor(Qt::black) : ButtonFace(), 1));
  painter.drawLine(left + 1, top, right - 2, top);
  if (lastVisible) painter.drawLine(right - 1, top, right - 1, bottom - 2);
  painter.drawLine(right - 1, bottom - 1, left + 2, bottom - 1);
  if (joined) {
    painter.drawLine(left + 1, bottom - 1, left + 1, top + 10);
    painter.drawLine(left + 1, top + 10, right - 2, top + 10);
  } else {
    painter.drawLine(left + 1, bottom - 1, left + 1, top);
  }
}

}  // namespace

const QFont& TForm1::normalFont() const { return peers_.dataModule.LBNormalFont; }
const QFont& TForm1::selectedFont() const { return peers_.dataModule.LbSelectedFont; }

int TForm1::tableColumns() const { return state_.Stb.colCount(); }

std::string TForm1::chipCell(int row, int fromEnd) const {
  const StringGrid& table = state_.Stb;
  const int col = table.colCount() - fromEnd;
  if (col < 0 || row < 0 || row >= table.rowCount()) return {};
  return table.cell(col, row);
}

void TForm1::AdjustTableFont() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const int pixelsPerInch = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
  QFont font = Stb->font();
  font.setPointSize(pixelsPerInch < 100 ? 10 : 8);
  Stb->setFont(font);
  state_.FontScale = pixelsPerInch <= 120 ? 100 : pixelsPerInch * 100 / 120;
}

void TForm1::FitTableRowHeights() {
  // Measured in the current row's font, the larger one, so that no row is
  // clipped when it becomes current.
  FitRowHeights(state_.Stb, state_.TableRowCount, selectedFont());
  Stb->gridChanged();
}

void TForm1::ShowMatchCount() {
  const int chips = std::max(0, state_.Stb.rowCount() - 1);
  const int matching = std::clamp(state_.MatchBoundary - 1, 0, chips);
  LbMatchCount->setText(QStringLiteral("Подходящих микросхем: %1 из %2").arg(matching).arg(chips));
  LbMatchCount->show();
}

void TForm1::HideMatchCount() { LbMatchCount->hide(); }

void TForm1::StbDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
  const StringGrid& table = state_.Stb;
  const int visibleColumns = table.colCount() - 2;
  painter.fillRect(rect, Qt::white);
  if (const auto& heading = table.object(col, row); heading && col < visibleColumns) {
    const int left = rect.left() + (rect.width() - heading->width()) / 2;
    painter.drawImage(QPoint(left, rect.top()), *heading);
  }
  if (row == table.row() && col < visibleColumns) {
    painter.setFont(selectedFont());
    const bool current = col == table.col();
    painter.fillRect(rect, current ? kNavy : ButtonFace());
    painter.setPen(current ? QColor(Qt::white) : QColor(Qt::black));
    DrawCellText(painter, rect, fromCp1251(table.cell(col, row)), CellLines::Wrapped);
  } else if (row > 0) {
    painter.setFont(normalFont());
    painter.setPen(col > 0 && row >= state_.MatchBoundary ? kAqua : QColor(Qt::black));
    DrawCellText(painter, rect, fromCp1251(table.cell(col, row)), CellLines::Wrapped);
  }
  DrawCellFrame(painter, rect, col == 0 || row == 0, col >= table.colCount() - 3,
                row == 0 && state_.JoinedHeading(col));
}

bool TForm1::StbSelectCell(int col, int row) {
  // The heading row and the hidden pictures and notes columns can't be selected.
  return row > 0 && col <= tableColumns() - 3;
}

// SetTableCaption moves the element list to the chip too.
void TForm1::StbClick() { SetTableCaption(); }

void TForm1::StbMouseUp(QMouseEvent&, int col, int row) {
  if (col == 0 && row > 0) {
    Stb->FocusCell(1, row);
    Stb->viewport()->update();
  }
}

void TForm1::ShowTableHint(int col, int row, QPoint) {
  const StringGrid& table = state_.Stb;
  if (Stb->cellRect(col, row).isEmpty()) return;
  QString text;
  int width = 0;
  if (row == 0) {
    const auto hint = HeadingHint(catalogue_.HintIndex, catalogue_.stHint, table.cell(col, 0));
    if (!hint) return;
    text = fromCp1251(*hint);
    width = kHeadingHintWidth;
  } else if (col == 0) {
    ShowNotes(row);
    text = fromCp1251(state_.NotesText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    width = kNotesHintWidth;
  } else if (col <= tableColumns() - 3) {
    // A text that its cell cuts shows whole.
    Stb->showCutCellHint(col, row, row == table.row() ? selectedFont() : normalFont(), CellLines::Wrapped);
    return;
  }
  if (!text.isEmpty()) Stb->showHintBelowCell(text, width, col, row);
}

}  // namespace chipdex
