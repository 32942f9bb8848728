// The entry of a card page's program: starts the window system, registers the setup components,
// builds the page's main window and runs until it closes. A main window that cannot be built is
// reported by the application and ends the program with status 1.
#pragma once

#include <exception>

#include "platform/controls/Forms.h"
#include "platform/system/Runtime.h"
#include "setupctrls/Register.h"

template <class TPage>
int RunPage(int argc, char** argv, TPage*& page) {
  platform::StartRuntime(argc, argv);
  RegisterSetupCtrls();
  Application->Initialize();
  try {
    Application->CreateForm(page);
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
