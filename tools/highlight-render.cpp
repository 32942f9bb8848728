// highlight-render FILE CIRCLE PREFIX: reads a layout file, shows its form offscreen and writes
// the board image under the circle CIRCLE in its three looks, and the circle's pop-up window:
//   PREFIX-rest.png   the board image before anything happens
//   PREFIX-full.png   after the mouse entered CIRCLE: its group lit, its window the active one
//   PREFIX-half.png   the same group lit, with the main window active again
//   PREFIX-popup.png  the pop-up window of CIRCLE's group
// tools/highlight.layout is a small board for it; the card page's layout works as well.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/controls/Forms.h"
#include "platform/core/Errors.h"
#include "platform/graphics/Snapshot.h"
#include "platform/layout/LayoutReader.h"
#include "platform/system/Runtime.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/Register.h"

namespace {

int Fail(const std::string& message) {
  std::cerr << "highlight-render: " << message << "\n";
  return 1;
}

bool Save(TControl* control, const std::string& path) {
  Application->ProcessMessages();
  std::string error;
  if (platform::SaveControlImage(control, path, &error)) return true;
  std::cerr << "highlight-render: " << error << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: highlight-render FILE CIRCLE PREFIX\n"
                 "  writes PREFIX-rest.png, PREFIX-full.png, PREFIX-half.png and PREFIX-popup.png\n";
    return 2;
  }
  const std::string file = argv[1], name = argv[2], prefix = argv[3];
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail("cannot read the layout file '" + file + "'");
  std::ostringstream text;
  text << in.rdbuf();

  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartRuntime(argc, argv);
  RegisterSetupCtrls();
  std::unique_ptr<TComponent> root;
  try {
    root.reset(ReadLayoutCreate(text.str(), file, nullptr));
  } catch (const Exception& e) {
    return Fail(e.Message());
  }
  auto* form = dynamic_cast<TForm*>(root.get());
  auto* circle = dynamic_cast<TBoardHighlight*>(root->FindComponent(name));
  if (!form) return Fail("the layout's root is not a form");
  if (!circle || !circle->Parent()) return Fail("'" + name + "' is no highlight circle on a board image");
  TWinControl* board = circle->Parent();

  form->SetWindowState(TWindowState::wsNormal);
  form->Show();
  if (!Save(board, prefix + "-rest.png")) return 1;
  circle->Perform(CM_MOUSEENTER, 0, 0);
  if (!Save(board, prefix + "-full.png")) return 1;
  TForm* popup = circle->Popup();
  for (int i = 0; !popup && i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->Caption() == circle->PopupCaption() && dynamic_cast<TPopupForm*>(Screen->Forms(i)))
      popup = Screen->Forms(i);
  if (!popup) return Fail("'" + name + "' opened no pop-up window (is its CreatePopup off?)");
  if (!Save(popup, prefix + "-popup.png")) return 1;
  form->Show();  // the main window active again: the group keeps its light, the window its place
  if (!Save(board, prefix + "-half.png")) return 1;
  return 0;
}
