// TForm2: the data module, a window that is never shown.
#include "shell/data_module.h"

#include "app/program.h"
#include "catalogue/catalogue_data.h"
#include "layout/named_fonts.h"

namespace chipdex {

TForm2::TForm2(Program& program)
    : QWidget(nullptr), LbSelectedFont(SystemFont(17)), LBNormalFont(SystemFont(16)), LBAnlgIsFont(SystemFont(17)),
      program_(program) {
  LbSelectedFont.setBold(true);
  LBAnlgIsFont.setUnderline(true);
}

void TForm2::FormCreate() { LoadCatalogueLists(program_.Files(), program_.catalogue); }

}  // namespace chipdex
