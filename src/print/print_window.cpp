// TFormc: the print selection window "Печать".
#include "print/print_window.h"

#include "core/text_encoding.h"
#include "print/preview_window.h"
#include "shell/push_buttons.h"
#include "print/print_output.h"
#include "print/printer_panel.h"
#include "shell/error_report.h"
#include "shell/form_tracker.h"
#include "shell/help_viewer.h"
#include "shell/key_preview.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace chipdex {

namespace {

// The chip's row in the element table travels with the item under this role, independent of the
// item's place in a sorted list.
constexpr int kChipRole = Qt::UserRole;

// A chip of the lists: its name, with its row in the element table attached;
// a sorted list orders names as the catalogue does.
class ChipItem : public QListWidgetItem {
 public:
  ChipItem(const QString& name, int row) : QListWidgetItem(name) { setData(kChipRole, row); }
  // Used by the source list's sorting; it compares the code-page-1251 forms with lessText instead
  // of Qt's own text order.
  bool operator<(const QListWidgetItem& other) const override {
    return lessText(toCp1251(text()), toCp1251(other.text()));
  }
};

QLabel* indentedLabel(const char* caption, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  // A 20-pixel indent puts the continuation captions under the radio buttons' text.
  label->setIndent(20);
  return label;
}

}  // namespace

TFormc::TFormc(DataStore& store, const CatalogueData& catalogue, const ElementState& element, PrintState& printing,
               FormTracker& forms, HelpViewer& help, TfmPreview& preview)
    : QDialog(nullptr), catalogue_(catalogue), printing_(printing), help_(help), preview_(preview) {
  setWindowTitle(QStringLiteral("Печать"));
  // The window gets only a title, a system menu and a close button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  buildControls();
  // PrintOutput needs Panel2, so it is made after buildControls.
  output_ = std::make_unique<PrintOutput>(store, catalogue, element, printing, *Panel2, *this);
  keyPreview_ = std::make_unique<KeyPreview>(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });
  forms.Watch(
      *this, [this] { FormActivate(); }, [this] { FormDeactivate(); });
}

TFormc::~TFormc() {
  // The preview lies inside the window once it has shown a page; it is a
  // window of its own, which the program destroys.
  if (preview_.parentWidget() == this) preview_.setParent(nullptr);
}

void TFormc::buildControls() {
  SrcLabel = new QLabel(QStringLiteral("Выбрать из"), this);
  SrcList = new QListWidget(this);
  SrcList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SrcList->setSortingEnabled(true);
  SrcLabel->setBuddy(SrcList);
  DstLabel = new QLabel(QStringLiteral("Напечатать"), this);
  DstList = new QListWidget(this);
  // Single selection matches the one-chip mode checked below. FormActivate resets the mode each
  // time the window is activated.
  DstList->setSelectionMode(QAbstractItemView::SingleSelection);
  DstLabel->setBuddy(DstList);
  IncludeBtn = PlainButton(QStringLiteral(">"), this);
  ExcludeBtn = PlainButton(QStringLiteral("<"), this);
  IncludeBtn->setToolTip(QStringLiteral("Напечатать выбранные микросхемы"));
  ExcludeBtn->setToolTip(QStringLiteral("Убрать выбранные микросхемы из печати"));
  // The print list starts empty, so there is nothing to take out yet.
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

  Button1 = PlainButton(QStringLiteral("&Просмотр"), this);
  Button2 = PlainButton(QStringLiteral("Пе&чать"), this);
  Button3 = PlainButton(QStringLiteral("&Отмена"), this);

  Panel2 = new PrinterPanel(printing_, *this);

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
  const std::vector<QWidget*> tabOrder{SrcList, IncludeBtn, ExcludeBtn, DstList, RadioButton1,
                                       RadioButton2, Button1, Button2, Button3, Panel2->Button4};
  // Each widget is chained to the one before it.
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  OnClick(IncludeBtn, this, &TFormc::IncludeBtnClick);
  OnClick(ExcludeBtn, this, &TFormc::ExcludeBtnClick);
  OnClick(Button1, this, &TFormc::Button1Click);
  OnClick(Button2, this, &TFormc::Button2Click);
  OnClick(Button3, this, &TFormc::Button3Click);
  connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
  connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
  // A double click moves a chip as the buttons do.
  connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { Guarded([this] { IncludeBtnClick(); }); });
  connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { Guarded([this] { ExcludeBtnClick(); }); });
}

// ------------------------------------------------------------ creation, showing

void TFormc::FormCreate() {
  // Any job left from an earlier printout is dropped before the window is fitted to the screen.
  releaseJob();
  FitFormToScreen(*this);
}

void TFormc::releaseJob() {
  // The job's pages and column list live in the shared print state, so releasing them here frees
  // the composed job.
  printing_.PrintPageList.reset();
  printing_.PrintColumnList.clear();
}

void TFormc::ShowForTable(const StringGrid& table, QWidget& owner) {
  SrcList->clear();
  DstList->clear();
  // Row 0 is skipped. Each item keeps its row r, which Choice passes into composing as
  // PrintItem.row.
  for (int r = 1; r < table.rowCount(); ++r) SrcList->addItem(new ChipItem(fromCp1251(table.textAt(0, r)), r));
  KeepAbove(*this, owner);
  show();
  raise();
  activateWindow();
}

void TFormc::FormActivate() {
  // A preview left from before is closed, so it never shows a page of an older choice.
  preview_.ClosePreview();
  Panel2->ShowPrinter();
  Q_EMIT formActivated();
  updateMoveButtons();
  // The selection mode is restored from the mode buttons, one chip or a group.
  DstList->setSelectionMode(RadioButton1->isChecked() ? QAbstractItemView::ExtendedSelection
                                                      : QAbstractItemView::SingleSelection);
  selectElementChip();
}

void TFormc::selectElementChip() {
  // The element window's current chip: the name in its element list's current row.
  const StringGrid& elements = catalogue_.StElem;
  // With an empty element list, the name searched for is empty.
  const std::string chip = elements.rowCount() > 0 ? std::string(elements.textAt(0, elements.row())) : std::string();
  for (int i = 0; i < SrcList->count(); ++i) {
    // The first item whose name compares equal becomes current and is scrolled into view. With no
    // match, the list is left as it was.
    if (compareText(toCp1251(SrcList->item(i)->text()), chip) != 0) continue;
    SrcList->setCurrentRow(i);
    SrcList->scrollToItem(SrcList->item(i));
    break;
  }
}

void TFormc::FormDeactivate() {
  // The window hides as soon as it loses the front. The chip current in the print list (or empty)
  // is announced, and the job is released.
  hide();
  const int current = DstList->currentRow();
  Q_EMIT chipChosen(current >= 0 ? DstList->item(current)->text() : QString());
  releaseJob();
}

bool TFormc::previewHasFocus() const {
  const QWidget* focused = QApplication::focusWidget();
  // The preview counts only while it is visible and the focus is on it or inside it.
  return preview_.isVisible() && (focused == &preview_ || preview_.isAncestorOf(focused));
}

bool TFormc::FormKeyDown(QKeyEvent& key) {
  // Keys go to the preview first when it has the focus.
  if (previewHasFocus() && preview_.FormKeyDown(key)) return true;
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  // Enter, alone or from the keypad, clicks the focused enabled button of this window rather than
  // a default button.
  if (enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (focused && isAncestorOf(focused) && focused->isEnabled()) {
      focused->click();
      return true;
    }
  }
  // Escape and F1 act only with no modifier held; Escape closes the window as Отмена does.
  if (key.modifiers() != Qt::NoModifier) return false;
  if (key.key() == Qt::Key_Escape) {
    Button3Click();
    return true;
  }
  if (key.key() == Qt::Key_F1) {
    help_.ShowTopic(QStringLiteral("print"));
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
  // The item that then takes the first selected index becomes current. For example, with rows 2
  // and 4 selected out of six, row 2 becomes current, and it holds the former row 3.
  const int remembered = chosen.empty() ? -1 : chosen.front();
  // Items are removed from the back, so the indices still to be removed stay valid.
  for (auto i = chosen.rbegin(); i != chosen.rend(); ++i) {
    std::unique_ptr<QListWidgetItem> item(from.takeItem(*i));
    // A new ChipItem with the same name and row is added, and the taken item is deleted at the end
    // of the step.
    to.addItem(new ChipItem(item->text(), item->data(kChipRole).toInt()));
  }
  from.setFocus();
  if (from.count() > 0) {
    const int index = remembered < 0 ? 0 : std::min(remembered, from.count() - 1);
    // A single-selection list is left with no current item, so Choice finds no chip for a one-chip
    // printout until one is picked.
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
  // The chip appended last becomes current and selected, and the one before it is unselected.
  // Because items are appended in reverse, moving rows 2 and 4 makes the chip from row 2 current.
  DstList->setCurrentRow(last, QItemSelectionModel::Select);
  if (last > 0) DstList->item(last - 1)->setSelected(false);
}

void TFormc::updateMoveButtons() {
  // Each move button is enabled only while its source list has chips.
  IncludeBtn->setEnabled(SrcList->count() > 0);
  ExcludeBtn->setEnabled(DstList->count() > 0);
}

void TFormc::RadioButton1Click() { DstList->setSelectionMode(QAbstractItemView::ExtendedSelection); }

void TFormc::RadioButton2Click() {
  // One chip: only the current item stays selected.
  DstList->setSelectionMode(QAbstractItemView::SingleSelection);
  // The current item stays selected only if there is one.
  const int current = DstList->currentRow();
  DstList->clearSelection();
  if (current >= 0) DstList->item(current)->setSelected(true);
}

PrintChoice TFormc::Choice() const {
  PrintChoice choice;
  choice.oneChip = RadioButton2->isChecked();
  // Every chip in the print list, in list order, each with its table row.
  for (int i = 0; i < DstList->count(); ++i)
    choice.items.push_back({toCp1251(DstList->item(i)->text()), DstList->item(i)->data(kChipRole).toInt()});
  const int current = DstList->currentRow();
  // The chip of a one-chip printout is the selected current item.
  if (current >= 0 && (!choice.oneChip || DstList->item(current)->isSelected())) choice.current = current;
  return choice;
}

// ------------------------------------------------------------ preview, print, save

std::unique_ptr<TPPages> TFormc::SaveOrPreview(bool toFile) {
  std::unique_ptr<TPPages> job = output_->PagePictureJob(Choice());
  // A file save gets the job back. A preview hands it and the page picture to the preview window
  // and returns nothing.
  if (!job || toFile) return job;
  preview_.PreviewBitmap(std::move(job), printing_.PageBitmap, *Panel2);
  return nullptr;
}

void TFormc::Button1Click() { SaveOrPreview(false); }

void TFormc::Button2Click() {
  // The preview and any earlier job are dropped before composing. The guard then clears the column
  // list on every way out, including a thrown error.
  preview_.ClosePreview();
  releaseJob();
  const auto release = qScopeGuard([this] { printing_.PrintColumnList.clear(); });
  if (!Panel2->PrintToFile()) {
    output_->Print(Choice());
    return;
  }
  // A file is written only when a job could be composed; when it could not, PagePictureJob has
  // already told the user.
  if (std::unique_ptr<TPPages> job = SaveOrPreview(true)) output_->SaveToFile(std::move(job), Choice());
}

void TFormc::Button3Click() { close(); }

void TFormc::setVisible(bool visible) {
  // This is computed before hiding, since the window stops being active once it is hidden.
  const bool handBack = !visible && isActiveWindow() && parentWidget();
  QDialog::setVisible(visible);
  // Closed while in front, the window hands the front back to the element window.
  if (handBack) parentWidget()->activateWindow();
}

// The firm's text is printed through the same output, printer and font as the pages.
void TFormc::PrintFirmText(const QString& text) { output_->PrintFirmText(text); }

}  // namespace chipdex
