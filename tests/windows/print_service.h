#pragma once
// A private print service for the printing end-to-end test: Debian's cupsd
// started as root on a socket of its own in a fresh folder, with one queue
// "PDF" (printer-driver-cups-pdf) as its default printer, whose jobs land as
// PDF files in the printing user's $HOME/PDF. Stopped by its process id.
// The queue turns the document into PostScript and back, which loses the
// text's character codes: the text is read from the job's own document.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace chipdex::test {

class PrintService {
 public:
  PrintService();
  ~PrintService();

  // Empty when the service runs; otherwise why it could not be started.
  const QString& unavailable() const { return unavailable_; }
  // The socket to name in CUPS_SERVER.
  QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }
  // Where the queue's jobs land.
  static QString outputFolder();
  // The document of the last job as the program sent it (the service keeps
  // the files of its jobs).
  QString lastJobDocument() const;
  // Lets the queue take jobs (cupsaccept), or refuse them giving the reason
  // as its state message (cupsreject -r).
  bool acceptJobs() const;
  bool refuseJobs(const QString& reason) const;
  // The number of jobs the service has been given so far.
  int jobCount() const;
  // Waits until no job is pending; false after the timeout.
  bool waitUntilIdle(int milliseconds) const;

 private:
  bool run(const QString& program, const QStringList& arguments, QString* output = nullptr) const;
  void start();

  QTemporaryDir dir_;
  QProcess cupsd_;
  QString unavailable_;
};

}  // namespace chipdex::test
