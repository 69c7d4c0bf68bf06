#pragma once
// A string grid on the screen: a view over a StringGrid with fixed rows and
// columns that stay in place, rows of their own heights, scrolling by whole
// rows and columns, a current cell moved by the keyboard and the mouse, and
// cells drawn by the owner or in the ordinary way. The grid (texts, widths,
// heights, current cell, top row) is the model; the view only shows it and
// reports the user's actions. Shown as a list, the view shows column 0 alone,
// one line of its font to a row.

#include "catalogue/string_grid.h"

#include <QAbstractScrollArea>

#include <functional>
#include <memory>

namespace chipdex {

class HintWindow;

enum class CellLines { Single, Wrapped };

class StringGridView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit StringGridView(QWidget* parent = nullptr);
  ~StringGridView() override;

  // Events, named as the grid's owner handles them.
  // Draws cell (col, row) into rect (viewport coordinates); the painter is clipped to it.
  std::function<void(QPainter&, int col, int row, const QRect& rect)> OnDrawCell;
  // The user (or FocusCell) moves to (col, row); false keeps the current cell.
  std::function<bool(int col, int row)> OnSelectCell;
  // The current cell was moved by the user or by FocusCell.
  std::function<void()> OnClick;
  // A double click on a cell, after its press has made the cell current.
  std::function<void()> OnDblClick;
  // The user moved the input focus into the view (not the window's activation).
  std::function<void()> OnEnter;
  std::function<void(QMouseEvent&, int col, int row)> OnMouseUp;
  // The mouse rests over (col, row); globalPos is the mouse position. Without
  // it, a cell whose text is cut shows the whole text as a hint.
  std::function<void(int col, int row, QPoint globalPos)> OnHint;
  // The user has dragged the right edge of column col's heading to a new width.
  std::function<void(int col)> OnColumnResized;

  void setGrid(StringGrid* grid);
  StringGrid* grid() const { return grid_; }
  void setFixed(int fixedCols, int fixedRows);
  int fixedCols() const { return fixedCols_; }
  int fixedRows() const { return fixedRows_; }
  // Every row of the grid one line of the view's font high (with the text
  // inset above and below); the heights are set as the rows are shown.
  void fitRowsToFont();
  // Lines between the cells, this many pixels wide (0: none, the default).
  void setGridLineWidth(int width);
  int gridLineWidth() const { return gridLineWidth_; }
  // The columns can be widened and narrowed by dragging the right edge of
  // their heading cell, or the current one with Ctrl+Shift+Right and
  // Ctrl+Shift+Left; hidden columns, 1 pixel wide, can't.
  void setColumnsResizable(bool resizable) { columnsResizable_ = resizable; }
  // A list: no fixed cells; column 0 as wide as the view less 1 pixel, so only
  // it shows; every row one line of the view's font high.
  void setListStyle();

  // The ordinary drawing of a cell: the current cell highlighted, the fixed
  // cells in the button colour, the text on one line 2 pixels in from the
  // cell's left and top, the grid lines at its right and bottom.
  void DrawCellDefault(QPainter& painter, int col, int row, const QRect& rect) const;

  // After the grid's size, widths, heights, current cell or top row changed:
  // scroll ranges recomputed, the top row and left column kept in range, all repainted.
  void gridChanged();

  int leftCol() const { return leftCol_; }
  void setLeftCol(int col);
  void setTopRow(int row);
  // The number of scrolling rows and columns wholly inside the view.
  int visibleRowCount() const;
  int visibleColCount() const;

  // Moves the current cell as the user does: asks OnSelectCell, scrolls the cell
  // into view, repaints the old and new rows, then runs OnClick.
  bool FocusCell(int col, int row);
  // Scrolls so that the current cell is wholly visible.
  void showCurrentCell();

  // Viewport rectangle of a cell, empty when it is not on screen.
  QRect cellRect(int col, int row) const;
  bool cellAt(QPoint viewportPos, int& col, int& row) const;
  void updateRow(int row);
  void updateCell(int col, int row);

  // A hint beside a cell; it goes when the mouse leaves the cell.
  void showHint(const QString& text, QPoint screenTopLeft, int maxWidth, int col, int row);
  // A hint at the cell's left edge below it, or above it when below would
  // reach past the bottom of the screen (HintPosition).
  void showHintBelowCell(const QString& text, int maxWidth, int col, int row);
  void hideHint();
  HintWindow& hintWindow();
  // When the text of (col, row), drawn in the font as the grids draw it, is cut
  // by its cell or by the view, shows the whole text as a hint below the cell.
  // Returns whether it did.
  bool showCutCellHint(int col, int row, const QFont& font, CellLines lines);

 protected:
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // The current cell of the grid with the keyboard shows a focus frame.
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The rows or the columns of the view: how many, how many fixed, the first
  // scrolling one shown, the view's length across them and each one's length.
  struct Lines {
    int count;
    int fixed;
    int first;
    int viewLength;
    std::function<int(int)> length;
    int fixedLength() const;
    // The greatest first line that still fills the view.
    int maxFirst() const;
    // The lines from `first` on wholly inside the view.
    int wholeFromFirst() const;
  };
  Lines rows() const;
  Lines cols() const;
  static void drawFocusFrame(QPainter& painter, const QRect& rect);
  int rowCount() const;
  int colCount() const;
  int rowHeight(int row) const;
  int colWidth(int col) const;
  int fixedHeight() const;
  int fixedWidth() const;
  int maxTopRow() const;
  int maxLeftCol() const;
  // Left x of a column / top y of a row in viewport coordinates, or -1 when not shown.
  int colX(int col) const;
  int rowY(int row) const;
  void updateScrollBars();
  void scrollToShow(int col, int row);
  void moveBy(int dCol, int dRow);
  // A list's column 0 takes the view's width.
  void fitListColumn();
  // The column whose heading's right edge is under the point, -1 when none.
  int resizeEdgeAt(QPoint viewportPos) const;
  void resizeCurrentColumn(int by);

  StringGrid* grid_ = nullptr;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int leftCol_ = 1;
  bool syncingScrollBars_ = false;
  bool list_ = false;
  int gridLineWidth_ = 0;
  int lineHeight_ = 0;  // a list's row height
  std::unique_ptr<HintWindow> hint_;
  int hintCol_ = -1;
  int hintRow_ = -1;
  bool columnsResizable_ = false;
  // The column being resized by a drag, the drag's start and the column's width then.
  int resizingCol_ = -1;
  int resizeStartX_ = 0;
  int resizeStartWidth_ = 0;
};

// A cell's text as the grids draw it: inside the cell less kCellTextInset on
// every side, from the top left, on one line or wrapped at blanks.
void DrawCellText(QPainter& painter, const QRect& cell, const QString& text, CellLines lines);
// Whether the text drawn so in `cell` reaches past `shown`, the part of the
// cell that can be seen.
bool CellTextCut(const QFont& font, const QRect& cell, const QRect& shown, const QString& text, CellLines lines);

}  // namespace chipdex
