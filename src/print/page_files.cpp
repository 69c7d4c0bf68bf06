#include "print/page_files.h"

#include "core/error.h"
#include "layout/named_fonts.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace chipdex {

namespace {

[[noreturn]] void cannotCreate(const QString& fileName, const QString& reason) {
  std::string message = formatMessage("Cannot create file %s", fileName.toStdString());
  if (!reason.isEmpty()) message += " (" + reason.toStdString() + ")";
  throw EStreamError(message);
}

// Passes writes on to a file and notes the first that does not go through
// whole. Qt takes a short write to a file (the disk full halfway) for no
// error, and writers such as the PDF engine and QDataStream stop writing at
// a short write without telling the file: the file alone can't tell.
class CheckedDevice : public QIODevice {
 public:
  explicit CheckedDevice(QIODevice& target) : target_(target) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
  bool failed() const { return failed_; }
  const QString& reason() const { return reason_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (failed_) return -1;
    qint64 done = 0;
    while (done < size) {
      // Writing the rest again gets the system's reason for a short write;
      // Qt gives none when its own flush was the short one.
      errno = 0;
      const qint64 written = target_.write(data + done, size - done);
      if (written <= 0) {
        const int error = errno;
        failed_ = true;
        reason_ = error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : target_.errorString();
        return done > 0 ? done : -1;
      }
      done += written;
    }
    return size;
  }

 private:
  QIODevice& target_;
  bool failed_ = false;
  QString reason_;
};

// A file of a printout, written under a temporary name beside the chosen one
// and put in place only when every byte reached it; dropped without Commit,
// it leaves nothing behind.
class PendingFile {
 public:
  explicit PendingFile(const QString& fileName) : file_(fileName), checked_(file_) {
    if (!file_.open(QIODevice::WriteOnly)) cannotCreate(fileName, file_.errorString());
  }
  QIODevice& device() { return checked_; }
  // Flushes what is still buffered and checks every write: QSaveFile's
  // commit misses a final flush that fails (a full disk).
  void Finish(bool written) {
    if (written && !checked_.failed() && file_.flush() && file_.error() == QFileDevice::NoError) return;
    const QString reason = checked_.failed() ? checked_.reason()
                           : file_.error() != QFileDevice::NoError ? file_.errorString()
                                                                   : QString();
    file_.cancelWriting();
    cannotCreate(file_.fileName(), reason);
  }
  void Commit() {
    if (!file_.commit()) cannotCreate(file_.fileName(), file_.errorString());
  }

 private:
  QSaveFile file_;
  CheckedDevice checked_;
};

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
  // Every page is written before any takes its name: a failing page leaves
  // none of them.
  std::vector<std::unique_ptr<PendingFile>> files;
  for (int i = 0; i < job.PageCount(); ++i) {
    DrawPagePicture(job, i, picture);
    auto file = std::make_unique<PendingFile>(PagePictureName(chosen, i, job.PageCount()));
    file->Finish(picture.save(&file->device(), "BMP"));
    files.push_back(std::move(file));
  }
  QStringList written;
  for (int i = 0; i < job.PageCount(); ++i) {
    files[i]->Commit();
    written << PagePictureName(chosen, i, job.PageCount());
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
  PendingFile file(fileName);
  int pages = 0;
  bool ended = false;
  {
    QPdfWriter writer(&file.device());
    writer.setResolution(setup.dotsPerInch);
    writer.setPageLayout(setup.layout);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Chipdex"));
    QPainter canvas(&writer);
    canvas.setFont(setup.font);
    canvas.setPen(Qt::black);
    std::unique_ptr<TPPages> job = build(canvas, {setup.dotsPerInch, setup.dotsPerInch});
    if (!job) return 0;
    for (int i = 0; i < job->PageCount(); ++i) {
      if (i > 0) writer.newPage();
      job->DrawPage(canvas, i);
    }
    pages = job->PageCount();
    ended = canvas.end();
  }
  file.Finish(ended);
  file.Commit();
  return pages;
}

PageStandIn::PageStandIn(const QPageLayout& layout, int dotsPerInch, const QFont& font) : writer_(&sink_) {
  sink_.open(QIODevice::WriteOnly);
  writer_.setResolution(dotsPerInch);
  writer_.setPageLayout(layout);
  canvas_.begin(&writer_);
  canvas_.setFont(font);
  canvas_.setPen(Qt::black);
}

PageStandIn::~PageStandIn() { canvas_.end(); }

void PrintTextDocument(QPagedPaintDevice& device, const QString& text, QFont font) {
  QTextDocument document;
  font.setPointSize(10);
  document.setDefaultFont(font);
  document.setPlainText(text);
  document.print(&device);
}

}  // namespace chipdex
