#pragma once
// TFormc: the print selection window ("Печать"). The user moves chips of the
// element window's table into the list to print, chooses a printout of the
// group's parameters side by side or of one chip's drawings, notes and
// parameters, sets up the printer, and previews, prints or saves the pages as
// BMP pictures or one PDF document.

#include "print/page_model.h"
#include "print/print_job.h"

#include <QDialog>
#include <QFont>

#include <functional>
#include <memory>

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace chipdex {

class KeyPreview;
struct Program;

// The drawing box of the printer's name.
class PaintBox : public QWidget {
 public:
  using QWidget::QWidget;
  std::function<void(QPainter&)> OnPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TFormc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormc(Program& program);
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
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void rgPoClick();
  void PB1Paint(QPainter& painter);

  // The printer's name into Label1 (or "Принтер не назначен") and
  // PrinterAvailable.
  void ShowPrinterName();
  // Composes the job on the page picture at 96 dpi; to a file, returns it;
  // else the preview takes it over (and nothing is returned). Nothing when no
  // chip is chosen, or when the job can't be composed (then the user is told).
  std::unique_ptr<TPPages> SaveOrPreview(bool toFile);
  // The chosen chips, their order and the current one, and the mode.
  PrintChoice Choice() const;
  // The page picture's size: the printer's page at 96 dpi, or the default page.
  QSize PagePictureSize() const;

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
  QWidget* Panel2;
  QLabel* Label2;
  QLabel* Label1;
  PaintBox* PB1;
  QPushButton* Button4;
  QPushButton* Button5;
  QPushButton* Button6;
  QGroupBox* rgPo;
  QRadioButton* Portrait;
  QRadioButton* Landscape;
  QCheckBox* PrFile;
  // The save dialog of picture files and PDF documents; none until first used.
  QFileDialog* SaveDialog1 = nullptr;

  // The current printer, and the font of every printout.
  QPrinter& Printer() { return *printer_; }
  QFont PrinterFont;

  void setVisible(bool visible) override;

 Q_SIGNALS:
  // The window became active: the element window keeps its table at its next activation.
  void formActivated();
  // The window was left with the chip of that name chosen, or with none (empty).
  void chipChosen(const QString& name);

 private:
  void buildControls();
  void moveChips(QListWidget& from, QListWidget& to, bool including);
  void updateMoveButtons();
  PrintSources sources();
  // The printer's resolution: (vertical, horizontal) logical dots per inch.
  PrintResolution PrinterResolution() const;
  void setOrientationFromPrinter();
  void setPrinterOrientation();
  bool landscape() const;
  void tellTooManyElements();
  QFileDialog& saveDialog();
  // The save dialog's file, or empty when the user cancels.
  QString chooseFile();
  void savePdf(const QString& fileName);
  void print();
  bool previewHasFocus() const;

  Program& program_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<KeyPreview> keyPreview_;
  // The file chosen in the printer's set-up for printing to a file; empty
  // when none is, and the save dialog asks.
  QString outputFile_;
};

}  // namespace chipdex
