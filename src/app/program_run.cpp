#include "app/program_run.h"

#include "app/application.h"
#include "app/category_window.h"
#include "app/intro_window.h"
#include "app/program.h"
#include "app/splash_window.h"
#include "app/startup.h"

#include <QIcon>

namespace chipdex {

int RunProgram(const std::function<void(QWidget& mainWindow)>& beforeShow) {
  const QString dataDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  QApplication::setWindowIcon(QIcon(dataDir + QStringLiteral("ci.ico")));
  Program program(dataDir, Settings());
  QCoreApplication::instance()->installEventFilter(new HintHidePause(QCoreApplication::instance()));

  TFirstAvi intro;
  auto splash = std::make_unique<TForm3>();
  splash->show();
  splash->repaint();
  QCoreApplication::processEvents();
  QApplication::setApplicationName(QStringLiteral("Чипдекс"));

  ApplicationWindows windows(program, [&splash] { splash->ClearPicture(); });
  if (beforeShow) beforeShow(*program.windows.F1);
  // The category window goes on the screen under the splash before the
  // splash goes, so that no empty screen shows between the two.
  program.windows.F1->showMaximized();
  splash->WaitUntilShown(*program.windows.F1);
  splash.reset();
  return QApplication::exec();
}

}  // namespace chipdex
