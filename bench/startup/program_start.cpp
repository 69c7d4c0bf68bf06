// The program started as main() starts it, on the catalogue beside the
// executable, until its category window has been painted.
#include "first_paint.h"

#include "app/application.h"
#include "app/program_run.h"

int main(int argc, char** argv) {
  chipdex::ChipdexApplication app(argc, argv);
  return chipdex::RunProgram([](QWidget& mainWindow) { new chipdex::ReportFirstPaint(mainWindow); });
}
