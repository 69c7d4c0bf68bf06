// The print window's printer panel: printer name, set-up, font, orientation.
#include "print/printer_panel.h"

#include "core/error.h"
#include "print/page_files.h"
#include "shell/push_buttons.h"
#include "print/print_job.h"
#include "print/system_printer.h"
#include "shell/error_report.h"

#include <QCheckBox>
#include <QDir>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace chipdex {

// The drawing box of the printer's name: its handler paints it.
class PaintBox : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void(QPainter&)> OnPaint;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (OnPaint) OnPaint(painter);
  }
};

PrinterPanel::PrinterPanel(PrintState& printing, QWidget& parent)
    : QWidget(&parent), printing_(printing) {
  PrinterFont = DefaultPrintFont();
  // The preview covers the panel and hides it, so that the keyboard does not
  // reach its controls; the panel keeps its room meanwhile.
  QSizePolicy panelPolicy = sizePolicy();
  panelPolicy.setRetainSizeWhenHidden(true);
  setSizePolicy(panelPolicy);
  Label2 = new QLabel(QStringLiteral("Текущий принтер:"), this);
  Label1 = new QLabel(QString::fromUtf8(kNoPrinterText), this);
  Label1->hide();
  PB1 = new PaintBox(this);
  PB1->setMinimumHeight(34);
  PB1->OnPaint = [this](QPainter& painter) { PB1Paint(painter); };
  Button4 = PlainButton(QStringLiteral("Выбор принтера"), this);
  Button5 = PlainButton(QStringLiteral("Настройка принтера"), this);
  Button6 = PlainButton(QStringLiteral("Шрифт"), this);
  rgPo = new QGroupBox(QStringLiteral("Ориентация бумаги"), this);
  Portrait = new QRadioButton(QStringLiteral("Книжная"), rgPo);
  Landscape = new QRadioButton(QStringLiteral("Альбомная"), rgPo);
  Portrait->setChecked(true);
  auto* orientation = new QVBoxLayout(rgPo);
  orientation->addWidget(Portrait);
  orientation->addWidget(Landscape);
  PrFile = new QCheckBox(QStringLiteral("Печать в файл"), this);
  PrFile->setToolTip(QStringLiteral("Сохранить страницы рисунками BMP или документом PDF"));
  // A file chosen in the printer's set-up holds while printing to a file is on.
  connect(PrFile, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) outputFile_.clear();
  });

  auto* panel = new QVBoxLayout(this);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addWidget(Label2);
  panel->addWidget(PB1);
  panel->addWidget(Button4);
  panel->addWidget(Button5);
  panel->addWidget(Button6);
  panel->addWidget(rgPo);
  panel->addWidget(PrFile);
  panel->addStretch();

  const std::vector<QWidget*> tabOrder{Button4, Button5, Button6, Portrait, Landscape, PrFile};
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  OnClick(Button4, this, &PrinterPanel::Button4Click);
  OnClick(Button5, this, &PrinterPanel::Button5Click);
  OnClick(Button6, this, &PrinterPanel::Button6Click);
  for (QRadioButton* item : {Portrait, Landscape})
    connect(item, &QRadioButton::clicked, this, [this] { Guarded([this] { rgPoClick(); }); });
}

PrinterPanel::~PrinterPanel() = default;

SystemPrinter& PrinterPanel::Printer() {
  if (!printer_) printer_ = CreateSystemPrinter();
  return *printer_;
}

void PrinterPanel::ShowPrinterName() {
  QString name;
  try {
    name = Printer().UsablePrinterName();
  } catch (const Error& error) {
    // Without its module there is no printer; saying why once is enough.
    if (!moduleFailureShown_) ReportError(error);
    moduleFailureShown_ = true;
  }
  printing_.PrinterAvailable = !name.isEmpty();
  if (name.isEmpty()) name = QString::fromUtf8(kNoPrinterText);
  Label1->setText(name);
  PB1->setToolTip(name);
  PB1->update();
}

void PrinterPanel::ShowPrinter() {
  ShowPrinterName();
  if (printing_.PrinterAvailable)
    setOrientationFromPrinter();
  else
    Portrait->setChecked(true);
}

void PrinterPanel::PB1Paint(QPainter& painter) {
  const QRect box = PB1->rect();
  painter.fillRect(box, PB1->palette().color(QPalette::Window));
  painter.setFont(PB1->font());
  painter.setPen(PB1->palette().color(QPalette::WindowText));
  const QString text = Label1->text();
  const QFontMetrics metrics = painter.fontMetrics();
  const QRect wrapped = metrics.boundingRect(box, Qt::AlignHCenter | Qt::TextWordWrap, text);
  const int line = metrics.boundingRect(QStringLiteral("Wg")).height();
  if (wrapped.height() <= line && wrapped.width() <= box.width()) {
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    return;
  }
  // A name that wraps into the box at blanks is shown so, from the top; one
  // that can't (a word too wide, or too many lines) is cut at its end, and its
  // tooltip holds it whole.
  const bool wordsFit = std::ranges::all_of(text.split(QLatin1Char(' '), Qt::SkipEmptyParts), [&](const QString& word) {
    return metrics.horizontalAdvance(word) <= box.width();
  });
  if (wordsFit && wrapped.height() <= box.height())
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
  else
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(text, Qt::ElideRight, box.width()));
}

PrintResolution PrinterPanel::PrinterResolution() const {
  const QPagedPaintDevice& device = printer_->Device();
  return {device.logicalDpiY(), device.logicalDpiX()};
}

QSize PrinterPanel::PagePictureSize() const {
  if (printing_.PrinterAvailable && printer_) {
    const PrintResolution resolution = PrinterResolution();
    const QPagedPaintDevice& device = printer_->Device();
    return {device.width() * kReferenceDpi / resolution.horizontal,
            device.height() * kReferenceDpi / resolution.vertical};
  }
  QSize page = DefaultPageSize();
  if (landscape()) page.transpose();
  return page;
}

bool PrinterPanel::landscape() const { return Landscape->isChecked(); }

bool PrinterPanel::PrintToFile() const { return PrFile->isChecked(); }

void PrinterPanel::setOrientationFromPrinter() {
  (Printer().Device().pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait)->setChecked(true);
}

void PrinterPanel::setPrinterOrientation() {
  Printer().Device().setPageOrientation(landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PrinterPanel::Button4Click() {
  Printer().PrintDialog(*window(), false);
  ShowPrinterName();
  if (printing_.PrinterAvailable) setOrientationFromPrinter();
}

void PrinterPanel::Button5Click() {
  SystemPrinter& printer = Printer();
  const QString printerName = printer.PrinterName();
  setPrinterOrientation();
  if (PrFile->isChecked())
    printer.SetOutputFileName(outputFile_.isEmpty() ? QDir::home().filePath(QStringLiteral("chipdex.pdf"))
                                                    : outputFile_);
  const bool confirmed = printer.PrintDialog(*window(), true);
  if (printing_.PrinterAvailable) setOrientationFromPrinter();
  // Printing to a file saves the pages through "Пе&чать" into the file chosen
  // here: the printer goes on printing to the printer.
  const QString chosen = printer.OutputFileName();
  PrFile->setChecked(!chosen.isEmpty());
  if (confirmed && !chosen.isEmpty()) outputFile_ = chosen;
  printer.PrintToPrinter();
  if (!printerName.isEmpty() && printer.PrinterName().isEmpty()) printer.SetPrinterName(printerName);
}

void PrinterPanel::Button6Click() {
  // The print font holds for every printout: on the printer, in the preview
  // and in files, with a printer or without one.
  QFontDialog dialog(PrinterFont, window());
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  dialog.setWindowTitle(QStringLiteral("Шрифт печати"));
  if (dialog.exec() == QDialog::Accepted) PrinterFont = dialog.selectedFont();
}

void PrinterPanel::rgPoClick() {
  if (printing_.PrinterAvailable) setPrinterOrientation();
}

}  // namespace chipdex
