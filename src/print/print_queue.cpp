#include "print/print_queue.h"

#include <cups/cups.h>

namespace chipdex {

namespace {

// The queue as the service describes it; the caller frees it.
cups_dest_t* namedDest(const QString& printerName) {
  return cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toUtf8().constData(), nullptr);
}

}  // namespace

QString QueueRefusal(const QString& printerName) {
  cups_dest_t* dest = namedDest(printerName);
  if (!dest) return {};
  QString refusal;
  const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  if (accepting && QByteArray(accepting) == "false") {
    const char* reason = cupsGetOption("printer-state-message", dest->num_options, dest->options);
    refusal = reason && *reason ? QString::fromUtf8(reason)
                                : QStringLiteral("Принтер %1 не принимает заданий").arg(printerName);
  }
  cupsFreeDests(1, dest);
  return refusal;
}

void ForgetLastAnswer(const QString& printerName) {
  if (cups_dest_t* dest = namedDest(printerName)) cupsFreeDests(1, dest);
}

QString JobRefusal() {
  if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
  return QString::fromUtf8(cupsLastErrorString());
}

}  // namespace chipdex
