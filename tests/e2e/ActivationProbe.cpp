// Forms of the window layer's own for the end-to-end activation test: a main window and two
// stay-on-top tool windows, as the board view's pop-ups are. Every activation notice is printed
// on standard output. A press on the main window's "crossing" spot shows the first tool window
// and hides it again in one pass, as the pointer crossing a circle does.
#include <cstdio>
#include <string>

#include "platform/controls/Forms.h"
#include "platform/system/Runtime.h"

namespace {

class TLoggedForm : public TForm {
 public:
  TLoggedForm(TComponent* owner, const std::string& name, const std::string& caption) : TForm(owner) {
    SetName(name);
    SetCaption(caption);
    SetPosition(TPosition::poDesigned);
    SetColor(clWhite);
  }
  void Dispatch(TMessage& m) override {
    if (m.Msg == WM_ACTIVATE) {
      std::printf("%s %s\n", Name().c_str(), m.WParam == WA_INACTIVE ? "inactive" : "active");
      std::fflush(stdout);
    }
    TForm::Dispatch(m);
  }
};

class TSpot : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    Canvas().Brush().Color = clYellow;
    Canvas().Rectangle(0, 0, Width(), Height());
  }
};

class TMainWindow : public TLoggedForm {
 public:
  explicit TMainWindow(TComponent* owner) : TLoggedForm(owner, "Main", "Activation Main") {
    SetBounds(40, 40, 400, 300);
    popup1_ = Popup("P1", "Popup One", 600);
    popup2_ = Popup("P2", "Popup Two", 400);
    auto* crossing = new TSpot(this);
    crossing->SetParent(this);
    crossing->SetBounds(50, 50, 100, 60);
    crossing->SetOnMouseDown(TMouseEvent::FromFunction([this](TObject*, TMouseButton, TShiftState, int, int) {
      popup1_->Show();
      popup1_->Hide();
    }));
  }
  TLoggedForm* Popup2() const { return popup2_; }

 private:
  TLoggedForm* Popup(const std::string& name, const std::string& caption, int top) {
    auto* popup = new TLoggedForm(this, name, caption);
    popup->SetBorderStyle(TFormBorderStyle::bsSizeToolWin);
    popup->SetFormStyle(TFormStyle::fsStayOnTop);
    popup->SetBounds(600, top, 220, 140);
    return popup;
  }
  TLoggedForm* popup1_;
  TLoggedForm* popup2_;
};

}  // namespace

int main(int argc, char** argv) {
  platform::StartRuntime(argc, argv);
  TMainWindow* main = nullptr;
  Application->Initialize();
  Application->CreateForm(main);
  main->Popup2()->Show();
  Application->Run();
  delete Application;
  return 0;
}
