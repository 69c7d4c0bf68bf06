#pragma once
// What the print service (CUPS) says about a queue and about the last job
// handed to it. Qt's printer reports neither: it submits a job when its
// painter ends and drops the service's answer.

#include <QString>

namespace chipdex {

// Why the queue takes no jobs now (it rejects them), in the service's words;
// empty when it takes jobs or the service does not know the queue.
QString QueueRefusal(const QString& printerName);

// Forgets the answer of any earlier request, so that JobRefusal speaks of
// the next job only.
void ForgetLastAnswer(const QString& printerName);

// The service's message when the job submitted last was refused; empty when
// it was taken.
QString JobRefusal();

}  // namespace chipdex
