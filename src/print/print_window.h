#pragma once
// TFormc: the print selection window ("Печать"). The user moves chips of the
// element window's table into the list to print, chooses a printout of the
// group's parameters side by side or of one chip's drawings, notes and
// parameters, and previews, prints or saves the pages. The printer and its
// set-up are on its panel Panel2 (printer_panel.h); where the pages go is
// print_output.h. Leaving the window reports the chip chosen last.

#include "print/print_job.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace chipdex {

class DataStore;
class FormTracker;
class HelpViewer;
class KeyPreview;
class PrintOutput;
class PrinterPanel;
class TfmPreview;

class TFormc : public QDialog {
  Q_OBJECT
 public:
  // The chips come from the element table; the current chip of the element
  // list StElem is offered first. The preview shows its pages over Panel2.
  TFormc(DataStore& store, const CatalogueData& catalogue, const ElementState& element, PrintState& printing,
         FormTracker& forms, HelpViewer& help, TfmPreview& preview);
  ~TFormc() override;

  // The creation step.
  void FormCreate();
  // The element window's "Печать": both lists emptied, every chip of the
  // table (rows 1 on) offered with its row, and the window shown above the
  // owner, not modally.
  void ShowForTable(const StringGrid& table, QWidget& owner);
  // Prints a firm's text as one document titled " " on the current printer;
  // without a printer, says so.
  void PrintFirmText(const QString& text);

  // Handlers.
  void FormActivate();
  void FormDeactivate();
  bool FormKeyDown(QKeyEvent& key);
  void IncludeBtnClick();
  void ExcludeBtnClick();
  void RadioButton1Click();
  void RadioButton2Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();

  // Composes the job on the page picture at 96 dpi; to a file, returns it;
  // else the preview takes it over (and nothing is returned). Nothing when no
  // chip is chosen, or when the job can't be composed (then the user is told).
  std::unique_ptr<TPPages> SaveOrPreview(bool toFile);
  // The chosen chips, their order and the current one, and the mode.
  PrintChoice Choice() const;

  QLabel* SrcLabel;
  QListWidget* SrcList;
  QLabel* DstLabel;
  QListWidget* DstList;
  QPushButton* IncludeBtn;
  QPushButton* ExcludeBtn;
  QRadioButton* RadioButton1;
  QLabel* Label3;
  QRadioButton* RadioButton2;
  QLabel* Label4;
  QLabel* Label5;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  PrinterPanel* Panel2;

  void setVisible(bool visible) override;

 Q_SIGNALS:
  // The window became the active one: the element window keeps its table
  // when the user comes back to it.
  void formActivated();
  // The window was left: the name of the chip current in the list to print,
  // for the element window to show; empty when there is none.
  void chipChosen(const QString& name);

 private:
  void buildControls();
  void moveChips(QListWidget& from, QListWidget& to, bool including);
  void updateMoveButtons();
  void selectElementChip();
  void releaseJob();
  bool previewHasFocus() const;

  const CatalogueData& catalogue_;
  PrintState& printing_;
  HelpViewer& help_;
  TfmPreview& preview_;
  std::unique_ptr<KeyPreview> keyPreview_;
  std::unique_ptr<PrintOutput> output_;
};

}  // namespace chipdex
