/*
 * Measures and prints word-wrapped, ruled tables. TPrLargeText::RecalcSize sets the font and
 * builds a TPrintGridData, sizing its insets and lines from the printer resolution. It then finds
 * each column's widest word and widest one-line text, fits the columns to the page width and, only
 * when they fit, wraps the rows to get their heights. Draw later centres the table across the
 * page, prints the texts and rules the lines over them. Texts come from the provider on every
 * call, so measuring and drawing see the same data only if the provider doesn't change in between.
 */
#include "print/grid_printing.h"

#include <algorithm>
#include <numeric>

namespace chipdex {

namespace {

// Only CR, LF and blank split words. Tabs stay inside a word.
bool isDelimiter(char c) { return c == '\r' || c == '\n' || c == ' '; }

}  // namespace

std::string_view NextWord(std::string_view text, std::size_t& position) {
  while (position < text.size() && isDelimiter(text[position])) ++position;
  const std::size_t start = position;
  while (position < text.size() && !isDelimiter(text[position])) ++position;
  // At the end of the text the position equals text.size(), so the word is empty, which ends the
  // loop in WidestWord.
  return text.substr(start, position - start);
}

int WidestWord(const QPainter& canvas, std::string_view text) {
  int widest = 0;
  std::size_t position = 0;
  for (std::string_view word = NextWord(text, position); !word.empty(); word = NextWord(text, position))
    widest = std::max(widest, TextWidth(canvas, word));
  return widest;
}

// Each array gets one spare slot so that index 1..count works. ColCount is at least 1, so a table
// always has a column.
TPrintGridData::TPrintGridData(QPainter& canvas, CellTextProvider cellText, int rowCount, int colCount)
    : CellText(std::move(cellText)),
      cv(&canvas),
      ColWidths(std::max(colCount, 1) + 1),
      MinWidths(std::max(colCount, 1) + 1),
      MaxWidths(std::max(colCount, 1) + 1),
      RowHeights(std::max(rowCount, 0) + 1),
      RowCount(std::max(rowCount, 0)),
      ColCount(std::max(colCount, 1)) {}

void TPrintGridData::GetMinStrsWidth() {
  for (int c = 1; c <= ColCount; ++c) {
    MinWidths[c] = 0;
    for (int r = 1; r <= RowCount; ++r) MinWidths[c] = std::max(MinWidths[c], WidestWord(*cv, text(c, r)));
  }
}

void TPrintGridData::GetMaxStrsWidth() {
  for (int c = 1; c <= ColCount; ++c) {
    MaxWidths[c] = 0;
    for (int r = 1; r <= RowCount; ++r) MaxWidths[c] = std::max(MaxWidths[c], TextWidth(*cv, text(c, r)));
  }
}

bool TPrintGridData::CalcWidth(int available) {
  // The least possible width: every column at its widest word plus its frame, plus the closing
  // line.
  const int minTotal = std::accumulate(MinWidths.begin() + 1, MinWidths.end(), 0) + frame() * ColCount + LineWidth;
  if (minTotal > available) {
    // On failure, TotalWidth still reports the width the table would need.
    TotalWidth = minTotal;
    return false;
  }
  std::vector<bool> open(ColCount + 1, true);
  int remaining = ColCount;
  int space = available - LineWidth;
  int share = 0;
  TotalWidth = 0;
  bool pinned = true;
  // The loop repeats while a pass pins a column. A pinned column takes more than a share, which
  // lowers the share of the rest and can push another column over. Example: available 300,
  // LineWidth 1, frame 3, minimum widths 150, 20, 20. The space is 299 and the share 99, so column
  // 1 is pinned at 150. The next share is 146 / 2 = 73, and nothing more is pinned.
  while (pinned && remaining > 0) {
    pinned = false;
    share = space / remaining;
    for (int c = 1; c <= ColCount; ++c) {
      if (!open[c] || MinWidths[c] + frame() <= share) continue;
      ColWidths[c] = MinWidths[c];
      open[c] = false;
      --remaining;
      space -= MinWidths[c] + frame();
      TotalWidth += ColWidths[c] + frame();
      pinned = true;
    }
  }
  for (int c = 1; c <= ColCount; ++c) {
    if (!open[c]) continue;
    // An open column takes its widest text when that plus its frame is below the share, otherwise
    // the share less its frame. Continuing the example, maximum widths of 40 and 200 give 40 and
    // 70, for a total of 153 + 43 + 73 + 1 = 270.
    ColWidths[c] = MaxWidths[c] + frame() < share ? MaxWidths[c] : share - frame();
    TotalWidth += ColWidths[c] + frame();
  }
  TotalWidth += LineWidth;
  return TotalWidth <= available;
}

void TPrintGridData::CalcHeight() {
  TotalHeight = 0;
  for (int r = 1; r <= RowCount; ++r) {
    RowHeights[r] = 0;
    for (int c = 1; c <= ColCount; ++c)
      RowHeights[r] = std::max(RowHeights[r], WrappedTextHeight(*cv, ColWidths[c], text(c, r)));
    TotalHeight += RowHeights[r] + frame();
  }
  TotalHeight += LineWidth;
}

void TPrintGridData::PrintText(QPoint position, int first, int last) {
  // Text starts past the outer line and one inset. Each step adds the cell plus its frame, which
  // covers the far inset, the next line and the next inset.
  int x = position.x() + LineWidth + CellInset;
  for (int c = 1; c <= ColCount; ++c) {
    int y = position.y() + LineWidth + CellInset;
    for (int r = first; r <= last; ++r) {
      // Columns are outer and rows inner, so y restarts for each column.
      DrawText(*cv, QRect(x, y, ColWidths[c], RowHeights[r]), text(c, r), false, TextFlow::Wrapped);
      y += RowHeights[r] + frame();
    }
    x += ColWidths[c] + frame();
  }
}

void TPrintGridData::PaintGrid(QPoint position, int first, int last) {
  int width = LineWidth;
  // These are the same sums as the totals, but over rows first..last only.
  for (int c = 1; c <= ColCount; ++c) width += ColWidths[c] + frame();
  int height = LineWidth;
  for (int r = first; r <= last; ++r) height += RowHeights[r] + frame();
  // Lines are LineWidth wide, in the pen's colour, and end where the table does.
  const QColor ink = cv->pen().color();
  int x = position.x();
  // There are ColCount + 1 vertical lines: one before each column and one that closes the table.
  for (int line = 1; line <= ColCount + 1; ++line) {
    cv->fillRect(x, position.y(), LineWidth, height, ink);
    if (line <= ColCount) x += ColWidths[line] + frame();
  }
  int y = position.y();
  for (int r = first; r <= last + 1; ++r) {
    cv->fillRect(position.x(), y, width, LineWidth, ink);
    if (r <= last) y += RowHeights[r] + frame();
  }
}

bool TPrLargeText::RecalcSize(const PrintRect& area) {
  QPainter& canvas = pp.cv();
  SetFontSize(canvas, FontSize);
  pg = std::make_unique<TPrintGridData>(canvas, CellText, RowCount, ColCount);
  // The resolution is rounded to whole dots of 1/96 inch: at 300 dpi, (300 + 48) / 96 = 3. A
  // minimum of 1 keeps lines visible at low resolutions.
  pg->CellInset = pg->LineWidth = std::max(1, (pp.Resolution.horizontal + kReferenceDpi / 2) / kReferenceDpi);
  pg->GetMinStrsWidth();
  pg->GetMaxStrsWidth();
  // The width offered is the page width less the two side margins, not the free area's width.
  const bool ok = pg->CalcWidth(pp.PageRect.width() - 2 * SideMargin);
  if (ok) pg->CalcHeight();
  Width = pg->TotalWidth;
  Height = pg->TotalHeight;
  // The table must also fit the height left in the area, since it is never split.
  return ok && area.height() >= Height;
}

void TPrLargeText::Draw(QPoint position) {
  QPainter& canvas = pp.cv();
  SetFontSize(canvas, FontSize);
  // x comes from the page width, not from position.x(), so the table is centred on the page.
  const QPoint corner(HalfDown(pp.PageRect.width() - pg->TotalWidth), position.y());
  // Drawing may be on another canvas than the one the table was measured on.
  pg->cv = &canvas;
  pg->PrintText(corner, 1, RowCount);
  // The grid is drawn after the texts, so the lines lie over them.
  pg->PaintGrid(corner, 1, RowCount);
}

}  // namespace chipdex
