#pragma once
// Composing a printout from chips of the element window's table: either the
// parameters of a group of chips side by side in one table (a column per chip,
// a row per parameter any of them has), or one chip's title, name line, notes,
// block diagram, connection diagram, package drawing and parameter table.

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_files.h"
#include "element/element_state.h"
#include "print/page_model.h"

#include <QPainter>

#include <memory>
#include <string>
#include <vector>

namespace chipdex {

// A chip chosen for printing: its name and its row in the element table Stb.
struct PrintItem {
  std::string name;  // code page 1251
  int row = 0;
};

// The chips to print in their order, the current one, and the kind of printout.
struct PrintChoice {
  std::vector<PrintItem> items;
  int current = -1;  // index into items; -1: none
  bool oneChip = true;

  const PrintItem* currentItem() const {
    return current >= 0 && current < static_cast<int>(items.size()) ? &items[current] : nullptr;
  }
};

// The category's label list ("nrint" + report number + ".txt"): line k is the
// printed label of table column k. Loaded when a label is first asked for, kept
// until the element window loads another category.
class LabelList {
 public:
  // The label of a table column; empty past the end of the list.
  const std::string& Label(const CatalogueFiles& files, const CatalogueData& catalogue, int category, int column);
  void Clear() { loaded_ = false; lines_.clear(); }
  bool Loaded() const { return loaded_; }

 private:
  std::vector<std::string> lines_;
  bool loaded_ = false;
};

// What composing reads: the catalogue, the element window's table and state
// (never changed by composing), and the label list. The objects named here (not this bundle) must live and
// stay unchanged while a job built from them is drawn, since table texts are
// read again at every drawing.
struct PrintSources {
  CatalogueFiles files;
  const CatalogueData& catalogue;
  const ElementState& element;
  LabelList& labels;
};

// The printing state the program keeps: whether a printer is usable, the
// columns of the job under way, the job the preview shows and the picture
// pages are drawn on at 96 dpi.
struct PrintState {
  bool PrinterAvailable = false;
  std::vector<int> PrintColumnList;
  std::unique_ptr<TPPages> PrintPageList;
  QImage PageBitmap;
  LabelList Labels;
};

// The category title: the title of every printout and the name of the print job.
std::string PrintTitle(const CatalogueData& catalogue, int category);

// The Stb columns the job's table prints, in increasing order: those where the
// current chip (one chip) or any chosen chip (group) has a value. The last two
// columns, pictures and notes, are never printed. Empty in one-chip mode
// without a current chip.
std::vector<int> BuildColumnList(const StringGrid& table, const PrintChoice& choice);

// The font sizes and margins of a printout.
inline constexpr int kHeadingFontSize = -15;  // a 15-point character cell
inline constexpr int kNotesFontSize = -10;
inline constexpr int kTableFontSize = 10;  // a 10-point character height

// Lays the job out on the canvas (its font set by the caller) at the
// resolution. Empty when the table does not fit a page (too many chips, words
// too wide, or too tall), or when there is nothing to print.
std::unique_ptr<TPPages> BuildPrintPages(QPainter& canvas, PrintResolution resolution, const PrintChoice& choice,
                                         const std::vector<int>& columns, PrintSources& sources);

// BuildColumnList into the state's PrintColumnList, then BuildPrintPages.
std::unique_ptr<TPPages> ComposePrintout(PrintState& state, PrintSources& sources, const PrintChoice& choice,
                                         QPainter& canvas, PrintResolution resolution);
// The same on the state's page picture, made a fresh white picture of the
// page size at 96 dpi, with the font: the pages of the preview and of
// picture files.
std::unique_ptr<TPPages> ComposeOnPagePicture(PrintState& state, PrintSources& sources, const PrintChoice& choice,
                                              QSize pageSize, const QFont& font);

}  // namespace chipdex
