// Chipdex: the start of the program.
#include "app/application.h"
#include "app/program_run.h"

int main(int argc, char** argv) {
  chipdex::ChipdexApplication app(argc, argv);
  return chipdex::RunProgram();
}
