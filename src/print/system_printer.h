#pragma once
// The print service's printer. It lives in a module of its own (Qt Print
// Support and the print service's library come with it), loaded when a
// printer is first made; the program reaches it only through this interface.

#include <QPageLayout>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace chipdex {

class SystemPrinter {
 public:
  virtual ~SystemPrinter() = default;

  // The printer as a paint device: a painter begun on it starts a job, its
  // end submits the job. Its layout is the printer's page.
  virtual QPagedPaintDevice& Device() = 0;
  // The printer's resolution in dots per inch.
  virtual int Resolution() const = 0;

  virtual QString PrinterName() const = 0;
  virtual void SetPrinterName(const QString& name) = 0;
  // The printer named, or when the print service doesn't know it, its default
  // printer or else its first one, becomes the printer. Returns its name;
  // empty when there is none or it can't be used.
  virtual QString UsablePrinterName() = 0;

  // The print dialog over `parent`, offering the page size and, with
  // `toFile`, printing to a file. Returns whether the user confirmed.
  virtual bool PrintDialog(QWidget& parent, bool toFile) = 0;
  // The file printed into; empty while printing to the printer.
  virtual QString OutputFileName() const = 0;
  virtual void SetOutputFileName(const QString& fileName) = 0;
  // Prints to the printer again, not into a file.
  virtual void PrintToPrinter() = 0;

  virtual void SetDocName(const QString& name) = 0;
  // The last job failed or was aborted.
  virtual bool JobFailed() const = 0;

  // What the print service says, which the printer does not pass on: why the
  // printer's queue takes no jobs now (empty when it takes them or the
  // service does not know it); forgetting any earlier answer, so that the
  // next answer speaks of the next job only; and its message when the job
  // submitted last was refused (empty when it was taken).
  virtual QString QueueRefusal() const = 0;
  virtual void ForgetLastAnswer() = 0;
  virtual QString JobRefusal() const = 0;
};

// The printer, at high resolution. Throws Error with a message for the user
// when the printing module can't be loaded.
std::unique_ptr<SystemPrinter> CreateSystemPrinter();

}  // namespace chipdex

// The printing module's one entry point; the caller owns the printer.
extern "C" chipdex::SystemPrinter* chipdex_create_printer();
