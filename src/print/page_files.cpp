#include "print/page_files.h"

#include "core/error.h"
#include "shell/named_fonts.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace chipdex {

namespace {

[[noreturn]] void cannotCreate(const QString& fileName) {
  throw EStreamError(formatMessage("Cannot create file %s", fileName.toStdString()));
}

}  // namespace

QFont DefaultPrintFont() { return ArialFont(16); }

QImage BlankPagePicture(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.setDotsPerMeterX(qRound(kReferenceDpi / 0.0254));
  picture.setDotsPerMeterY(qRound(kReferenceDpi / 0.0254));
  picture.fill(Qt::white);
  return picture;
}

void DrawPagePicture(TPPages& job, int index, QImage& picture) {
  picture.fill(Qt::white);
  QPainter canvas(&picture);
  job.DrawPage(canvas, index);
}

QString PagePictureName(const QString& chosen, int index, int pageCount) {
  if (pageCount <= 1) return chosen;
  const QFileInfo file(chosen);
  const QString fileName = file.fileName();
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString base = chosen.left(chosen.size() - fileName.size()) + (dot > 0 ? fileName.left(dot) : fileName);
  return base + (index == 0 ? QString() : QString::number(index)) + QStringLiteral(".bmp");
}

QStringList SavePagePictures(TPPages& job, QImage& picture, const QString& chosen) {
  QStringList written;
  for (int i = 0; i < job.PageCount(); ++i) {
    DrawPagePicture(job, i, picture);
    const QString name = PagePictureName(chosen, i, job.PageCount());
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !file.commit()) cannotCreate(name);
    written << name;
  }
  return written;
}

PdfPageSetup DefaultPdfPage(bool landscape) {
  QSize size = DefaultPageSize();
  if (landscape) size.transpose();
  const QPageSize page(QSizeF(size.width() / double(kReferenceDpi), size.height() / double(kReferenceDpi)),
                       QPageSize::Inch, QString(), QPageSize::ExactMatch);
  PdfPageSetup setup;
  setup.layout = QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  return setup;
}

int SavePdf(const QString& fileName, const QString& title, const PdfPageSetup& setup, const JobBuilder& build) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) cannotCreate(fileName);
  int pages = 0;
  {
    QPdfWriter writer(&file);
    writer.setResolution(setup.dotsPerInch);
    writer.setPageLayout(setup.layout);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Chipdex"));
    QPainter canvas(&writer);
    canvas.setFont(setup.font);
    canvas.setPen(Qt::black);
    std::unique_ptr<TPPages> job = build(canvas, {setup.dotsPerInch, setup.dotsPerInch});
    if (!job) {
      canvas.end();
      file.cancelWriting();
      return 0;
    }
    for (int i = 0; i < job->PageCount(); ++i) {
      if (i > 0) writer.newPage();
      job->DrawPage(canvas, i);
    }
    pages = job->PageCount();
  }
  if (!file.commit()) cannotCreate(fileName);
  return pages;
}

void PrintTextDocument(QPagedPaintDevice& device, const QString& text, QFont font) {
  QTextDocument document;
  font.setPointSize(10);
  document.setDefaultFont(font);
  document.setPlainText(text);
  document.print(&device);
}

}  // namespace chipdex
