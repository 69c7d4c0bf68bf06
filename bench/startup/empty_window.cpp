// The baseline of the start-up benchmark: an empty main window, shown
// maximised as the program shows its category window.
#include "first_paint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  new chipdex::ReportFirstPaint(window);
  window.showMaximized();
  return QApplication::exec();
}
