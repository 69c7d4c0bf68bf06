#pragma once
// Panel2 of the print window: the current printer and its set-up. It shows the
// printer's name, runs the printer set-up ("Выбор принтера"), the print dialog
// ("Настройка принтера") and the font dialog ("Шрифт"), and holds the paper
// orientation and whether the pages go to a file.

#include "print/page_model.h"

#include <QFont>
#include <QWidget>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace chipdex {

class PaintBox;
struct PrintState;
class SystemPrinter;

// What Label1 holds when there is no usable printer.
inline constexpr char kNoPrinterText[] = "Принтер не назначен";

class PrinterPanel : public QWidget {
  Q_OBJECT
 public:
  // Sets the state's PrinterAvailable whenever it asks for the printer.
  PrinterPanel(PrintState& printing, QWidget& parent);
  ~PrinterPanel() override;

  // The printer's name into Label1 (or "Принтер не назначен") and
  // PrinterAvailable. When the printing module can't be loaded there is no
  // printer, and the first time the user is told why.
  void ShowPrinterName();
  // ShowPrinterName, then rgPo from the printer's orientation, or "Книжная"
  // without a printer: the print window's activation.
  void ShowPrinter();

  // Handlers.
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void rgPoClick();
  void PB1Paint(QPainter& painter);

  // The current printer, made when first asked for (that loads the printing
  // module; throws Error when it can't be loaded); and the font of every
  // printout.
  SystemPrinter& Printer();
  QFont PrinterFont;
  // The printer's resolution: (vertical, horizontal) logical dots per inch;
  // only while there is a printer (PrinterAvailable).
  PrintResolution PrinterResolution() const;
  // The page picture's size: the printer's page at 96 dpi, or the default page.
  QSize PagePictureSize() const;
  bool landscape() const;
  // "Печать в файл" is checked.
  bool PrintToFile() const;
  // The file chosen in the print dialog for printing to a file; empty when
  // none is, and the save dialog asks.
  const QString& OutputFile() const { return outputFile_; }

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

 private:
  void setOrientationFromPrinter();
  void setPrinterOrientation();

  PrintState& printing_;
  std::unique_ptr<SystemPrinter> printer_;
  bool moduleFailureShown_ = false;
  QString outputFile_;
};

}  // namespace chipdex
