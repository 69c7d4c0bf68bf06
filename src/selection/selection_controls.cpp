// TFanalog's controls: the two parameter lists with the buttons between them,
// the range sliders with their labels, and the window's buttons, laid out and
// connected to the handlers.
#include "selection/selection_window.h"

#include "selection/parameter_ranges.h"
#include "shell/error_report.h"
#include "shell/push_buttons.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace chipdex {

namespace {

// A slider that the keyboard moves too (the arrows by a small step, PgUp and
// PgDn by a page, Home and End to the ends), framed while it has the focus.
class Slider : public QScrollBar {
 public:
  // Strong focus lets both Tab and a click give the bar the focus, so its keyboard steps reach it.
  explicit Slider(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Right and Up move toward the maximum, as on a slider.
    setInvertedControls(false);
  }

 protected:
  // The base bar is drawn first, then, only while focused, a one-pixel frame in the palette's
  // highlight colour; shrinking the rectangle by one pixel on the right and bottom keeps that
  // frame inside the widget.
  void paintEvent(QPaintEvent* event) override {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// The range is set before the value because the value is clamped to the range in force: with the
// bar's default range, a start of 100 (as for sb4) would be cut down before the real maximum
// applied.
QScrollBar* slider(int minimum, int maximum, int smallStep, int pageStep, int start, QWidget* parent) {
  auto* bar = new Slider(parent);
  bar->setRange(minimum, maximum);
  bar->setSingleStep(smallStep);
  bar->setPageStep(pageStep);
  bar->setValue(start);
  bar->setMinimumWidth(150);
  return bar;
}

// A plain button given a fixed width, so the move buttons and the window's buttons keep their
// sizes whatever their captions.
QPushButton* button(const QString& caption, QWidget* parent, int width) {
  QPushButton* result = PlainButton(caption, parent);
  result->setFixedWidth(width);
  return result;
}

// Extended selection lets Shift and Ctrl pick several parameters, which the move buttons then move
// together; the fixed size keeps both lists the same size.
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

// infind sits under the "not taking part" caption in column 0, Outfind under the "taking part"
// caption in column 2, and the four move buttons stand between them in column 1.
void TFanalog::buildControls() {
  LabelOut = new QLabel(QStringLiteral("Не участвуют в поиске"), this);
  infind = parameterList(this);
  LabelIn = new QLabel(QStringLiteral("Участвуют в поиске"), this);
  Outfind = parameterList(this);
  IncludeBtn = button(QStringLiteral(">"), this, 40);
  IncAllBtn = button(QStringLiteral(">>"), this, 40);
  ExcludeBtn = button(QStringLiteral("<"), this, 40);
  ExAllBtn = button(QStringLiteral("<<"), this, 40);

  // The stretches above and below centre the move buttons vertically between the lists.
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
  // Sb1 and SB2 set the group percentages below and above the current chip's value; Label3 and
  // Label2 show them and are filled by Sb1Change and SB2Change.
  Sb1 = slider(kBelowMin, kBelowMax, 5, 10, kDefaultPercent, GroupBox1);
  Label3 = new QLabel(GroupBox1);
  SB2 = slider(kAboveMin, kAboveMax, 5, 10, kDefaultPercent, GroupBox1);
  Label2 = new QLabel(GroupBox1);
  // A minimum width stops the slider column from changing width as the percentage text gets
  // longer.
  for (QLabel* percent : {Label3, Label2}) percent->setMinimumWidth(45);
  Button1 = button(QStringLiteral("П&рименить"), GroupBox1, 100);
  auto* group = new QGridLayout;
  group->addWidget(Sb1, 0, 0);
  group->addWidget(Label3, 0, 1);
  group->addWidget(SB2, 1, 0);
  group->addWidget(Label2, 1, 1);
  // Button1 spans both columns, and row 3 takes the spare height so the rows above stay at the
  // top.
  group->addWidget(Button1, 2, 0, 1, 2, Qt::AlignLeft);
  group->setRowStretch(3, 1);

  auto* heading = new QLabel(QStringLiteral("Для выделенного \nпараметра"), GroupBox1);
  Label5 = new QLabel(GroupBox1);
  Label5->setWordWrap(true);
  QFont bold = Label5->font();
  bold.setBold(true);
  Label5->setFont(bold);
  // sb4 is the upper bound and starts at 100, sb3 the lower bound and starts at 0, both on a 0 to
  // 100 scale that showSliders later sets for the shown parameter.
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

  // Equal stretch gives the group half and the single-parameter half the same share of the box.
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
  // The fixed-size constraint holds the window at its layout's size hint, so the user cannot
  // resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Each handler runs through Guarded; the signal's own arguments are dropped, so the handlers
  // read the item, row or value back from the widgets.
  const auto on = [this](auto* sender, auto signal, void (TFanalog::*handler)()) {
    connect(sender, signal, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
  };
  on(IncludeBtn, &QPushButton::clicked, &TFanalog::IncludeBtnClick);
  on(IncAllBtn, &QPushButton::clicked, &TFanalog::IncAllBtnClick);
  on(ExcludeBtn, &QPushButton::clicked, &TFanalog::ExcludeBtnClick);
  on(ExAllBtn, &QPushButton::clicked, &TFanalog::ExcAllBtnClick);
  // itemClicked covers a click on the item that is already current, which changes no row;
  // currentRowChanged covers keyboard moves. A click that changes the row fires both.
  on(Outfind, &QListWidget::itemClicked, &TFanalog::OutfindClick);
  on(Outfind, &QListWidget::currentRowChanged, &TFanalog::OutfindClick);
  on(Button1, &QPushButton::clicked, &TFanalog::Button1Click);
  on(Button2, &QPushButton::clicked, &TFanalog::Button2Click);
  on(Button3, &QPushButton::clicked, &TFanalog::Button3Click);
  on(Sb1, &QScrollBar::valueChanged, &TFanalog::Sb1Change);
  on(SB2, &QScrollBar::valueChanged, &TFanalog::SB2Change);
  on(sb3, &QScrollBar::valueChanged, &TFanalog::sb3Change);
  on(sb4, &QScrollBar::valueChanged, &TFanalog::sb4Change);
  // The starting values were set before these connections existed, so the percentage labels are
  // filled here once.
  Sb1Change();
  SB2Change();
}

}  // namespace chipdex
