// The printing module: Qt's printer, its print dialog and the print service's
// answers behind SystemPrinter.
#include "print/print_queue.h"
#include "print/system_printer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace chipdex {

namespace {

class QtSystemPrinter final : public SystemPrinter {
 public:
  // HighResolution makes the painter work at the printer's own resolution, which Resolution() then
  // reports.
  QtSystemPrinter() : printer_(QPrinter::HighResolution) {}

  QPagedPaintDevice& Device() override { return printer_; }
  int Resolution() const override { return printer_.resolution(); }

  QString PrinterName() const override { return printer_.printerName(); }
  void SetPrinterName(const QString& name) override { printer_.setPrinterName(name); }

  // Fallback order: the stored name if the print service knows it, else the service's default
  // printer, else its first listed printer; only a found replacement is written into the printer.
  QString UsablePrinterName() override {
    QString name = printer_.printerName();
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull()) {
      name = QPrinterInfo::defaultPrinterName();
      if (name.isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty())
        name = QPrinterInfo::availablePrinterNames().first();
      if (!name.isEmpty()) printer_.setPrinterName(name);
    }
    // A name is returned only when the printer also reports itself valid, so an empty result means
    // nothing can be printed.
    if (name.isEmpty() || !printer_.isValid()) return {};
    return name;
  }

  bool PrintDialog(QWidget& parent, bool toFile) override {
    QPrintDialog dialog(&printer_, &parent);
    // The page size is always offered; the print-to-file choice only when toFile is set, and the
    // dialog writes the user's settings straight into printer_.
    dialog.setOptions(toFile ? QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                             : QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
  }

  QString OutputFileName() const override { return printer_.outputFileName(); }
  void SetOutputFileName(const QString& fileName) override { printer_.setOutputFileName(fileName); }
  // The output format is reset explicitly as well as the file name, so later jobs go to the
  // physical printer.
  void PrintToPrinter() override {
    printer_.setOutputFileName(QString());
    printer_.setOutputFormat(QPrinter::NativeFormat);
  }

  void SetDocName(const QString& name) override { printer_.setDocName(name); }
  bool JobFailed() const override {
    // Read after a job ends: an error or an aborted job both count as failure.
    return printer_.printerState() == QPrinter::Error || printer_.printerState() == QPrinter::Aborted;
  }

  // The queue queries are keyed by the current printer's name; JobRefusal takes none.
  QString QueueRefusal() const override { return chipdex::QueueRefusal(printer_.printerName()); }
  void ForgetLastAnswer() override { chipdex::ForgetLastAnswer(printer_.printerName()); }
  QString JobRefusal() const override { return chipdex::JobRefusal(); }

 private:
  QPrinter printer_;
};

}  // namespace

}  // namespace chipdex

// Unmangled, exported factory found by name when the module is loaded; the object is allocated
// with new and CreateSystemPrinter wraps it in a unique_ptr.
extern "C" Q_DECL_EXPORT chipdex::SystemPrinter* chipdex_create_printer() { return new chipdex::QtSystemPrinter(); }
