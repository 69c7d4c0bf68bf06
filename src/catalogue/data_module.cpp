// TForm2: the data module, a window that is never shown.
#include "catalogue/data_module.h"

#include "catalogue/catalogue_data.h"
#include "shell/named_fonts.h"
#include "shell/program.h"

#include <QLabel>

namespace chipdex {

namespace {

QLabel* fontLabel(QWidget* owner, QFont font) {
  auto* label = new QLabel(owner);
  label->setFont(font);
  return label;
}

}  // namespace

TForm2::TForm2(Program& program) : QWidget(nullptr), program_(program) {
  QFont selected = SystemFont(17);
  selected.setBold(true);
  LbSelectedFont = fontLabel(this, selected);
  QPalette black = LbSelectedFont->palette();
  black.setColor(QPalette::WindowText, Qt::black);
  LbSelectedFont->setPalette(black);
  LBNormalFont = fontLabel(this, SystemFont(16));
  QFont underlined = SystemFont(17);
  underlined.setUnderline(true);
  LBAnlgIsFont = fontLabel(this, underlined);
  PrintFont = fontLabel(this, ArialFont(16));
}

void TForm2::FormCreate() {
  // The named fonts are drawn in tables whose column widths are fixed in
  // pixels, so they keep their design size on every screen.
  LoadCatalogueLists(program_.Files(), program_.catalogue);
}

}  // namespace chipdex
