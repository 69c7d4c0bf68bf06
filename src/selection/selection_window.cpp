// TFanalog: the parametric selection window.
#include "selection/selection_window.h"

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/category_lists.h"
#include "core/text_encoding.h"
#include "layout/named_fonts.h"
#include "selection/parameter_ranges.h"
#include "shell/error_report.h"
#include "shell/form_tracker.h"
#include "shell/key_preview.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"
#include "store/data_store.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace chipdex {

namespace {

const QString kCaptionStart = QStringLiteral("Подбор аналога для элемента  ");

// A slider that the keyboard moves too (the arrows by a small step, PgUp and
// PgDn by a page, Home and End to the ends), framed while it has the focus.
class Slider : public QScrollBar {
 public:
  explicit Slider(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Right and Up move toward the maximum, as on a slider.
    setInvertedControls(false);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// A bound as the catalogue writes numbers: with a decimal comma.
QString shownBound(const std::string& bound) { return fromCp1251(bound).replace(QLatin1Char('.'), QLatin1Char(',')); }

QScrollBar* slider(int minimum, int maximum, int smallStep, int pageStep, int start, QWidget* parent) {
  auto* bar = new Slider(parent);
  bar->setRange(minimum, maximum);
  bar->setSingleStep(smallStep);
  bar->setPageStep(pageStep);
  bar->setValue(start);
  bar->setMinimumWidth(150);
  return bar;
}

QPushButton* button(const QString& caption, QWidget* parent, int width) {
  auto* result = new QPushButton(caption, parent);
  result->setAutoDefault(false);
  result->setFixedWidth(width);
  return result;
}

QListWidget* parameterList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setFixedSize(210, 170);
  return list;
}

QLabel* boundLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setMinimumWidth(60);
  return label;
}

}  // namespace

TFanalog::TFanalog(DataStore& store, const CatalogueData& catalogue, StringGrid& table, StringGrid& ranges,
                   FormTracker& forms)
    : QDialog(nullptr), store_(store), catalogue_(catalogue), table_(table), ranges_(ranges) {
  setWindowTitle(QStringLiteral("Подбор по параметрам"));
  UseMinimizableFrame(*this, Qt::Dialog);
  setFont(SystemFont(13));
  buildControls();
  FitFormToScreen(*this);
  new KeyPreview(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });
  forms.Watch(*this, [this] { FormActivate(); });
}

void TFanalog::buildControls() {
  LabelOut = new QLabel(QStringLiteral("Не участвуют в поиске"), this);
  infind = parameterList(this);
  LabelIn = new QLabel(QStringLiteral("Участвуют в поиске"), this);
  Outfind = parameterList(this);
  IncludeBtn = button(QStringLiteral(">"), this, 40);
  IncAllBtn = button(QStringLiteral(">>"), this, 40);
  ExcludeBtn = button(QStringLiteral("<"), this, 40);
  ExAllBtn = button(QStringLiteral("<<"), this, 40);

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton* move : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn}) moves->addWidget(move);
  moves->addStretch();
  auto* lists = new QGridLayout;
  lists->addWidget(LabelOut, 0, 0);
  lists->addWidget(LabelIn, 0, 2);
  lists->addWidget(infind, 1, 0);
  lists->addLayout(moves, 1, 1);
  lists->addWidget(Outfind, 1, 2);

  GroupBox1 = new QGroupBox(QStringLiteral("Диапазон поиска"), this);
  Sb1 = slider(kBelowMin, kBelowMax, 5, 10, kDefaultPercent, GroupBox1);
  Label3 = new QLabel(GroupBox1);
  SB2 = slider(kAboveMin, kAboveMax, 5, 10, kDefaultPercent, GroupBox1);
  Label2 = new QLabel(GroupBox1);
  for (QLabel* percent : {Label3, Label2}) percent->setMinimumWidth(45);
  Button1 = button(QStringLiteral("П&рименить"), GroupBox1, 100);
  auto* group = new QGridLayout;
  group->addWidget(Sb1, 0, 0);
  group->addWidget(Label3, 0, 1);
  group->addWidget(SB2, 1, 0);
  group->addWidget(Label2, 1, 1);
  group->addWidget(Button1, 2, 0, 1, 2, Qt::AlignLeft);
  group->setRowStretch(3, 1);

  auto* heading = new QLabel(QStringLiteral("Для выделенного \nпараметра"), GroupBox1);
  Label5 = new QLabel(GroupBox1);
  Label5->setWordWrap(true);
  QFont bold = Label5->font();
  bold.setBold(true);
  Label5->setFont(bold);
  sb4 = slider(0, 100, 1, 5, 100, GroupBox1);
  Label6 = boundLabel(GroupBox1);
  sb3 = slider(0, 100, 1, 5, 0, GroupBox1);
  Label7 = boundLabel(GroupBox1);
  auto* single = new QGridLayout;
  single->addWidget(heading, 0, 0, 1, 3);
  single->addWidget(Label5, 1, 0, 1, 3);
  single->addWidget(new QLabel(QStringLiteral("max"), GroupBox1), 2, 0);
  single->addWidget(sb4, 2, 1);
  single->addWidget(Label6, 2, 2);
  single->addWidget(new QLabel(QStringLiteral("min"), GroupBox1), 3, 0);
  single->addWidget(sb3, 3, 1);
  single->addWidget(Label7, 3, 2);
  single->setColumnStretch(1, 1);

  auto* ranges = new QHBoxLayout(GroupBox1);
  ranges->addLayout(group, 1);
  ranges->addSpacing(12);
  ranges->addLayout(single, 1);

  Button2 = button(QStringLiteral("&Поиск"), this, 90);
  Button3 = button(QStringLiteral("&Отмена"), this, 90);
  auto* actions = new QHBoxLayout;
  actions->addStretch();
  actions->addWidget(Button2);
  actions->addWidget(Button3);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  layout->addLayout(lists);
  layout->addWidget(GroupBox1);
  layout->addLayout(actions);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  const auto on = [this](auto* sender, auto signal, void (TFanalog::*handler)()) {
    connect(sender, signal, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
  };
  on(IncludeBtn, &QPushButton::clicked, &TFanalog::IncludeBtnClick);
  on(IncAllBtn, &QPushButton::clicked, &TFanalog::IncAllBtnClick);
  on(ExcludeBtn, &QPushButton::clicked, &TFanalog::ExcludeBtnClick);
  on(ExAllBtn, &QPushButton::clicked, &TFanalog::ExcAllBtnClick);
  on(Outfind, &QListWidget::itemClicked, &TFanalog::OutfindClick);
  on(Outfind, &QListWidget::currentRowChanged, &TFanalog::OutfindClick);
  on(Button1, &QPushButton::clicked, &TFanalog::Button1Click);
  on(Button2, &QPushButton::clicked, &TFanalog::Button2Click);
  on(Button3, &QPushButton::clicked, &TFanalog::Button3Click);
  on(Sb1, &QScrollBar::valueChanged, &TFanalog::Sb1Change);
  on(SB2, &QScrollBar::valueChanged, &TFanalog::SB2Change);
  on(sb3, &QScrollBar::valueChanged, &TFanalog::sb3Change);
  on(sb4, &QScrollBar::valueChanged, &TFanalog::sb4Change);
  Sb1Change();
  SB2Change();
}

void TFanalog::FormCreate() { FirmLines = CatalogueFilesOf(store_).lines("firma.txt"); }

std::optional<int> TFanalog::Select(QWidget& owner, int category) {
  category_ = category;
  infind->clear();
  Outfind->clear();
  if (ShowModalOver(*this, owner) != QDialog::Accepted) return std::nullopt;
  return matchBoundary_;
}

// ------------------------------------------------------------ activation

void TFanalog::FormActivate() {
  Q_EMIT formActivated();
  setWindowTitle(kCaptionStart + fromCp1251(table_.textAt(0, table_.row())));
  parameters_ = CatalogueFilesOf(store_).lines(PrintListName(catalogue_, category_));

  // Every parameter's range is preset around the current chip with the
  // current percentages; the window starts with no parameter taking part.
  const QSignalBlocker quietIn(infind);
  const QSignalBlocker quietOut(Outfind);
  infind->clear();
  Outfind->clear();
  for (const std::string& name : parameters_) infind->addItem(fromCp1251(name));
  PresetRanges(table_, ranges_, parameters_, Sb1->value(), SB2->value());
  if (!parameters_.empty()) showSliders(parameters_.back());
  clearParameterLabels();
  SetItem(*infind, 0);
}

void TFanalog::FormDeactivate() { parameters_.clear(); }

void TFanalog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) FormDeactivate();
}

bool TFanalog::FormKeyDown(QKeyEvent& key) {
  if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier) return false;
  Button3Click();
  return true;
}

// ------------------------------------------------------------ list operations

void TFanalog::MoveSelected(QListWidget& source, QListWidget& destination) {
  // From the last item to the first: several selected items arrive in reverse order.
  const QSignalBlocker quietSource(&source);
  const QSignalBlocker quietDestination(&destination);
  for (int i = source.count() - 1; i >= 0; --i) {
    if (!source.item(i)->isSelected()) continue;
    destination.addItem(source.takeItem(i));
  }
}

void TFanalog::MoveAll(QListWidget& source, QListWidget& destination) {
  const QSignalBlocker quietSource(&source);
  const QSignalBlocker quietDestination(&destination);
  while (source.count() > 0) destination.addItem(source.takeItem(0));
}

void TFanalog::SetButtons() {
  IncludeBtn->setEnabled(infind->count() > 0);
  IncAllBtn->setEnabled(infind->count() > 0);
  ExcludeBtn->setEnabled(Outfind->count() > 0);
  ExAllBtn->setEnabled(Outfind->count() > 0);
}

int TFanalog::GetFirstSelection(const QListWidget& list) const {
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->isSelected()) return i;
  return -1;
}

void TFanalog::SetItem(QListWidget& list, int index) {
  list.setFocus();
  if (list.count() > 0) {
    const QSignalBlocker quiet(&list);
    list.setCurrentRow(std::clamp(index, 0, list.count() - 1), QItemSelectionModel::Select);
  }
  SetButtons();
}

std::string TFanalog::itemName(int i) const {
  const QListWidgetItem* item = Outfind->item(i);
  return item ? toCp1251(item->text()) : std::string();
}

// ------------------------------------------------------------ ranges

void TFanalog::ApplyGroupRange(int i) {
  chipdex::ApplyGroupRange(table_, ranges_, parameters_, itemName(i), Sb1->value(), SB2->value());
}

void TFanalog::ShowParameter(int i) {
  QListWidgetItem* item = Outfind->item(i);
  if (!item) return;
  {
    const QSignalBlocker quiet(Outfind);
    Outfind->setCurrentItem(item, QItemSelectionModel::NoUpdate);
  }
  Label5->setText(item->text());
  showSliders(itemName(i));
}

void TFanalog::showSliders(const std::string& name) {
  const SliderView view = chipdex::ShowParameter(ranges_, parameters_, name);
  if (!view.hasSpan) {
    setSlidersQuietly(0, 100);
    return;
  }
  setSlidersQuietly(view.lower, view.upper);
  Label7->setText(shownBound(view.lowerText));
  Label6->setText(shownBound(view.upperText));
  slidersLive_ = true;
}

void TFanalog::setSlidersQuietly(int lower, int upper) {
  const bool live = slidersLive_;
  slidersLive_ = false;
  sb3->setValue(lower);
  sb4->setValue(upper);
  slidersLive_ = live;
}

void TFanalog::ApplySliders() {
  const SliderView view =
      chipdex::ApplySliders(ranges_, parameters_, itemName(Outfind->currentRow()), sb3->value(), sb4->value());
  Label7->setText(shownBound(view.lowerText));
  Label6->setText(shownBound(view.upperText));
}

void TFanalog::clearParameterLabels() {
  Label5->clear();
  Label6->clear();
  Label7->clear();
}

// ------------------------------------------------------------ events

void TFanalog::IncludeBtnClick() {
  const int n = Outfind->count();
  const int first = GetFirstSelection(*infind);
  MoveSelected(*infind, *Outfind);
  SetItem(*infind, first);
  const int last = Outfind->count() - 1;
  if (last >= 1) Outfind->item(last - 1)->setSelected(false);
  if (last >= 0) Outfind->item(last)->setSelected(true);
  for (int i = n; i <= last; ++i) ApplyGroupRange(i);
  if (last >= n) ShowParameter(last);
}

void TFanalog::IncAllBtnClick() {
  const int n = Outfind->count();
  MoveAll(*infind, *Outfind);
  SetItem(*infind, 0);
  const int last = Outfind->count() - 1;
  for (int i = n; i <= last; ++i) ApplyGroupRange(i);
  if (last >= n) ShowParameter(last);
}

void TFanalog::ExcludeBtnClick() {
  const int first = GetFirstSelection(*Outfind);
  MoveSelected(*Outfind, *infind);
  SetItem(*Outfind, first);
  if (infind->count() > 0) infind->item(infind->count() - 1)->setSelected(true);
  // The panel follows the parameter the sliders now act on.
  if (ExcludeBtn->isEnabled()) ShowParameter(Outfind->currentRow());
  else clearParameterLabels();
}

void TFanalog::ExcAllBtnClick() {
  MoveAll(*Outfind, *infind);
  SetItem(*Outfind, 0);
  if (infind->count() > 0) infind->item(0)->setSelected(true);
  if (!ExcludeBtn->isEnabled()) clearParameterLabels();
}

void TFanalog::OutfindClick() { ShowParameter(Outfind->currentRow()); }

void TFanalog::Button1Click() {
  for (int i = 0; i < Outfind->count(); ++i) {
    if (!Outfind->item(i)->isSelected()) continue;
    ApplyGroupRange(i);
    ShowParameter(i);
  }
}

void TFanalog::Button2Click() {
  std::vector<std::string> taking;
  for (int i = 0; i < Outfind->count(); ++i) taking.push_back(itemName(i));
  const SearchResult result = SearchTable(table_, ranges_, parameters_, taking);
  matchBoundary_ = result.matchBoundary;
  if (table_.rowCount() > 1) table_.setRow(1);
  // A table without parameter columns keeps its current column visible.
  table_.setCol(std::max(1, std::min(result.focusColumn, table_.colCount() - 3)));
  accept();
}

void TFanalog::Button3Click() { reject(); }

void TFanalog::Sb1Change() { Label3->setText(QStringLiteral("-%1%").arg(Sb1->value())); }

void TFanalog::SB2Change() { Label2->setText(QStringLiteral("+%1%").arg(SB2->value())); }

void TFanalog::sb3Change() {
  if (!slidersLive_ || Outfind->count() == 0) return;
  if (sb4->value() < sb3->value()) sb4->setValue(sb3->value());
  ApplySliders();
}

void TFanalog::sb4Change() {
  if (!slidersLive_ || Outfind->count() == 0) return;
  if (sb4->value() < sb3->value()) sb3->setValue(sb4->value());
  ApplySliders();
}

}  // namespace chipdex
