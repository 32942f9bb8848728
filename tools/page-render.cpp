// page-render CIRCLE OUT.png [BASE-TEXT]: builds the card page's main window offscreen, moves the
// mouse onto the highlight circle CIRCLE (Load, Clock, IRQ, Base1 to Base8) and writes the pop-up
// window that opens, 1:1, to a PNG file. BASE-TEXT, when given, is typed into the base-address
// field once the window is open.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/MainForm.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Messages.h"
#include "platform/graphics/Snapshot.h"
#include "platform/system/Runtime.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/Register.h"

namespace {
// The visible window captioned as the circle's group, whichever member of the group made it.
TForm* GroupWindow(const TBoardHighlight& circle) {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TForm* form = Screen->Forms(i);
    if (form->Visible() && form->Caption() == circle.PopupCaption()) return form;
  }
  return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: page-render CIRCLE OUT.png [BASE-TEXT]\n"
                 "  CIRCLE is Load, Clock, IRQ or Base1 to Base8\n";
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartRuntime(argc, argv);
  RegisterSetupCtrls();
  try {
    auto form = std::make_unique<TMainForm>(nullptr);
    auto* circle = dynamic_cast<TBoardHighlight*>(form->FindComponent(argv[1]));
    if (!circle) {
      std::cerr << "page-render: the card page has no highlight circle '" << argv[1] << "'\n";
      return 1;
    }
    form->Show();
    Application->ProcessMessages();
    circle->Perform(CM_MOUSEENTER, 0, 0);
    Application->ProcessMessages();
    TForm* window = GroupWindow(*circle);
    if (!window) {
      std::cerr << "page-render: no pop-up window opened for '" << argv[1] << "'\n";
      return 1;
    }
    if (argc == 4) form->BaseEdit->SetText(argv[3]);
    Application->ProcessMessages();
    std::string error;
    const bool saved = platform::SaveControlImage(window, argv[2], &error);
    window->Hide();
    form->Hide();
    if (!saved) {
      std::cerr << "page-render: " << error << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "page-render: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
