// A small form of the window layer's own for the end-to-end tracker test: it reports on
// standard output the mouse notices that reach a window-less control and the form itself. Its
// menu drops down over the control.
#include <cstdio>

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/system/Runtime.h"

namespace {

void Say(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}

class TSpot : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  void Dispatch(TMessage& m) override {
    if (m.Msg == CM_MOUSEENTER) return Say("enter Spot");
    if (m.Msg == CM_MOUSELEAVE) return Say("leave Spot");
    TGraphicControl::Dispatch(m);
  }

 protected:
  void Paint() override {
    Canvas().Brush().Color = clYellow;
    Canvas().Rectangle(0, 0, Width(), Height());
  }
};

class TProbeForm : public TForm {
 public:
  explicit TProbeForm(TComponent* owner) : TForm(owner) {
    SetCaption("Tracker Probe");
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(300);
    SetClientHeight(200);
    SetColor(clWhite);
    auto* menu = new TMainMenu(this);
    SetMenu(menu);
    auto* settings = new TMenuItem(this);
    settings->SetCaption("&Settings");
    menu->Items()->Add(settings);
    for (const char* caption : {"Termination &Load, a long item that reaches past the spot", "&CLKX1/CLKX4",
                                "&Base Address", "&IRQ Level", "Fifth", "Sixth", "Seventh", "Eighth"}) {
      auto* item = new TMenuItem(this);
      item->SetCaption(caption);
      settings->Add(item);
    }
    spot_ = new TSpot(this);
    spot_->SetParent(this);
    spot_->SetBounds(100, 70, 100, 60);
  }
  void Dispatch(TMessage& m) override {
    if (m.Msg == CM_MOUSEENTER) {
      // Where the spot is on the screen now that the window manager has placed the window.
      TPoint p = spot_->ClientToScreen({0, 0});
      std::printf("enter Form spot %d %d %d %d\n", p.X, p.Y, spot_->Width(), spot_->Height());
      std::fflush(stdout);
      return;
    }
    if (m.Msg == CM_MOUSELEAVE) return Say("leave Form");
    TForm::Dispatch(m);
  }

 private:
  TSpot* spot_;
};

}  // namespace

int main(int argc, char** argv) {
  platform::StartRuntime(argc, argv);
  TProbeForm* form = nullptr;
  Application->Initialize();
  Application->CreateForm(form);
  Application->Run();
  delete Application;
  return 0;
}
