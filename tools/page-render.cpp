// page-render PANEL OUT.png [BASE-TEXT]: builds the card page's main window offscreen, enters the
// setting panel PANEL as its pop-up window does when it first shows it, and writes the panel, 1:1,
// to a PNG file. BASE-TEXT, when given, is typed into the base-address field first.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/MainForm.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Errors.h"
#include "platform/graphics/Snapshot.h"
#include "platform/system/Runtime.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/Register.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: page-render PANEL OUT.png [BASE-TEXT]\n"
                 "  PANEL is LoadPanel, ClockPanel, BasePanel or IRQPanel\n";
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartRuntime(argc, argv);
  RegisterSetupCtrls();
  try {
    auto form = std::make_unique<TMainForm>(nullptr);
    auto* panel = dynamic_cast<TRadioPanel*>(form->FindComponent(argv[1]));
    if (!panel) {
      std::cerr << "page-render: the card page has no setting panel '" << argv[1] << "'\n";
      return 1;
    }
    if (argc == 4) form->BaseEdit->SetText(argv[3]);
    panel->SetVisible(true);
    panel->DoEnter();
    Application->ProcessMessages();
    std::string error;
    if (!platform::SaveControlImage(panel, argv[2], &error)) {
      std::cerr << "page-render: " << error << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "page-render: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
