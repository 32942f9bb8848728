// The pop-up window of a highlight group: a small tool window that stays on top and shows the
// group's radio panel, its explanation, the buttons Previous, Next and Done and a status line.
// The circle that creates it (TBoardHighlight::ShowPopup) builds its contents; closing hides it
// and the next showing uses it again.
#pragma once

#include "platform/controls/Forms.h"

class TBoardHighlight;
class TStatusBar;

// What a pop-up window's outer height adds to its radio panel and explanation box: a gap of 1
// under the panel, 6 above the buttons, the buttons and the status line, and its frame.
inline constexpr TFormBorderStyle kPopupBorderStyle = TFormBorderStyle::bsSizeToolWin;
inline constexpr int kPopupButtonsAndStatus = 51;
int PopupExtraHeight();

class TPopupForm : public TForm {
  DECLARE_CLASS_INFO()

 public:
  explicit TPopupForm(TComponent* owner);

  // The status line; nothing writes into it.
  TStatusBar* PopupStatus = nullptr;

  // The circle that created the window.
  TBoardHighlight* Highlight() const { return highlight_; }
  void SetHighlight(TBoardHighlight* value) { highlight_ = value; }
  // Close the window when the mouse leaves it: set when the mouse moved from the circle into it.
  bool CloseOnLeave() const { return close_on_leave_; }
  void SetCloseOnLeave(bool value) { close_on_leave_ = value; }

  // Activation switches the group's looks (and raises OnActivate or OnDeactivate); a mouse-leave
  // notice, also one passed up from a control inside, may close the window.
  void Dispatch(TMessage& message) override;

  // The pointer is over the window: within its bounds and not over another window that covers it.
  bool HoldsPointer() const;

 private:
  TBoardHighlight* highlight_ = nullptr;
  bool close_on_leave_ = false;
};
