// TForm2: the data module, a window that is never shown.
#include "catalogue/data_module.h"

#include "catalogue/catalogue_data.h"
#include "shell/named_fonts.h"
#include "shell/program.h"

namespace chipdex {

TForm2::TForm2(Program& program)
    : QWidget(nullptr), LbSelectedFont(SystemFont(17)), LBNormalFont(SystemFont(16)), LBAnlgIsFont(SystemFont(17)),
      program_(program) {
  LbSelectedFont.setBold(true);
  LBAnlgIsFont.setUnderline(true);
}

void TForm2::FormCreate() { LoadCatalogueLists(program_.Files(), program_.catalogue); }

}  // namespace chipdex
