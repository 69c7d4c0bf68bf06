/*
 * Runs a private cupsd for the tests and drives it only through the CUPS command-line tools. The
 * constructor calls start(), which checks for root, the needed programs and the temporary folder,
 * writes two configuration files, launches cupsd, polls lpstat until the scheduler answers, then
 * creates the PDF queue and makes it the default. Any failing step stores its reason in
 * unavailable_ and returns early, so later steps never run. Each later query goes through run()
 * against the same socket, and the destructor signals only the cupsd process it started.
 */
#include "print_service.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace chipdex::test {

namespace {

const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kLpadmin = QStringLiteral("/usr/sbin/lpadmin");
const QString kLpstat = QStringLiteral("/usr/bin/lpstat");
const QString kCupsaccept = QStringLiteral("/usr/sbin/cupsaccept");
const QString kCupsreject = QStringLiteral("/usr/sbin/cupsreject");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// True when the file opens and write returns a non-negative byte count.
bool write(const QString& fileName, const QString& text) {
  QFile file(fileName);
  return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

}  // namespace

PrintService::PrintService() { start(); }

void PrintService::start() {
  if (geteuid() != 0) {
    unavailable_ = QStringLiteral("the print service can be started by root only");
    return;
  }
  // Each program and file is checked up front, so a missing package is reported by name before
  // anything is started.
  for (const QString& needed : {kCupsd, kLpadmin, kLpstat, kCupsaccept, kCupsreject, kBackend, kPpd}) {
    if (!QFileInfo::exists(needed)) {
      unavailable_ = needed + QStringLiteral(" is missing (scripts/setup.sh installs cups, cups-client and "
                                             "printer-driver-cups-pdf)");
      return;
    }
  }
  if (!dir_.isValid()) {
    unavailable_ = QStringLiteral("no temporary folder");
    return;
  }
  const QString root = dir_.path();
  // The folders that cups-files.conf names below: etc for both configuration files, spool and
  // spool/tmp for requests, plus cache, state and log.
  for (const char* folder : {"etc/ppd", "spool/tmp", "cache", "state", "log"}) QDir(root).mkpath(QString::fromLatin1(folder));
  // The service checks that its folders can't be written by others.
  QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                  QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  // Listen takes the socket path, so the service is reached only through it. PreserveJobFiles
  // keeps each job's document in spool, which lastJobDocument reads. Every %1 in cups-files.conf
  // is the same root folder.
  const bool written =
      write(root + QStringLiteral("/etc/cupsd.conf"),
            QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\nPreserveJobFiles Yes\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                .arg(socket())) &&
      write(root + QStringLiteral("/etc/cups-files.conf"),
            QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                           "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                           "PageLog %1/log/page_log\nSystemGroup root\nFileDevice No\n")
                .arg(root));
  if (!written) {
    unavailable_ = QStringLiteral("the service's configuration could not be written");
    return;
  }
  // -f keeps cupsd in the foreground as the child of cupsd_, so the destructor can signal it by
  // its process id. -c and -s name the two files written above.
  cupsd_.start(kCupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/etc/cupsd.conf"),
                        QStringLiteral("-s"), root + QStringLiteral("/etc/cups-files.conf")});
  if (!cupsd_.waitForStarted(5000)) {
    unavailable_ = QStringLiteral("cupsd did not start: ") + cupsd_.errorString();
    return;
  }
  // Polls lpstat -r every 100 ms for up to 10 s, until its output says the scheduler is running.
  QDeadlineTimer deadline(10000);
  QString state;
  while (!(run(kLpstat, {QStringLiteral("-h"), socket(), QStringLiteral("-r")}, &state) &&
           state.contains(QStringLiteral("scheduler is running"))) &&
         !deadline.hasExpired())
    QThread::msleep(100);
  if (deadline.hasExpired()) {
    unavailable_ = QStringLiteral("cupsd does not answer on ") + socket();
    return;
  }
  QString output;
  // -E enables the new queue and makes it accept jobs. If either lpadmin call fails, output holds
  // the text of the call that failed.
  if (!run(kLpadmin, {QStringLiteral("-h"), socket(), QStringLiteral("-p"), QStringLiteral("PDF"), QStringLiteral("-v"),
                      QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), kPpd, QStringLiteral("-E")},
           &output) ||
      !run(kLpadmin, {QStringLiteral("-h"), socket(), QStringLiteral("-d"), QStringLiteral("PDF")}, &output))
    unavailable_ = QStringLiteral("the PDF queue could not be made: ") + output;
}

PrintService::~PrintService() {
  // NotRunning when start returned before launching cupsd, or when cupsd has already exited.
  if (cupsd_.state() == QProcess::NotRunning) return;
  // The service started here, and only it, is stopped by its process id.
  ::kill(static_cast<pid_t>(cupsd_.processId()), SIGTERM);
  if (!cupsd_.waitForFinished(10000)) {
    ::kill(static_cast<pid_t>(cupsd_.processId()), SIGKILL);
    cupsd_.waitForFinished(5000);
  }
}

// Merged channels put error text into output as well. Success needs the program to finish within
// 20 s, exit normally and return code 0, but output is filled even on failure.
bool PrintService::run(const QString& program, const QStringList& arguments, QString* output) const {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  const bool finished = process.waitForFinished(20000);
  if (output) *output = QString::fromLocal8Bit(process.readAll());
  return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool PrintService::acceptJobs() const {
  return run(kCupsaccept, {QStringLiteral("-h"), socket(), QStringLiteral("PDF")});
}

bool PrintService::refuseJobs(const QString& reason) const {
  return run(kCupsreject, {QStringLiteral("-h"), socket(), QStringLiteral("-r"), reason, QStringLiteral("PDF")});
}

int PrintService::jobCount() const {
  QString jobs;
  if (!run(kLpstat, {QStringLiteral("-h"), socket(), QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")},
           &jobs))
    return -1;
  // -W all lists completed jobs as well as pending ones, one per line, so three lines give 3. A
  // failing lpstat gives -1.
  return static_cast<int>(jobs.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

bool PrintService::waitUntilIdle(int milliseconds) const {
  QDeadlineTimer deadline(milliseconds);
  QString jobs;
  while (!deadline.hasExpired()) {
    // Without -W, lpstat -o lists only jobs not yet completed, so empty output means idle. A
    // failing lpstat counts as busy.
    if (run(kLpstat, {QStringLiteral("-h"), socket(), QStringLiteral("-o")}, &jobs) && jobs.trimmed().isEmpty())
      return true;
    QThread::msleep(200);
  }
  return false;
}

QString PrintService::lastJobDocument() const {
  const QDir spool(dir_.filePath(QStringLiteral("spool")));
  const QStringList documents = spool.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name);
  // Takes the last match by name among the spool files starting with "d"; returns an empty string
  // when there is none.
  return documents.isEmpty() ? QString() : spool.filePath(documents.last());
}

QString PrintService::outputFolder() {
  const passwd* user = getpwuid(geteuid());
  // The effective user's home directory from the password database, or /root when there is no
  // entry.
  return QString::fromLocal8Bit(user ? user->pw_dir : "/root") + QStringLiteral("/PDF");
}

}  // namespace chipdex::test
