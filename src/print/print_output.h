#pragma once
// Where the print window's pages go: the printer, BMP pictures or one PDF
// document, on the printer panel's printer, font and page; and a firm's text
// printed as one document.

#include "print/print_job.h"

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace chipdex {

class DataStore;
class PrinterPanel;

class PrintOutput {
 public:
  // Reads the chips from the element table and catalogue (never changing
  // them); dialogs and messages show over the window.
  PrintOutput(DataStore& store, const CatalogueData& catalogue, const ElementState& element, PrintState& printing,
              PrinterPanel& printer, QWidget& window);
  ~PrintOutput();

  // The job composed on the page picture at 96 dpi (the preview's pages and
  // picture files). Nothing when no chip is chosen, or when the job can't be
  // composed (then the user is told).
  std::unique_ptr<TPPages> PagePictureJob(const PrintChoice& choice);
  // The pages of the job (composed by PagePictureJob) as BMP pictures, or
  // the chips chosen as one PDF document, in the file chosen in the printer's
  // set-up or in the save dialog.
  void SaveToFile(std::unique_ptr<TPPages> job, const PrintChoice& choice);
  // The pages on the printer; nothing without a printer.
  void Print(const PrintChoice& choice);
  // A firm's text as one document titled " " on the printer; without a
  // printer, says so.
  void PrintFirmText(const QString& text);

 private:
  PrintSources sources();
  QString title() const;
  void tellTooManyElements();
  QFileDialog& saveDialog();
  // The save dialog's file, or empty when the user cancels.
  QString chooseFile();
  void savePdf(const QString& fileName, const PrintChoice& choice);

  DataStore& store_;
  const CatalogueData& catalogue_;
  const ElementState& element_;
  PrintState& printing_;
  PrinterPanel& printer_;
  QWidget& window_;
  // The save dialog of picture files and PDF documents; none until first used.
  QFileDialog* SaveDialog1 = nullptr;
};

}  // namespace chipdex
