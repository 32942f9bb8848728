// The example program's entry: starts the window system, builds the example page and runs until
// its window closes.
#include <exception>

#include "examples/ExampleForm.h"
#include "platform/system/Runtime.h"
#include "setupctrls/Register.h"

int main(int argc, char** argv) {
  platform::StartRuntime(argc, argv);
  RegisterSetupCtrls();
  Application->Initialize();
  try {
    Application->CreateForm(ExampleForm);
  } catch (const std::exception& error) {
    Application->HandleException(error);
    return 1;
  }
  Application->Run();
  delete Application;
  Application = nullptr;
  return 0;
}
