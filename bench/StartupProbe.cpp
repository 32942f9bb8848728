// Starts the program as its entry does and ends at the main window's first complete paint,
// printing the wall clock then and the peak memory: bench/startup.sh times it from outside.
#include "FirstPaintReport.h"
#include "app/MainForm.h"
#include "platform/system/Runtime.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/Register.h"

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
  // The page is complete when the photograph and every circle over it have painted once.
  auto complete = [] {
    TBoardImage* image = MainForm->BoardImage1;
    for (int i = 0; i < image->ControlCount(); ++i)
      if (auto* circle = dynamic_cast<TBoardHighlight*>(image->Controls(i)); circle && !circle->FirstPaintDone())
        return false;
    return true;
  };
  RunUntilPainted([&] {
    if (!complete()) return false;
    Stage("first paint");
    return true;
  });
}
