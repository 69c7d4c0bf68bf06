// TF1: the category window, the program's main window.
#include "app/category_window.h"

#include "app/about_window.h"
#include "dictionary/dictionary_window.h"
#include "element/element_state.h"
#include "element/element_window.h"
#include "functions/function_window.h"
#include "layout/named_fonts.h"
#include "shell/error_report.h"
#include "shell/form_tracker.h"
#include "shell/help_viewer.h"
#include "shell/menu_item.h"
#include "shell/window_control.h"
#include "shell/window_fitting.h"
#include "suppliers/distributor_window.h"
#include "update/settings_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace chipdex {

namespace {

// A frame with a one-pixel sunken panel border, used for the outer panel and both group panels.
QFrame* loweredPanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  return panel;
}

QLabel* panelTitle(const char* caption, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setAlignment(Qt::AlignCenter);
  // A maximum vertical policy keeps the title at its hinted height when the grid gets extra space.
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

TF1::TF1(ElementState& element, FormTracker& forms, HelpViewer& help, const CategoryWindowPeers& peers)
    : QMainWindow(nullptr), element_(element), help_(help), peers_(peers) {
  setWindowTitle(QStringLiteral("Чипдекс"));
  UseMinimizableFrame(*this);
  setFont(SystemFont(13));

  auto* central = new QWidget(this);
  setCentralWidget(central);
  Panel7 = loweredPanel(central);
  GroupBox1 = new QGroupBox(QStringLiteral("Микросхемы для теле- и видеоаппаратуры"), Panel7);
  // Each button's id is its category number (see addCategory), so checkedId yields the category,
  // not the button's position.
  Categories = new QButtonGroup(this);
  Categories->setExclusive(true);

  Panel1 = loweredPanel(GroupBox1);
  Label1 = panelTitle("Микросхемы для телевизионной аппаратуры", Panel1);
  auto* tv = new QGridLayout(Panel1);
  tv->addWidget(Label1, 0, 0, 1, 2);
  // The third argument is the category number, not the place: the twelve TV buttons carry 1, 6,
  // 13, 12, 5, 2, 3, 14, 7, 9, 15, 10, and their grid cells are set below.
  RadioButton37 = addCategory(Panel1, "в канале цветности", 1, true);
  RadioButton32 = addCategory(Panel1, "видеоусилители", 6, false);
  RadioButton2 = addCategory(Panel1, "в цепях коммутации", 13, true);
  RadioButton6 = addCategory(Panel1, "в блоках дистанционного управления", 12, true);
  RadioButton3 = addCategory(Panel1, "в системах спутникового телевидения", 5, true);
  RadioButton38 = addCategory(Panel1, "в системах телетекста", 2, true);
  RadioButton36 = addCategory(Panel1, "в радиоканале", 3, true);
  RadioButton4 = addCategory(Panel1, "в узлах развертки и цепях синхр.", 14, true);
  RadioButton5 = addCategory(Panel1, "в системах питания", 7, true);
  RadioButton8 = addCategory(Panel1, "АЦП и ЦАП", 9, true);
  RadioButton7 = addCategory(Panel1, "цифровые микросхемы", 15, true);
  RadioButton9 = addCategory(Panel1, "для тюнеров", 10, true);
  // The buttons are listed column by column. Entry [column][row] goes to grid row row + 1, because
  // row 0 holds the title, so RadioButton36 at [1][0] lands in row 1, column 1.
  const QRadioButton* tvColumns[2][6] = {
      {RadioButton37, RadioButton32, RadioButton2, RadioButton6, RadioButton3, RadioButton38},
      {RadioButton36, RadioButton4, RadioButton5, RadioButton8, RadioButton7, RadioButton9}};
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 6; ++row)
      tv->addWidget(const_cast<QRadioButton*>(tvColumns[column][row]), row + 1, column);

  Panel2 = loweredPanel(GroupBox1);
  Label2 = panelTitle("Микросхемы для видеомагнитофонов", Panel2);
  auto* vcr = new QGridLayout(Panel2);
  vcr->addWidget(Label2, 0, 0, 1, 2);
  // The VCR ids 0, 16, 4, 11 and 8, together with the TV ids, use each number from 0 to 16 exactly
  // once.
  RadioButton1 = addCategory(Panel2, "в канале цветности", 0, false);
  RadioButton10 = addCategory(Panel2, "в звуковом канале", 16, false);
  RadioButton21 = addCategory(Panel2, "в системах управления двигателями", 4, false);
  RadioButton40 = addCategory(Panel2, "в системах питания", 11, false);
  RadioButton26 = addCategory(Panel2, "в цепях коммутации, синхронизации, коррекции и управления", 8, false);
  vcr->addWidget(RadioButton1, 1, 0);
  vcr->addWidget(RadioButton10, 1, 1);
  vcr->addWidget(RadioButton21, 2, 0);
  vcr->addWidget(RadioButton40, 2, 1);
  // The long caption spans both columns.
  vcr->addWidget(RadioButton26, 3, 0, 1, 2);

  auto* groups = new QVBoxLayout(GroupBox1);
  // The two panels share GroupBox1's extra height in the ratio 12 to 5.
  groups->addWidget(Panel1, 12);
  groups->addWidget(Panel2, 5);

  Button1 = new QPushButton(QStringLiteral("&Вывод"), Panel7);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });

  auto* panel = new QVBoxLayout(Panel7);
  panel->addWidget(GroupBox1, 1);
  panel->addWidget(Button1);
  auto* page = new QVBoxLayout(central);
  page->addWidget(Panel7);

  N1 = MenuCommand(this, "Поиск", [this] { N1Click(); });
  N6 = MenuCommand(this, "Где купить?", [this] { N6Click(); });
  N16 = MenuCommand(this, "Настройка", [this] { N16Click(); });
  C1 = MenuCommand(this, "Cловарь", [this] { C1Click(); });  // its first letter is the Latin C
  N10 = MenuCommand(this, "Каталог \"Вордис\"", [this] { N10Click(); });
  N3 = MenuCommand(this, "О программе", [this] { N3Click(); });
  N2 = MenuCommand(this, "Помощь", [this] { N2Click(); });
  N4 = MenuCommand(this, "Выход", [this] { N4Click(); });
  NFunction = MenuCommand(this, "Поиск по назначению", [this] { FunctionSearchClick(); });
  // The commands sit directly on the menu bar as top-level items, with no drop-down menus.
  for (QAction* item : {N1, N6, N16, C1, N10, N3, N2, N4, NFunction}) menuBar()->addAction(item);
  OpenableFromKeyboard(*menuBar());
  KeepEveryItemShown(*menuBar());

  PopupMenu1 = new QMenu(this);
  N5 = MenuCommand(this, "Поиск", [this] { N5Click(); });
  N7 = MenuCommand(this, "Где купить?", [this] { N7Click(); });
  // "Обновление" runs the same settings dialog as "Настройка"; N18 and N8 likewise reuse C1Click
  // and N2Click.
  N17 = MenuCommand(this, "Обновление", [this] { N16Click(); });
  N18 = MenuCommand(this, "Словарь", [this] { C1Click(); });
  N8 = MenuCommand(this, "Помощь", [this] { N2Click(); });
  N9 = MenuCommand(this, "Выход", [this] { N4Click(); });
  NFunctionPopup = MenuCommand(this, "Поиск по назначению", [this] { FunctionSearchClick(); });
  NFunctionPopup->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  for (QAction* item : {N5, N7, N17, N18, N8, N9, NFunctionPopup}) PopupMenu1->addAction(item);
  // Ctrl+F works in the window too, not only while the pop-up menu is open.
  addAction(NFunctionPopup);

  // Category 1 is checked at start, which matches the CurrentCategory that FormCreate sets.
  RadioButton37->setChecked(true);
  forms.Watch(*this, [this] { FormActivate(); });
}

// Help is quit when the main window is destroyed.
TF1::~TF1() { help_.Quit(); }

// The button joins the exclusive group under the category number as its id; bold changes only its
// font.
QRadioButton* TF1::addCategory(QWidget* panel, const char* caption, int category, bool bold) {
  auto* button = new QRadioButton(QString::fromUtf8(caption), panel);
  if (bold) {
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
  }
  Categories->addButton(button, category);
  return button;
}

// Sets CurrentCategory to 1, the id of the button checked in the constructor.
void TF1::FormCreate() {
  FitFormToScreen(*this);
  element_.CurrentCategory = 1;
}

// Qt gives -1 when no button is checked.
int TF1::SelectedCategory() const { return Categories->checkedId(); }

void TF1::FormActivate() {
  // Only when Made() yields an element window is it marked to reload on its next activation.
  if (TForm1* element = peers_.element.Made()) element->ReloadOnNextActivation(true);
}

// The element window opens on the table of the checked button's category number.
void TF1::Button1Click() { peers_.element->OpenOnTable(*this, SelectedCategory()); }

// The menu bar's "Поиск" passes true and the pop-up's passes false; the two calls differ in
// nothing else.
void TF1::N1Click() { peers_.element->OpenOnFind(*this, true); }

void TF1::N5Click() { peers_.element->OpenOnFind(*this, false); }

// The element window's activation fills the buy page with all firms.
void TF1::N6Click() { peers_.element->OpenOnBuyPage(*this, true); }

// The pop-up's "Где купить?" passes false where the menu bar's passes true.
void TF1::N7Click() { peers_.element->OpenOnBuyPage(*this, false); }

// The element window is set to Vordis first, and then the distributor catalogue window is shown.
void TF1::N10Click() {
  peers_.element->OpenOnVordis();
  peers_.distributorCatalogue->ShowForm();
}

void TF1::N16Click() { ShowModalOver(*peers_.settings, *this); }

void TF1::C1Click() { ShowModalOver(*peers_.dictionary, *this); }

void TF1::N3Click() { ShowModalOver(*peers_.about, *this); }

void TF1::N2Click() { help_.ShowTopic(QLatin1String(kHelpStartTopic)); }

// close() leads to closeEvent, which ends the program.
void TF1::N4Click() { close(); }

void TF1::FunctionSearchClick() {
  // An empty result, with no chip chosen, opens nothing.
  const std::optional<ChosenChip> chip = peers_.functionSearch->Choose(*this);
  // The chip's category opens as "&Вывод" opens one, then the chip becomes current.
  if (chip) peers_.element->ShowModalOnChip(*this, *chip);
}

// exec blocks until the pop-up menu closes.
void TF1::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->exec(event->globalPos()); }

// Enter on a category presses "Вывод", the button the window shows as its
// default: a window that isn't a dialog has no default button of its own.
void TF1::keyPressEvent(QKeyEvent* event) {
  // Keypad Enter carries the keypad modifier, which is masked out so both Enter keys count. With
  // Shift, Ctrl or another modifier, or with the focus away from a category button, the key goes
  // to the normal handling.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      qobject_cast<QRadioButton*>(focusWidget())) {
    Button1->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// Closing the main window ends the program, whatever other window is open.
void TF1::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // The base handler accepts the close. quit() then makes the event loop return, which Qt would
  // not do on its own while other top-level windows are still visible.
  QCoreApplication::quit();
}

}  // namespace chipdex
