// Chipdex: the start of the program. The shared state, the splash, every
// window in its fixed order, the category window maximised, the message loop;
// at the end the windows go in reverse order and the settings are saved.
#include "app/application.h"
#include "app/startup.h"
#include "shell/category_window.h"
#include "shell/intro_window.h"
#include "shell/splash_window.h"
#include "shell/program.h"

#include <QIcon>

int main(int argc, char** argv) {
  using namespace chipdex;
  ChipdexApplication app(argc, argv);

  const QString dataDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  QApplication::setWindowIcon(QIcon(dataDir + QStringLiteral("ci.ico")));
  Program program(dataDir, Settings());
  app.installEventFilter(new HintHidePause(&app));

  TFirstAvi intro;
  auto splash = std::make_unique<TForm3>();
  splash->show();
  splash->repaint();
  QCoreApplication::processEvents();
  QApplication::setApplicationName(QStringLiteral("Чипдекс"));

  int result = 0;
  {
    ApplicationWindows windows(program, [&splash] { splash->ClearPicture(); });
    // The category window goes on the screen under the splash before the
    // splash goes, so that no empty screen shows between the two.
    program.windows.F1->showMaximized();
    splash->WaitUntilShown(*program.windows.F1);
    splash.reset();
    result = QApplication::exec();
  }
  return result;
}
