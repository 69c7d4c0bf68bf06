#pragma once
// TF1: the category window, the program's main window. The user picks one of
// the 17 chip categories and opens its table in the element window.

#include "shell/deferred_window.h"

#include <QMainWindow>

class QButtonGroup;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QFrame;
class QPushButton;
class QRadioButton;

namespace chipdex {

class FormTracker;
class HelpViewer;
class TFAbout;
class TFdict;
class TFfunction;
class TForm1;
class TFvordis;
class TfmSettings;
struct ElementState;

// The windows the category window opens, each made when first asked for.
struct CategoryWindowPeers {
  Deferred<TForm1>& element;
  Deferred<TFfunction>& functionSearch;
  Deferred<TFvordis>& distributorCatalogue;
  Deferred<TfmSettings>& settings;
  Deferred<TFdict>& dictionary;
  Deferred<TFAbout>& about;
};

class TF1 : public QMainWindow {
  Q_OBJECT
 public:
  // peers: the windows it opens, each made when the user first opens it.
  TF1(ElementState& element, FormTracker& forms, HelpViewer& help, const CategoryWindowPeers& peers);
  ~TF1() override;

  // The creation step.
  void FormCreate();
  // The category of the selected radio button.
  int SelectedCategory() const;

  // Handlers.
  void FormActivate();
  void Button1Click();
  // "Поиск" of the main menu and of the pop-up menu.
  void N1Click();
  void N5Click();
  // "Где купить?" of the main menu and of the pop-up menu.
  void N6Click();
  void N7Click();
  // The distributor's catalogue.
  void N10Click();
  // "Настройка" of the main menu and "Обновление" of the pop-up menu.
  void N16Click();
  void C1Click();
  void N3Click();
  void N2Click();
  void N4Click();
  // "Поиск по назначению" (both menus, Ctrl+F): the chip chosen opens in the element window.
  void FunctionSearchClick();

  QFrame* Panel7;
  QGroupBox* GroupBox1;
  QFrame* Panel1;
  QFrame* Panel2;
  QLabel* Label1;
  QLabel* Label2;
  QButtonGroup* Categories;
  QRadioButton* RadioButton37;
  QRadioButton* RadioButton32;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton6;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton38;
  QRadioButton* RadioButton36;
  QRadioButton* RadioButton4;
  QRadioButton* RadioButton5;
  QRadioButton* RadioButton8;
  QRadioButton* RadioButton7;
  QRadioButton* RadioButton9;
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton10;
  QRadioButton* RadioButton21;
  QRadioButton* RadioButton40;
  QRadioButton* RadioButton26;
  QPushButton* Button1;
  // Main menu.
  QAction* N1;
  QAction* N6;
  QAction* N16;
  QAction* C1;
  QAction* N10;
  QAction* N3;
  QAction* N2;
  QAction* N4;
  QAction* NFunction;
  // Pop-up menu.
  QMenu* PopupMenu1;
  QAction* N5;
  QAction* N7;
  QAction* N17;
  QAction* N18;
  QAction* N8;
  QAction* N9;
  QAction* NFunctionPopup;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRadioButton* addCategory(QWidget* panel, const char* caption, int category, bool bold);

  ElementState& element_;
  HelpViewer& help_;
  const CategoryWindowPeers peers_;
};

}  // namespace chipdex
