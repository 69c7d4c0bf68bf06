/*
 * Sets up the application object. The constructor loads Qt's Russian translation, notify() wraps
 * every event delivery so that a std::exception thrown by a handler is reported and the program
 * goes on, and HintHidePause, as an event filter, replaces Qt's tooltip display.
 */
#include "app/application.h"

#include "shell/error_report.h"
#include "shell/hint_window.h"

#include <QHelpEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QToolTip>
#include <QWidget>

namespace chipdex {

ChipdexApplication::ChipdexApplication(int& argc, char** argv) : QApplication(argc, argv) {
  InstallQtTranslation(*this);
}

bool InstallQtTranslation(QCoreApplication& app) {
  // The translator is parented to the application, which then frees it; when loading fails it is
  // deleted at once.
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

bool ChipdexApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ReportError(error);
  }
  // After an error has been reported, the event counts as not handled. Exceptions not derived from
  // std::exception are not caught here.
  return false;
}

HintHidePause::HintHidePause(QObject* parent) : QObject(parent) {}

bool HintHidePause::eventFilter(QObject* watched, QEvent* event) {
  // Returning false passes other events, and widgets without a tooltip, on to Qt's own handling.
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->toolTip().isEmpty()) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, kHintHidePause);
  // Returning true stops Qt from showing its own tooltip, which would hide sooner.
  return true;
}

}  // namespace chipdex
