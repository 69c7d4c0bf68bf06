// TFormc: the print selection window "Печать" with its printer settings.
#include "print/print_window.h"

#include "app/program.h"
#include "core/error.h"
#include "core/text_encoding.h"
#include "element/element_window.h"
#include "print/page_files.h"
#include "print/preview_window.h"
#include "print/print_queue.h"
#include "shell/error_report.h"
#include "shell/key_preview.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace chipdex {

namespace {

const QString kNoPrinter = QStringLiteral("Принтер не назначен");
const QString kTooManyElements = QStringLiteral("Выбрано слишком много элементов");
const QString kBitmapFilter = QStringLiteral("Bitmap(*.bmp)");
const QString kPdfFilter = QStringLiteral("PDF (*.pdf)");
constexpr int kChipRole = Qt::UserRole;

// A chip of the lists: its name, with its row in the element table attached;
// a sorted list orders names as the catalogue does.
class ChipItem : public QListWidgetItem {
 public:
  ChipItem(const QString& name, int row) : QListWidgetItem(name) { setData(kChipRole, row); }
  bool operator<(const QListWidgetItem& other) const override {
    return lessText(toCp1251(text()), toCp1251(other.text()));
  }
};

// No button is the window's default: Enter presses the button that has the
// focus, and does nothing in the lists.
QPushButton* button(const char* caption, QWidget* parent) {
  auto* result = new QPushButton(QString::fromUtf8(caption), parent);
  result->setAutoDefault(false);
  return result;
}

QLabel* indentedLabel(const char* caption, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setIndent(20);
  return label;
}

bool isPdfName(const QString& fileName) { return fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive); }
bool isBitmapName(const QString& fileName) { return fileName.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive); }

}  // namespace

void PaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (OnPaint) OnPaint(painter);
}

TFormc::TFormc(Program& program)
    : QDialog(nullptr), program_(program), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setWindowTitle(QStringLiteral("Печать"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  PrinterFont = DefaultPrintFont();
  buildControls();
  keyPreview_ = std::make_unique<KeyPreview>(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });
  program_.forms.Watch(
      *this, [this] { FormActivate(); }, [this] { FormDeactivate(); });
}

TFormc::~TFormc() = default;

void TFormc::buildControls() {
  SrcLabel = new QLabel(QStringLiteral("Выбрать из"), this);
  SrcList = new QListWidget(this);
  SrcList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SrcList->setSortingEnabled(true);
  SrcLabel->setBuddy(SrcList);
  DstLabel = new QLabel(QStringLiteral("Напечатать"), this);
  DstList = new QListWidget(this);
  DstList->setSelectionMode(QAbstractItemView::SingleSelection);
  DstLabel->setBuddy(DstList);
  IncludeBtn = button(">", this);
  ExcludeBtn = button("<", this);
  IncludeBtn->setToolTip(QStringLiteral("Напечатать выбранные микросхемы"));
  ExcludeBtn->setToolTip(QStringLiteral("Убрать выбранные микросхемы из печати"));
  ExcludeBtn->setEnabled(false);
  for (QPushButton* move : {IncludeBtn, ExcludeBtn}) move->setFixedWidth(32);

  RadioButton1 = new QRadioButton(QStringLiteral("Параметры группы"), this);
  Label3 = indentedLabel("микросхем", this);
  RadioButton2 = new QRadioButton(QStringLiteral("Схемы,"), this);
  Label4 = indentedLabel("габаритный чертеж и", this);
  Label5 = indentedLabel("параметры микросхемы", this);
  RadioButton2->setChecked(true);
  // The two modes form their own group: buttons grouped only by their parent
  // would take the orientation buttons inside the panel in as well.
  auto* modes = new QButtonGroup(this);
  modes->addButton(RadioButton1);
  modes->addButton(RadioButton2);

  Button1 = button("&Просмотр", this);
  Button2 = button("Пе&чать", this);
  Button3 = button("&Отмена", this);

  Panel2 = new QWidget(this);
  // The preview covers the panel and hides it, so that the keyboard does not
  // reach its controls; the panel keeps its room meanwhile.
  QSizePolicy panelPolicy = Panel2->sizePolicy();
  panelPolicy.setRetainSizeWhenHidden(true);
  Panel2->setSizePolicy(panelPolicy);
  Label2 = new QLabel(QStringLiteral("Текущий принтер:"), Panel2);
  Label1 = new QLabel(kNoPrinter, Panel2);
  Label1->hide();
  PB1 = new PaintBox(Panel2);
  PB1->setMinimumHeight(34);
  PB1->OnPaint = [this](QPainter& painter) { PB1Paint(painter); };
  Button4 = button("Выбор принтера", Panel2);
  Button5 = button("Настройка принтера", Panel2);
  Button6 = button("Шрифт", Panel2);
  rgPo = new QGroupBox(QStringLiteral("Ориентация бумаги"), Panel2);
  Portrait = new QRadioButton(QStringLiteral("Книжная"), rgPo);
  Landscape = new QRadioButton(QStringLiteral("Альбомная"), rgPo);
  Portrait->setChecked(true);
  auto* orientation = new QVBoxLayout(rgPo);
  orientation->addWidget(Portrait);
  orientation->addWidget(Landscape);
  PrFile = new QCheckBox(QStringLiteral("Печать в файл"), Panel2);
  PrFile->setToolTip(QStringLiteral("Сохранить страницы рисунками BMP или документом PDF"));
  // A file chosen in the printer's set-up holds while printing to a file is on.
  connect(PrFile, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) outputFile_.clear();
  });

  auto* panel = new QVBoxLayout(Panel2);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addWidget(Label2);
  panel->addWidget(PB1);
  panel->addWidget(Button4);
  panel->addWidget(Button5);
  panel->addWidget(Button6);
  panel->addWidget(rgPo);
  panel->addWidget(PrFile);
  panel->addStretch();

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(IncludeBtn);
  moves->addWidget(ExcludeBtn);
  moves->addStretch();
  auto* modeColumn = new QVBoxLayout;
  modeColumn->setSpacing(0);
  modeColumn->addWidget(RadioButton1);
  modeColumn->addWidget(Label3);
  modeColumn->addSpacing(6);
  modeColumn->addWidget(RadioButton2);
  modeColumn->addWidget(Label4);
  modeColumn->addWidget(Label5);
  auto* actions = new QHBoxLayout;
  actions->addWidget(Button1);
  actions->addWidget(Button2);
  actions->addWidget(Button3);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(10, 8, 10, 10);
  layout->setHorizontalSpacing(8);
  layout->addWidget(SrcLabel, 0, 0);
  layout->addWidget(DstLabel, 0, 2);
  layout->addWidget(SrcList, 1, 0);
  layout->addLayout(moves, 1, 1);
  layout->addWidget(DstList, 1, 2);
  layout->addLayout(modeColumn, 2, 0, 1, 3);
  layout->addLayout(actions, 3, 0, 1, 3);
  layout->addWidget(Panel2, 0, 3, 4, 1);
  // The settings panel is where the preview shows a page: it takes the
  // larger share of the width.
  layout->setColumnMinimumWidth(3, 170);
  layout->setColumnStretch(0, 2);
  layout->setColumnStretch(2, 2);
  layout->setColumnStretch(3, 3);
  SrcList->setMinimumSize(100, 120);
  DstList->setMinimumSize(100, 120);
  // The size for a screen 480 pixels high; the creation step scales it.
  resize(540, 330);

  // Tab goes as the eye does: the chips to choose from, the moves, the chips
  // to print, the kind of printout, the actions, then the printer settings.
  const std::vector<QWidget*> tabOrder{SrcList,      IncludeBtn, ExcludeBtn, DstList, RadioButton1, RadioButton2,
                                       Button1,      Button2,    Button3,    Button4, Button5,      Button6,
                                       Portrait,     Landscape,  PrFile};
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  const auto guarded = [this](QPushButton* control, void (TFormc::*handler)()) {
    connect(control, &QPushButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
  };
  guarded(IncludeBtn, &TFormc::IncludeBtnClick);
  guarded(ExcludeBtn, &TFormc::ExcludeBtnClick);
  guarded(Button1, &TFormc::Button1Click);
  guarded(Button2, &TFormc::Button2Click);
  guarded(Button3, &TFormc::Button3Click);
  guarded(Button4, &TFormc::Button4Click);
  guarded(Button5, &TFormc::Button5Click);
  guarded(Button6, &TFormc::Button6Click);
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
  for (QRadioButton* item : {Portrait, Landscape})
    connect(item, &QRadioButton::clicked, this, [this] { Guarded([this] { rgPoClick(); }); });
  // A double click moves a chip as the buttons do.
  connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { Guarded([this] { IncludeBtnClick(); }); });
  connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { Guarded([this] { ExcludeBtnClick(); }); });
}

// ------------------------------------------------------------ creation, showing

void TFormc::FormCreate() {
  program_.printing.PrintPageList.reset();
  program_.printing.PrintColumnList.clear();
  FitFormToScreen(*this);
}

void TFormc::ShowForTable(const StringGrid& table, QWidget& owner) {
  SrcList->clear();
  DstList->clear();
  for (int r = 1; r < table.rowCount(); ++r) SrcList->addItem(new ChipItem(fromCp1251(table.textAt(0, r)), r));
  KeepAbove(*this, owner);
  show();
  raise();
  activateWindow();
}

void TFormc::FormActivate() {
  program_.windows.fmPreview->ClosePreview();
  ShowPrinterName();
  if (program_.printing.PrinterAvailable)
    setOrientationFromPrinter();
  else
    Portrait->setChecked(true);
  program_.element.ReloadOnActivate = false;
  updateMoveButtons();
  DstList->setSelectionMode(RadioButton1->isChecked() ? QAbstractItemView::ExtendedSelection
                                                      : QAbstractItemView::SingleSelection);
  const StringGrid& elements = program_.catalogue.StElem;
  const std::string chip = elements.rowCount() > 0 ? std::string(elements.textAt(0, elements.row())) : std::string();
  for (int i = 0; i < SrcList->count(); ++i) {
    if (compareText(toCp1251(SrcList->item(i)->text()), chip) != 0) continue;
    SrcList->setCurrentRow(i);
    SrcList->scrollToItem(SrcList->item(i));
    break;
  }
}

void TFormc::FormDeactivate() {
  TForm1& element = *program_.windows.Form1;
  if (element.ActivePageIndex() == ElementPage::tnFind && element.Lfirma->selectedItems().isEmpty())
    element.FillFirms(true);
  hide();
  const int current = DstList->currentRow();
  if (current >= 0) {
    ElementState& state = program_.element;
    element.MaskEdit3->setText(DstList->item(current)->text());
    element.MaskEdit3Change();
    state.ElementPending = true;
    element.SyncTableToElement(state.ElementPending);
    element.FitTableRowHeights();
    element.TabbedNotebook1Tag = 1000;
    if (element.ActivePageIndex() == ElementPage::tnBuy) state.NoQuestions = true;
    element.TCTChange(element.TCT->currentIndex());
  }
  program_.printing.PrintPageList.reset();
  program_.printing.PrintColumnList.clear();
}

bool TFormc::previewHasFocus() const {
  const TfmPreview* preview = program_.windows.fmPreview;
  const QWidget* focused = QApplication::focusWidget();
  return preview->isVisible() && (focused == preview || preview->isAncestorOf(focused));
}

bool TFormc::FormKeyDown(QKeyEvent& key) {
  if (previewHasFocus() && program_.windows.fmPreview->FormKeyDown(key)) return true;
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  if (enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (focused && isAncestorOf(focused) && focused->isEnabled()) {
      focused->click();
      return true;
    }
  }
  if (key.modifiers() != Qt::NoModifier) return false;
  if (key.key() == Qt::Key_Escape) {
    Button3Click();
    return true;
  }
  if (key.key() == Qt::Key_F1) {
    program_.ShowHelp(QStringLiteral("print"));
    return true;
  }
  return false;
}

// ------------------------------------------------------------ the two lists

void TFormc::IncludeBtnClick() { moveChips(*SrcList, *DstList, true); }

void TFormc::ExcludeBtnClick() { moveChips(*DstList, *SrcList, false); }

void TFormc::moveChips(QListWidget& from, QListWidget& to, bool including) {
  // Taking an item out moves the list's current item, and with it the
  // selection: the selected items are noted first.
  std::vector<int> chosen;
  for (int i = 0; i < from.count(); ++i)
    if (from.item(i)->isSelected()) chosen.push_back(i);
  const int remembered = chosen.empty() ? -1 : chosen.front();
  for (auto i = chosen.rbegin(); i != chosen.rend(); ++i) {
    std::unique_ptr<QListWidgetItem> item(from.takeItem(*i));
    to.addItem(new ChipItem(item->text(), item->data(kChipRole).toInt()));
  }
  from.setFocus();
  if (from.count() > 0) {
    const int index = remembered < 0 ? 0 : std::min(remembered, from.count() - 1);
    if (from.selectionMode() == QAbstractItemView::SingleSelection) {
      from.clearSelection();
      from.setCurrentRow(-1);
    } else {
      from.setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
  }
  updateMoveButtons();
  if (!including || DstList->count() == 0) return;
  const int last = DstList->count() - 1;
  DstList->setCurrentRow(last, QItemSelectionModel::Select);
  if (last > 0) DstList->item(last - 1)->setSelected(false);
}

void TFormc::updateMoveButtons() {
  IncludeBtn->setEnabled(SrcList->count() > 0);
  ExcludeBtn->setEnabled(DstList->count() > 0);
}

void TFormc::RadioButton1Click() { DstList->setSelectionMode(QAbstractItemView::ExtendedSelection); }

void TFormc::RadioButton2Click() {
  // One chip: only the current item stays selected.
  DstList->setSelectionMode(QAbstractItemView::SingleSelection);
  const int current = DstList->currentRow();
  DstList->clearSelection();
  if (current >= 0) DstList->item(current)->setSelected(true);
}

PrintChoice TFormc::Choice() const {
  PrintChoice choice;
  choice.oneChip = RadioButton2->isChecked();
  for (int i = 0; i < DstList->count(); ++i)
    choice.items.push_back({toCp1251(DstList->item(i)->text()), DstList->item(i)->data(kChipRole).toInt()});
  const int current = DstList->currentRow();
  // The chip of a one-chip printout is the selected current item.
  if (current >= 0 && (!choice.oneChip || DstList->item(current)->isSelected())) choice.current = current;
  return choice;
}

// ------------------------------------------------------------ printer

void TFormc::ShowPrinterName() {
  program_.printing.PrinterAvailable = true;
  QString name = printer_->printerName();
  if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull()) {
    name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty())
      name = QPrinterInfo::availablePrinterNames().first();
    if (!name.isEmpty()) printer_->setPrinterName(name);
  }
  if (name.isEmpty() || !printer_->isValid()) {
    name = kNoPrinter;
    program_.printing.PrinterAvailable = false;
  }
  Label1->setText(name);
  PB1->setToolTip(name);
  PB1->update();
}

void TFormc::PB1Paint(QPainter& painter) {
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

PrintResolution TFormc::PrinterResolution() const { return {printer_->logicalDpiY(), printer_->logicalDpiX()}; }

bool TFormc::landscape() const { return Landscape->isChecked(); }

void TFormc::setOrientationFromPrinter() {
  (printer_->pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait)->setChecked(true);
}

void TFormc::setPrinterOrientation() {
  printer_->setPageOrientation(landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void TFormc::Button4Click() {
  QPrintDialog dialog(printer_.get(), this);
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
  dialog.exec();
  ShowPrinterName();
  if (program_.printing.PrinterAvailable) setOrientationFromPrinter();
}

void TFormc::Button5Click() {
  const QString printerName = printer_->printerName();
  setPrinterOrientation();
  if (PrFile->isChecked())
    printer_->setOutputFileName(outputFile_.isEmpty() ? QDir::home().filePath(QStringLiteral("chipdex.pdf"))
                                                      : outputFile_);
  QPrintDialog dialog(printer_.get(), this);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  if (program_.printing.PrinterAvailable) setOrientationFromPrinter();
  // Printing to a file saves the pages through "Пе&чать" into the file chosen
  // here: the printer goes on printing to the printer.
  const QString chosen = printer_->outputFileName();
  PrFile->setChecked(!chosen.isEmpty());
  if (confirmed && !chosen.isEmpty()) outputFile_ = chosen;
  printer_->setOutputFileName(QString());
  printer_->setOutputFormat(QPrinter::NativeFormat);
  if (!printerName.isEmpty() && printer_->printerName().isEmpty()) printer_->setPrinterName(printerName);
}

void TFormc::Button6Click() {
  // The print font holds for every printout: on the printer, in the preview
  // and in files, with a printer or without one.
  QFontDialog dialog(PrinterFont, this);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  dialog.setWindowTitle(QStringLiteral("Шрифт печати"));
  if (dialog.exec() == QDialog::Accepted) PrinterFont = dialog.selectedFont();
}

void TFormc::rgPoClick() {
  if (program_.printing.PrinterAvailable) setPrinterOrientation();
}

// ------------------------------------------------------------ preview, print, save

PrintSources TFormc::sources() {
  return {program_.Files(), program_.catalogue, program_.element, program_.printing.Labels};
}

QSize TFormc::PagePictureSize() const {
  if (program_.printing.PrinterAvailable) {
    const PrintResolution resolution = PrinterResolution();
    return {printer_->width() * kReferenceDpi / resolution.horizontal,
            printer_->height() * kReferenceDpi / resolution.vertical};
  }
  QSize page = DefaultPageSize();
  if (landscape()) page.transpose();
  return page;
}

void TFormc::tellTooManyElements() {
  QMessageBox::information(this, QApplication::applicationDisplayName(), kTooManyElements);
}

std::unique_ptr<TPPages> TFormc::SaveOrPreview(bool toFile) {
  const PrintChoice choice = Choice();
  if (choice.items.empty() || (choice.oneChip && choice.current < 0)) return nullptr;
  PrintSources from = sources();
  std::unique_ptr<TPPages> job =
      ComposeOnPagePicture(program_.printing, from, choice, PagePictureSize(), PrinterFont);
  if (!job) {
    tellTooManyElements();
    return nullptr;
  }
  if (toFile) return job;
  program_.windows.fmPreview->PreviewBitmap(std::move(job), program_.printing.PageBitmap, *Panel2);
  return nullptr;
}

void TFormc::Button1Click() { SaveOrPreview(false); }

void TFormc::Button2Click() {
  program_.windows.fmPreview->ClosePreview();
  program_.printing.PrintPageList.reset();
  program_.printing.PrintColumnList.clear();
  const auto release = qScopeGuard([this] { program_.printing.PrintColumnList.clear(); });
  if (!PrFile->isChecked()) {
    print();
    return;
  }
  std::unique_ptr<TPPages> job = SaveOrPreview(true);
  if (!job) return;
  const QString fileName = outputFile_.isEmpty() ? chooseFile() : outputFile_;
  if (fileName.isEmpty()) return;
  // The printer's set-up writes PDF documents: its file is one unless named .bmp.
  if (outputFile_.isEmpty() ? isPdfName(fileName) : !isBitmapName(fileName)) {
    job.reset();
    savePdf(fileName);
    return;
  }
  const WaitCursor hourglass;
  SavePagePictures(*job, program_.printing.PageBitmap, fileName);
}

QFileDialog& TFormc::saveDialog() {
  // Built when first needed: a file dialog is costly to build at start-up.
  if (!SaveDialog1) {
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setNameFilters({kBitmapFilter, kPdfFilter});
    SaveDialog1->setDefaultSuffix(QStringLiteral("bmp"));
    connect(SaveDialog1, &QFileDialog::filterSelected, SaveDialog1, [this](const QString& filter) {
      SaveDialog1->setDefaultSuffix(filter == kPdfFilter ? QStringLiteral("pdf") : QStringLiteral("bmp"));
    });
  }
  return *SaveDialog1;
}

QString TFormc::chooseFile() {
  QFileDialog& dialog = saveDialog();
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void TFormc::savePdf(const QString& fileName) {
  PdfPageSetup setup = DefaultPdfPage(landscape());
  setup.font = PrinterFont;
  if (program_.printing.PrinterAvailable) {
    setup.layout = printer_->pageLayout();
    setup.dotsPerInch = printer_->resolution();
  }
  const PrintChoice choice = Choice();
  PrintSources from = sources();
  const WaitCursor hourglass;
  const int pages = SavePdf(fileName, fromCp1251(PrintTitle(program_.catalogue, program_.element.CurrentCategory)),
                            setup, [&](QPainter& canvas, PrintResolution resolution) {
                              return ComposePrintout(program_.printing, from, choice, canvas, resolution);
                            });
  if (pages == 0) tellTooManyElements();
}

void TFormc::print() {
  ShowPrinterName();
  const PrintChoice choice = Choice();
  if (choice.items.empty() || !program_.printing.PrinterAvailable) return;
  if (choice.oneChip && choice.current < 0) return;
  const QString printerName = printer_->printerName();
  const QString refusal = QueueRefusal(printerName);
  if (!refusal.isEmpty()) throw Error(refusal.toStdString());
  const WaitCursor hourglass;
  // The job is composed on a stand-in of the printer's page first: a job that
  // can't be composed never reaches the printer (Qt's printer submits even an
  // aborted job).
  PageStandIn standIn(printer_->pageLayout(), printer_->resolution(), PrinterFont);
  PrintSources from = sources();
  const std::unique_ptr<TPPages> job =
      ComposePrintout(program_.printing, from, choice, standIn.canvas(), PrinterResolution());
  if (!job) {
    tellTooManyElements();
    return;
  }
  printer_->setDocName(fromCp1251(PrintTitle(program_.catalogue, program_.element.CurrentCategory)));
  ForgetLastAnswer(printerName);
  QPainter canvas;
  if (!canvas.begin(printer_.get()))
    throw Error(formatMessage("Не удалось начать печать на принтере %s", printerName.toStdString()));
  for (int i = 0; i < job->PageCount(); ++i) {
    if (i > 0) printer_->newPage();
    job->DrawPage(canvas, i);
  }
  const bool ended = canvas.end();
  const QString answer = JobRefusal();
  if (!answer.isEmpty()) throw Error(answer.toStdString());
  if (!ended || printer_->printerState() == QPrinter::Error || printer_->printerState() == QPrinter::Aborted)
    throw Error(formatMessage("Не удалось напечатать на принтере %s", printerName.toStdString()));
}

void TFormc::Button3Click() { close(); }

void TFormc::setVisible(bool visible) {
  const bool handBack = !visible && isActiveWindow() && parentWidget();
  QDialog::setVisible(visible);
  // Closed while in front, the window hands the front back to the element window.
  if (handBack) parentWidget()->activateWindow();
}

// ------------------------------------------------------------ a firm's text

void TFormc::PrintFirmText(const QString& text) {
  ShowPrinterName();
  if (!program_.printing.PrinterAvailable) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), kNoPrinter);
    return;
  }
  printer_->setDocName(QStringLiteral(" "));
  const WaitCursor hourglass;
  PrintTextDocument(*printer_, text, PrinterFont);
}

}  // namespace chipdex
