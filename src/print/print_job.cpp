/*
 * Composes a printout's page list from the element table's chosen rows. BuildColumnList picks the
 * parameter columns holding a value in any chosen row. BuildPrintPages creates the heading, notes,
 * picture and table objects and adds them in order to a TPPages, giving null when nothing is
 * chosen or the table fits nowhere. ComposePrintout stores the column list in the print state
 * before composing, and ComposeOnPagePicture does the same on a fresh 96-dpi page picture.
 */
#include "print/print_job.h"

#include "catalogue/picture_names.h"
#include "element/category_table.h"
#include "element/page_set.h"
#include "print/page_files.h"
#include "print/grid_printing.h"

#include <algorithm>

namespace chipdex {

namespace {

// Label returns a reference to this for an out-of-range column, so it must outlive every caller:
// hence a namespace-scope empty string.
const std::string kNoLabel;

// The notes as the notes page holds them: lines joined with CR LF, none after
// the last; and the width of the widest line.
struct NotesBlock {
  std::string text;
  int widest = 0;
};

// Each line is measured in the canvas's current font, so the notes' font size must be set before
// the call, as BuildPrintPages does.
NotesBlock notesBlock(const QPainter& canvas, const std::string& notes) {
  std::vector<std::string> lines;
  SplitLines(notes, lines);
  NotesBlock block;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) block.text += "\r\n";
    block.text += lines[i];
    block.widest = std::max(block.widest, TextWidth(canvas, lines[i]));
  }
  return block;
}

// The heading size is set on the canvas here, so LineHeight is one line of that size plus 3
// pixels.
TPrCenterText& heading(TPPages& pages, QPainter& canvas, std::string text) {
  auto& block = pages.Create<TPrCenterText>();
  block.Text = std::move(text);
  block.FontSize = kHeadingFontSize;
  SetFontSize(canvas, block.FontSize);
  block.LineHeight = LineTextHeight(canvas) + 3;
  return block;
}

TPrBitmap& picture(TPPages& pages, const CatalogueFiles& files, const std::string& member) {
  auto& bitmap = pages.Create<TPrBitmap>();
  bitmap.PictureName = files.path(member);
  return bitmap;
}

TPrLargeText& table(TPPages& pages, int rows, int columns, CellTextProvider cellText) {
  auto& grid = pages.Create<TPrLargeText>();
  // A tenth of an inch at the target's horizontal resolution: 10 pixels at 96 dpi, since 9.6
  // rounds up.
  grid.SideMargin = TenthOfInch(pages.Resolution.horizontal);
  grid.FontSize = kTableFontSize;
  grid.RowCount = rows;
  grid.ColCount = columns;
  grid.CellText = std::move(cellText);
  return grid;
}

std::string cellOf(const StringGrid& grid, int col, int row) { return std::string(grid.textAt(col, row)); }

}  // namespace

const std::string& LabelList::Label(const CatalogueFiles& files, const CatalogueData& catalogue, int category,
                                    int column) {
  // The lines are read on the first call only; later calls reuse them whatever catalogue or
  // category they pass.
  if (!loaded_) {
    lines_ = files.lines(LabelListName(catalogue, category));
    loaded_ = true;
  }
  return column >= 0 && column < static_cast<int>(lines_.size()) ? lines_[column] : kNoLabel;
}

std::string PrintTitle(const CatalogueData& catalogue, int category) { return CategoryTitle(catalogue, category); }

std::vector<int> BuildColumnList(const StringGrid& table, const PrintChoice& choice) {
  std::vector<int> rows;
  // One-chip printing looks only at the current item's row; otherwise at every chosen item's row.
  if (choice.oneChip) {
    if (const PrintItem* item = choice.currentItem()) rows.push_back(item->row);
  } else {
    for (const PrintItem& item : choice.items) rows.push_back(item.row);
  }
  std::vector<int> columns;
  if (rows.empty()) return columns;
  // The last two columns never count: they hold the picture names and the notes read below. With
  // 12 columns the candidates are 0 to 9.
  for (int k = 0; k <= table.colCount() - 3; ++k) {
    const bool hasValue =
        std::any_of(rows.begin(), rows.end(), [&](int row) { return !std::string_view(table.textAt(k, row)).empty(); });
    if (hasValue) columns.push_back(k);
  }
  return columns;
}

std::unique_ptr<TPPages> BuildPrintPages(QPainter& canvas, PrintResolution resolution, const PrintChoice& choice,
                                         const std::vector<int>& columns, PrintSources& sources) {
  const PrintItem* current = choice.currentItem();
  // An empty choice gives null before any page list is made.
  if (choice.oneChip ? current == nullptr : choice.items.empty()) return nullptr;

  auto pages = std::make_unique<TPPages>(sources.files.container, canvas, resolution);
  TPrCenterText& title = heading(*pages, canvas, PrintTitle(sources.catalogue, sources.element.CurrentCategory));
  const StringGrid& stb = sources.element.Stb;
  // The providers outlive this call: they hold the sources' parts, not the
  // sources themselves.
  LabelList& labels = sources.labels;
  const CatalogueData& catalogue = sources.catalogue;
  const CatalogueFiles files = sources.files;
  const int category = sources.element.CurrentCategory;
  const CellTextProvider label = [&labels, &catalogue, files, category, columns](int, int row) {
    return labels.Label(files, catalogue, category, columns[row]);
  };
  const int rows = static_cast<int>(columns.size());
  bool placed = false;

  if (choice.oneChip) {
    // The chip's pictures and notes are read here from its own row: the
    // element window's chip stays as it is.
    const int chipRow = current->row;
    // Notes come from the last column and picture names from the one before it.
    const std::string notes = NotesFromCell(stb.textAt(stb.colCount() - 1, chipRow));
    const PictureNames names = SplitPictureNames(stb.textAt(stb.colCount() - 2, chipRow));

    TPrCenterText& name = heading(*pages, canvas, cellOf(stb, 0, chipRow) + " - " + cellOf(stb, 2, chipRow));

    auto& notesText = pages->Create<TPrCenterText>();
    notesText.Alignment = TPrCenterText::TAlignment::Left;
    notesText.FontSize = kNotesFontSize;
    SetFontSize(canvas, notesText.FontSize);
    const NotesBlock block = notesBlock(canvas, notes);
    notesText.Text = block.text;
    notesText.LineHeight = LineTextHeight(canvas) + 3;
    notesText.BoxWidth = block.widest;

    // Column 0 holds the labels, column 1 the chip's value for the same parameter; row r is the
    // parameter in columns[r].
    TPrLargeText& parameters = table(*pages, rows, 2, [label, &stb, columns, chipRow](int col, int row) {
      return col == 0 ? label(col, row) : cellOf(stb, columns[row], chipRow);
    });
    // Creating an object only makes the page list its owner; the AddObject calls below decide the
    // order and the pages.
    TPrBitmap& package = picture(*pages, sources.files, PackageMember(names.package));
    TPrBitmap& diagram = picture(*pages, sources.files, DiagramMember(names.diagram));
    TPrBitmap& scheme = picture(*pages, sources.files, DiagramMember(names.scheme));

    // Only the table's AddObject result is kept: a heading, notes block or picture that fits
    // nowhere does not stop the job.
    pages->AddObject(title);
    pages->AddObject(name);
    pages->AddObject(notesText);
    // The diagram must be placed before its Width is read below, since measuring it sets Width.
    pages->AddObject(diagram);
    // A missing block diagram prints as the one-point placeholder: the
    // connection diagram then takes its place on that page, shrunk if need be.
    scheme.Forced = diagram.Width == 1;
    pages->AddObject(scheme);
    pages->AddObject(package);
    placed = pages->AddObject(parameters);
  } else {
    std::vector<int> chipRows;
    for (const PrintItem& item : choice.items) chipRows.push_back(item.row);
    // Column 0 holds the labels and column c the c-th chosen chip, so the table has one column
    // more than there are chips.
    TPrLargeText& parameters =
        table(*pages, rows, static_cast<int>(chipRows.size()) + 1, [label, &stb, columns, chipRows](int col, int row) {
          return col == 0 ? label(col, row) : cellOf(stb, columns[row], chipRows[col - 1]);
        });
    pages->AddObject(title);
    placed = pages->AddObject(parameters);
  }
  // When the table fits nowhere the page list is dropped, and every object it owns with it.
  if (!placed) return nullptr;
  // Frees the objects that were created but never placed, such as a picture that fitted on no
  // page.
  pages->ReleaseUnplaced();
  return pages;
}

std::unique_ptr<TPPages> ComposePrintout(PrintState& state, PrintSources& sources, const PrintChoice& choice,
                                         QPainter& canvas, PrintResolution resolution) {
  // The table providers capture their own copy of this column list.
  state.PrintColumnList = BuildColumnList(sources.element.Stb, choice);
  return BuildPrintPages(canvas, resolution, choice, state.PrintColumnList, sources);
}

std::unique_ptr<TPPages> ComposeOnPagePicture(PrintState& state, PrintSources& sources, const PrintChoice& choice,
                                              QSize pageSize, const QFont& font) {
  // A blank picture of the page size replaces the state's page picture; font and black pen are set
  // before composing, since the objects change only the font size.
  state.PageBitmap = BlankPagePicture(pageSize);
  QPainter canvas(&state.PageBitmap);
  canvas.setFont(font);
  canvas.setPen(Qt::black);
  return ComposePrintout(state, sources, choice, canvas, {kReferenceDpi, kReferenceDpi});
}

}  // namespace chipdex
