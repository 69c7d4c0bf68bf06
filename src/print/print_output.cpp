// The print window's output: the printer, picture files, PDF documents.
#include "print/print_output.h"

#include "core/error.h"
#include "core/text_encoding.h"
#include "print/page_files.h"
#include "print/printer_panel.h"
#include "print/system_printer.h"
#include "shell/window_control.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPainter>

namespace chipdex {

namespace {

const QString kTooManyElements = QStringLiteral("Выбрано слишком много элементов");
const QString kBitmapFilter = QStringLiteral("Bitmap(*.bmp)");
const QString kPdfFilter = QStringLiteral("PDF (*.pdf)");

// The suffix test ignores case, so "Report.PDF" counts as a PDF name and "scan.BMP" as a picture
// name.
bool isPdfName(const QString& fileName) { return fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive); }
bool isBitmapName(const QString& fileName) { return fileName.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive); }

// A group printout needs at least one chosen chip; a one-chip printout also needs a current one.
bool nothingToPrint(const PrintChoice& choice) { return choice.items.empty() || (choice.oneChip && choice.current < 0); }

// A queue that takes no jobs is reported in the print service's words before
// anything is composed.
void refuseClosedQueue(const SystemPrinter& printer) {
  const QString refusal = printer.QueueRefusal();
  if (!refusal.isEmpty()) throw Error(refusal.toStdString());
}

// After a job: the print service's refusal in its words, else a failure of the
// job (ended: whether the painting ended well) naming the printer.
void reportJobOutcome(const SystemPrinter& printer, bool ended) {
  const QString answer = printer.JobRefusal();
  if (!answer.isEmpty()) throw Error(answer.toStdString());
  if (!ended || printer.JobFailed())
    throw Error(formatMessage("Не удалось напечатать на принтере %s", printer.PrinterName().toStdString()));
}

}  // namespace

PrintOutput::PrintOutput(DataStore& store, const CatalogueData& catalogue, const ElementState& element,
                         PrintState& printing, PrinterPanel& printer, QWidget& window)
    : store_(store), catalogue_(catalogue), element_(element), printing_(printing), printer_(printer),
      window_(window) {}

PrintOutput::~PrintOutput() = default;

// A fresh bundle on each call; the objects it refers to are members that outlive every job
// composed from it.
PrintSources PrintOutput::sources() {
  return {CatalogueFilesOf(store_), catalogue_, element_, printing_.Labels};
}

QString PrintOutput::title() const { return fromCp1251(PrintTitle(catalogue_, element_.CurrentCategory)); }

void PrintOutput::tellTooManyElements() {
  QMessageBox::information(&window_, QApplication::applicationDisplayName(), kTooManyElements);
}

// When no chip is chosen, nothing is returned and the user is not told. The message appears only
// when composing itself yields no job.
std::unique_ptr<TPPages> PrintOutput::PagePictureJob(const PrintChoice& choice) {
  if (nothingToPrint(choice)) return nullptr;
  PrintSources from = sources();
  std::unique_ptr<TPPages> job =
      ComposeOnPagePicture(printing_, from, choice, printer_.PagePictureSize(), printer_.PrinterFont);
  if (!job) tellTooManyElements();
  return job;
}

// The job must not be null when the file turns out to be a picture file, since its pages are drawn
// from it.
void PrintOutput::SaveToFile(std::unique_ptr<TPPages> job, const PrintChoice& choice) {
  const QString chosenFile = printer_.OutputFile();
  const QString fileName = chosenFile.isEmpty() ? chooseFile() : chosenFile;
  if (fileName.isEmpty()) return;
  // The printer's set-up writes PDF documents: its file is one unless named .bmp.
  if (chosenFile.isEmpty() ? isPdfName(fileName) : !isBitmapName(fileName)) {
    // The 96-dpi picture job is let go here, because the PDF composes its own job at its own
    // resolution.
    job.reset();
    savePdf(fileName, choice);
    return;
  }
  const WaitCursor hourglass;
  SavePagePictures(*job, printing_.PageBitmap, fileName);
}

QFileDialog& PrintOutput::saveDialog() {
  // Built when first needed: a file dialog is costly to build, and most
  // printouts never ask for one.
  if (!SaveDialog1) {
    SaveDialog1 = new QFileDialog(&window_);
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setNameFilters({kBitmapFilter, kPdfFilter});
    SaveDialog1->setDefaultSuffix(QStringLiteral("bmp"));
    // The default suffix follows the chosen filter, so a name typed with no suffix gets ".pdf"
    // under the PDF filter and ".bmp" otherwise.
    QObject::connect(SaveDialog1, &QFileDialog::filterSelected, SaveDialog1, [this](const QString& filter) {
      SaveDialog1->setDefaultSuffix(filter == kPdfFilter ? QStringLiteral("pdf") : QStringLiteral("bmp"));
    });
  }
  return *SaveDialog1;
}

QString PrintOutput::chooseFile() {
  QFileDialog& dialog = saveDialog();
  // Returns empty both when the dialog is cancelled and when it is accepted with no file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void PrintOutput::savePdf(const QString& fileName, const PrintChoice& choice) {
  PdfPageSetup setup = DefaultPdfPage(printer_.landscape());
  setup.font = printer_.PrinterFont;
  // With a printer, the PDF takes the printer's page layout and resolution, so its pages match the
  // printed ones. Without one, it keeps the default page in the panel's orientation.
  if (printing_.PrinterAvailable) {
    setup.layout = printer_.Printer().Device().pageLayout();
    setup.dotsPerInch = printer_.Printer().Resolution();
  }
  PrintSources from = sources();
  const WaitCursor hourglass;
  const int pages = SavePdf(fileName, title(), setup, [&](QPainter& canvas, PrintResolution resolution) {
    return ComposePrintout(printing_, from, choice, canvas, resolution);
  });
  // SavePdf reports the pages written; zero means composing gave no job.
  if (pages == 0) tellTooManyElements();
}

void PrintOutput::Print(const PrintChoice& choice) {
  // The printer's name is shown even when nothing is printed.
  printer_.ShowPrinterName();
  if (nothingToPrint(choice) || !printing_.PrinterAvailable) return;
  SystemPrinter& printer = printer_.Printer();
  QPagedPaintDevice& device = printer.Device();
  // Throws before anything is composed or painted.
  refuseClosedQueue(printer);
  const WaitCursor hourglass;
  // The job is composed on a stand-in of the printer's page first: a job that
  // can't be composed never reaches the printer (Qt's printer submits even an
  // aborted job).
  PageStandIn standIn(device.pageLayout(), printer.Resolution(), printer_.PrinterFont);
  PrintSources from = sources();
  const std::unique_ptr<TPPages> job =
      ComposePrintout(printing_, from, choice, standIn.canvas(), printer_.PrinterResolution());
  if (!job) {
    tellTooManyElements();
    return;
  }
  printer.SetDocName(title());
  // The service's last answer is cleared only now, so that reportJobOutcome reads the answer to
  // this job alone.
  printer.ForgetLastAnswer();
  QPainter canvas;
  if (!canvas.begin(&device))
    throw Error(formatMessage("Не удалось начать печать на принтере %s", printer.PrinterName().toStdString()));
  for (int i = 0; i < job->PageCount(); ++i) {
    // A new page goes between pages, not before the first, so the job is never given a leading
    // blank page.
    if (i > 0) device.newPage();
    job->DrawPage(canvas, i);
  }
  reportJobOutcome(printer, canvas.end());
}

void PrintOutput::PrintFirmText(const QString& text) {
  printer_.ShowPrinterName();
  if (!printing_.PrinterAvailable) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), QString::fromUtf8(kNoPrinterText));
    return;
  }
  SystemPrinter& printer = printer_.Printer();
  refuseClosedQueue(printer);
  printer.SetDocName(QStringLiteral(" "));
  printer.ForgetLastAnswer();
  const WaitCursor hourglass;
  PrintTextDocument(printer.Device(), text, printer_.PrinterFont);
  // No painting result is available here, so only the service's answer and JobFailed decide the
  // outcome.
  reportJobOutcome(printer, true);
}

}  // namespace chipdex
