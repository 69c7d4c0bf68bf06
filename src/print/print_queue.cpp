/*
 * Asks CUPS directly about a queue and about the last request made. QueueRefusal sends a
 * Get-Printer-Attributes request for two attributes and builds a message only when the queue says
 * it is not accepting jobs. ForgetLastAnswer makes a throwaway destination lookup, so that the
 * library's last-error state belongs to that lookup. JobRefusal then reads that state after a job,
 * so it must be called after the painting that submits the job.
 */
#include "print/print_queue.h"

#include <cups/cups.h>

namespace chipdex {

namespace {

// The queue as the service describes it; the caller frees it.
cups_dest_t* namedDest(const QString& printerName) {
  // The null instance asks for the queue's default instance.
  return cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toUtf8().constData(), nullptr);
}

}  // namespace

QString QueueRefusal(const QString& printerName) {
  const QByteArray name = printerName.toUtf8();
  char uri[HTTP_MAX_URI];
  // The name is percent-encoded by HTTP_URI_CODING_ALL, so a queue named "Office Laser" gets the
  // resource "/printers/Office%20Laser".
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                   name.constData());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state-message"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");  // frees the request
  // With no response, the queue is treated as taking jobs.
  if (!response) return {};
  QString refusal;
  ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  // A missing attribute, or one that is true, leaves the refusal empty. The service's reason is
  // appended after ": " only when it is non-empty.
  if (accepting && !ippGetBoolean(accepting, 0)) {
    ipp_attribute_t* message = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
    const char* reason = message ? ippGetString(message, 0, nullptr) : nullptr;
    refusal = QStringLiteral("Принтер %1 не принимает заданий").arg(printerName);
    if (reason && *reason) refusal += QStringLiteral(": ") + QString::fromUtf8(reason);
  }
  ippDelete(response);
  return refusal;
}

void ForgetLastAnswer(const QString& printerName) {
  // The destination is freed at once; only the lookup's effect on the last-error state matters.
  if (cups_dest_t* dest = namedDest(printerName)) cupsFreeDests(1, dest);
}

QString JobRefusal() {
  // IPP statuses up to successful-ok-events-complete are the successful range; anything above it
  // is a refusal.
  if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
  return QString::fromUtf8(cupsLastErrorString());
}

}  // namespace chipdex
