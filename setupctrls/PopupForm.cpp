#include "setupctrls/PopupForm.h"

#include "platform/controls/ExtCtrls.h"
#include "platform/layout/Published.h"
#include "setupctrls/BoardHighlight.h"

TPopupForm::TPopupForm(TComponent* owner) : TForm(owner) {}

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
    // Leaving one control for another inside the window is no leaving of the window.
    const TPoint cursor = GetCursorPos();
    if (!BoundsRect().Contains(cursor) && close_on_leave_) {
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
