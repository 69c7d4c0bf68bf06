#pragma once
// TForm2: the data module, a window that is never shown. Its creation loads
// the catalogue lists; its labels hold the named fonts the other windows use.

#include <QWidget>

class QLabel;

namespace chipdex {

struct Program;

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm2(Program& program);

  // The creation step: the start-up loads of the catalogue lists.
  void FormCreate();

  // The current table row's font.
  QLabel* LbSelectedFont;
  // The table's font.
  QLabel* LBNormalFont;
  // The element list's font for chips with known suppliers.
  QLabel* LBAnlgIsFont;
  // The font of printed texts.
  QLabel* PrintFont;

 private:
  Program& program_;
};

}  // namespace chipdex
