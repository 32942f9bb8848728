#include "setupctrls/PopupForm.h"

#include "platform/controls/ExtCtrls.h"
#include "platform/layout/Published.h"
#include "setupctrls/BoardHighlight.h"

TPopupForm::TPopupForm(TComponent* owner) : TForm(owner) {}

int PopupExtraHeight() {
  const TFormFrame frame = FrameOf(kPopupBorderStyle);
  return kPopupButtonsAndStatus + frame.Caption + frame.Border;
}

// The control under the pointer (the platform tracks it before it sends the leave notice) tells
// a pointer over another window that covers this one apart from one over this window.
bool TPopupForm::HoldsPointer() const {
  if (!BoundsRect().Contains(GetCursorPos())) return false;
  TControl* now = MouseControl();
  while (now && now->Parent()) now = now->Parent();
  return !now || now == this;
}

void TPopupForm::Dispatch(TMessage& message) {
  if (message.Msg == WM_ACTIVATE) {
    const bool active = message.WParam != WA_INACTIVE;
    if (highlight_) highlight_->SetGroupActive(active, true);
    message.Result = 0;
    // The window's own activation events still fire: they are the panel's.
    if (active) Activate();
    else Deactivate();
    return;
  }
  if (message.Msg == CM_MOUSELEAVE) {
    // Leaving one control for another inside the window is no leaving of the window; going over
    // another window that covers this one is, although the pointer is still within its bounds.
    if (close_on_leave_ && !HoldsPointer()) {
      Close();
      return;
    }
  }
  TForm::Dispatch(message);
}

const TClassInfo& TPopupForm::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TPopupForm, TForm>("TPopupForm", [](auto&) {});
  return info;
}
