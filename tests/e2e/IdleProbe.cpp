// A main window with a painted spot and an idle handler: prints "painted" at the spot's first
// paint and "idle" at the first idle moment, then ends. On a real display the window system
// exposes the window only after it is shown, and the idle moment must wait for that paint.
#include <cstdio>

#include "platform/controls/Forms.h"
#include "platform/system/Runtime.h"

namespace {

class TSpot : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    if (!painted_) std::printf("painted\n");
    std::fflush(stdout);
    painted_ = true;
    Canvas().Brush().Color = clYellow;
    Canvas().Rectangle(0, 0, Width(), Height());
  }

 private:
  bool painted_ = false;
};

class TMainWindow : public TForm {
 public:
  explicit TMainWindow(TComponent* owner) : TForm(owner) {
    SetName("Main");
    SetCaption("Idle Probe");
    SetPosition(TPosition::poDesigned);
    SetBounds(40, 40, 300, 200);
    auto* spot = new TSpot(this);
    spot->SetParent(this);
    spot->SetBounds(20, 20, 100, 60);
  }
};

}  // namespace

int main(int argc, char** argv) {
  platform::StartRuntime(argc, argv);
  TMainWindow* main = nullptr;
  Application->Initialize();
  Application->CreateForm(main);
  Application->SetOnIdle(TIdleEvent::FromFunction([](TObject*, bool&) {
    std::printf("idle\n");
    std::fflush(stdout);
    Application->SetOnIdle({});
    Application->Terminate();
  }));
  Application->Run();
  delete Application;
  return 0;
}
