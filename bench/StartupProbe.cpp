// Starts the program as its entry does and ends at the main window's first complete paint,
// printing the wall clock then and the peak memory: bench/startup.sh times it from outside.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "FirstPaintReport.h"
#include "app/MainForm.h"
#include "platform/system/Runtime.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/Register.h"

namespace {
// With VELA_STARTUP_STAGES set, the time of each stage goes to standard error.
void Stage(const char* name) {
  static auto start = std::chrono::steady_clock::now();
  if (!std::getenv("VELA_STARTUP_STAGES")) return;
  auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "%8.1f ms  %s\n", ms, name);
}
}  // namespace

int main(int argc, char** argv) {
  Stage("main");
  platform::StartRuntime(argc, argv);
  Stage("run-time started");
  RegisterSetupCtrls();
  Application->Initialize();
  Application->CreateForm(MainForm);
  Stage("main window created");
  MainForm->Show();
  Stage("shown");
  // The board image is the last thing the first paint of the window draws.
  while (!MainForm->BoardImage1->DesignedPositionKnown()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  Stage("first paint");
  ReportFirstPaint();
  return 0;
}
