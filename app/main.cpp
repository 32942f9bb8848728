// The program's entry: starts the window system, builds the main window and runs until it closes.
#include <exception>

#include "app/MainForm.h"
#include "platform/system/Runtime.h"
#include "setupctrls/Register.h"

int main(int argc, char** argv) {
  platform::StartRuntime(argc, argv);
  RegisterSetupCtrls();
  Application->Initialize();
  try {
    Application->CreateForm(MainForm);
  } catch (const std::exception& error) {
    Application->HandleException(error);
    return 1;
  }
  Application->Run();
  // The application owns the main window, which owns every component and window of the page.
  delete Application;
  Application = nullptr;
  return 0;
}
