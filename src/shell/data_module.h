#pragma once
// TForm2: the data module, a window that is never shown. Its creation loads
// the catalogue lists; it holds the named fonts the other windows draw with.

#include <QFont>
#include <QWidget>

namespace chipdex {

struct Program;

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm2(Program& program);

  // The creation step: the start-up loads of the catalogue lists.
  void FormCreate();

  // The named fonts keep their design size on every screen: they are drawn in
  // tables whose column widths are fixed in pixels.
  // The current table row's font.
  QFont LbSelectedFont;
  // The table's font.
  QFont LBNormalFont;
  // The element list's font for chips with known suppliers.
  QFont LBAnlgIsFont;

 private:
  Program& program_;
};

}  // namespace chipdex
