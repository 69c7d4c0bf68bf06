#pragma once
// The pages of a printout on a picture and in files: drawing a page on the
// 96-dpi page picture, saving every page as a BMP picture, and writing the
// whole printout as one PDF document laid out at a printer's resolution.
// Files appear whole or not at all.

#include "print/page_model.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace chipdex {

// The font printouts use unless the user chooses another for the printer.
QFont DefaultPrintFont();

// A fresh white page picture of the size (at 96 dpi).
QImage BlankPagePicture(QSize size);
// Clears the picture to white and draws the page of the job on it.
void DrawPagePicture(TPPages& job, int index, QImage& picture);

// The file of page `index` when a printout of `pageCount` pages is saved
// under the chosen name: one page keeps the name; with several, page 0 is
// the name's base + ".bmp" and page i the base + i + ".bmp", the base being
// the name less the extension of its file name (dots in directory names stay).
QString PagePictureName(const QString& chosen, int index, int pageCount);
// Draws every page on the picture and saves it as a BMP file; returns the
// files written. "Cannot create file %s" (with the system's reason) naming the
// file that can't be written; then none of the files is written.
QStringList SavePagePictures(TPPages& job, QImage& picture, const QString& chosen);

// Lays out a job on a canvas at a resolution; empty when it can't be composed.
using JobBuilder = std::function<std::unique_ptr<TPPages>(QPainter& canvas, PrintResolution resolution)>;

// Where a PDF printout goes: the page (paper size, orientation, margins), the
// resolution its layout is made at, and the canvas font.
struct PdfPageSetup {
  QPageLayout layout;
  int dotsPerInch = 600;
  QFont font = DefaultPrintFont();
};
// The default page as a PDF page without margins (landscape swaps it).
PdfPageSetup DefaultPdfPage(bool landscape);

// Builds the job on a PDF writer and writes all its pages as one document
// with the title; returns the page count, or 0 (and no file) when the builder
// gave no job. "Cannot create file %s" (with the system's reason) when the
// file can't be written whole; then there is no file.
int SavePdf(const QString& fileName, const QString& title, const PdfPageSetup& setup, const JobBuilder& build);

// A canvas that measures as a printer's page does (its page layout,
// resolution and font) and sends nothing anywhere: a job is composed on it
// first, and the printer is opened only for a job that fits.
class PageStandIn {
 public:
  PageStandIn(const QPageLayout& layout, int dotsPerInch, const QFont& font);
  ~PageStandIn();
  QPainter& canvas() { return canvas_; }

 private:
  QBuffer sink_;
  QPdfWriter writer_;
  QPainter canvas_;
};

// Prints a plain text (a firm's information) as one document on a printer or
// PDF writer, in the font's typeface at 10 points, wrapped to the page.
void PrintTextDocument(QPagedPaintDevice& device, const QString& text, QFont font);

}  // namespace chipdex
