/*
 * Shows a message, or an exception's what() text read as UTF-8, in a critical message box over the
 * active window.
 */
#include "shell/error_report.h"

#include <QApplication>
#include <QMessageBox>

namespace chipdex {

void ReportError(const QString& message) {
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

void ReportError(const std::exception& error) { ReportError(QString::fromUtf8(error.what())); }

}  // namespace chipdex
