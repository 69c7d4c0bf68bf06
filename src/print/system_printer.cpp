// Making the printer: the printing module is loaded on first use.
#include "print/system_printer.h"

#include "shell/module_loader.h"

namespace chipdex {

std::unique_ptr<SystemPrinter> CreateSystemPrinter() {
  const auto create = reinterpret_cast<decltype(&chipdex_create_printer)>(
      ProgramModuleFunction(QStringLiteral(CHIPDEX_PRINTING_MODULE), "chipdex_create_printer",
                            "Печать недоступна: не удаётся загрузить модуль %s"));
  return std::unique_ptr<SystemPrinter>(create());
}

}  // namespace chipdex
