// layout-render FILE NAME OUT.png: reads a layout file, builds its forms offscreen and writes the
// form or control called NAME (ignoring case), as it appears on screen, 1:1, to a PNG file.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/controls/Forms.h"
#include "platform/layout/LayoutReader.h"
#include "platform/system/Runtime.h"
#include "platform/graphics/Snapshot.h"
#include "setupctrls/Register.h"

namespace {

// Errors raised while the window system paints end up here instead of in a message box.
class TReportingDialogs : public TDialogService {
 public:
  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    std::cerr << "layout-render: " << text << "\n";
    failed = true;
    return IDOK;
  }
  bool failed = false;
};

int Fail(const std::string& message) {
  std::cerr << "layout-render: " << message << "\n";
  return 1;
}

TControl* FindControl(TComponent* root, const std::string& name) {
  TComponent* found = SameText(root->Name(), name) ? root : root->FindComponent(name);
  return dynamic_cast<TControl*>(found);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: layout-render FILE NAME OUT.png\n"
                 "  writes the form or control NAME of the layout FILE, as shown on screen, to OUT.png\n";
    return 2;
  }
  const std::string file = argv[1], name = argv[2], out = argv[3];

  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail("cannot read the layout file '" + file + "'");
  std::ostringstream text;
  text << in.rdbuf();

  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartRuntime(argc, argv);
  auto* dialogs = new TReportingDialogs;
  SetDialogService(std::unique_ptr<TDialogService>(dialogs));
  RegisterSetupCtrls();

  std::unique_ptr<TComponent> root;
  try {
    root.reset(ReadLayoutCreate(text.str(), file, nullptr));
  } catch (const Exception& e) {
    return Fail(e.Message());
  }

  TControl* target = FindControl(root.get(), name);
  if (!target) {
    std::string what = root->FindComponent(name) ? "' is not a control" : "' is not in the layout";
    return Fail("'" + name + what + " '" + file + "'");
  }

  // Shown, the forms lay out and paint as on a screen; the pictures then come from that state.
  if (auto* form = dynamic_cast<TForm*>(root.get())) form->Show();
  Application->ProcessMessages();

  std::string error;
  bool saved = platform::SaveControlImage(target, out, &error);
  Application->ProcessMessages();
  Application->ShowReports();  // a paint's errors wait for the idle moment, which never comes here
  if (!saved) return Fail(error);
  if (dialogs->failed) return Fail("errors while painting; '" + out + "' may be incomplete");
  return 0;
}
