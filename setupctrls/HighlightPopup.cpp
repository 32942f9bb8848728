// The circle's side of its pop-up window: creating, placing and showing it, and its close handling.
#include <algorithm>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"

namespace {

// The smallest outer size any pop-up window is given, whether or not a panel brings its own size.
constexpr int kMinWidth = 194;
constexpr int kMinHeight = 122;
// The memo height for a window without a radio panel; with a panel, the panel's own MemoHeight is
// used after clamping.
constexpr int kDefaultMemoHeight = 58;
constexpr int kButtonWidth = 58;
constexpr int kButtonHeight = 25;
constexpr int kStatusHeight = 19;

// The type's ordinal goes into the window's Tag, so that a window found by its caption can be
// matched to the highlight type that made it.
int Ordinal(THighlightType type) { return static_cast<int>(type); }

TButton* MakeButton(TPopupForm* window, const char* name, const char* caption, int left, int top, TAnchors anchors,
                    const TNotifyEvent& click) {
  auto* button = new TButton(window);
  button->SetName(name);
  button->SetParent(window);
  button->SetBounds(left, top, kButtonWidth, kButtonHeight);
  button->SetAnchors(anchors);
  button->SetCaption(caption);
  button->SetOnClick(click);
  return button;
}

}  // namespace

void TBoardHighlight::ShowPopup() {
  if (popup_) {
    // A window that was hidden comes back unpinned; one that is already visible is only shown
    // again.
    if (!popup_->Visible()) pinned_ = false;
    popup_->Show();
    return;
  }
  // A group shares one window: the member that created it shows it.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TForm* form = Screen->Forms(i);
    if (form->Caption() == popup_caption_ && form->Tag() == Ordinal(highlight_type_)) return;
  }
  CreatePopupForm();
  popup_->Show();
  if (radio_panel_) {
    radio_panel_->SetFocus();
  } else if (auto* done = dynamic_cast<TWinControl*>(popup_->FindComponent("DoneButton"))) {
    done->SetFocus();
  }
}

void TBoardHighlight::CreatePopupForm() {
  auto* window = new TPopupForm(this);
  popup_ = window;
  window->SetHighlight(this);
  window->SetAutoScroll(false);
  window->SetBorderStyle(kPopupBorderStyle);
  window->SetFormStyle(TFormStyle::fsStayOnTop);
  pinned_ = false;

  TRadioPanel* panel = radio_panel_;
  int memoHeight = kDefaultMemoHeight, panelLeft = 0, panelTop = 0;
  if (panel) {
    // Within the sizes a window may have, as a layout holds it; code may set any number.
    memoHeight = std::clamp(panel->MemoHeight(), 0, std::max(kMaxBitmapSide - panel->Height() - PopupExtraHeight(), 0));
    window->SetOnActivate(panel->OnActivate());
    window->SetOnDeactivate(panel->OnDeactivate());
    // The panel's place on the main window is saved before the panel moves to the window's top
    // left, because the placement below needs it.
    panelLeft = panel->Left();
    panelTop = panel->Top();
    panel->SetLeft(0);
    panel->SetTop(0);
    panel->SetVisible(true);
    window->SetClientWidth(panel->Width());
    window->SetClientHeight(panel->Height() + memoHeight + kPopupButtonsAndStatus);
    panel->SetParent(window);
    panel->SetAnchors(panel->FinalAnchors());
    panel->SetInPopup(true);
  } else {
    window->SetWidth(194);
    window->SetHeight(141);
  }
  window->SetCaption(popup_caption_);
  // The window grows to at least the minimum size, and that size then becomes its constraint, so
  // the user cannot shrink it below its opening size.
  window->SetWidth(std::max(kMinWidth, window->Width()));
  window->SetHeight(std::max(kMinHeight, window->Height()));
  TSizeConstraints limits = window->Constraints();
  limits.MinWidth = window->Width();
  limits.MinHeight = window->Height();
  window->SetConstraints(limits);
  window->SetTag(Ordinal(highlight_type_));
  window->SetPosition(TPosition::poDesigned);

  // The panel's place on the main window, shifted by as much as the board image has moved from
  // its laid-out place; client-area numbers, taken as a screen position.
  TWinControl* board = Parent();
  int dx = 0, dy = 0;
  if (auto* image = AsExactly<TBoardImage>(board)) {
    // For example, an image laid out at left 100 whose panel sat at 40 gives dx 60; with the image
    // now at 150, the window's left is 150 - 60 = 90.
    dx = image->DesignedLeft() - panelLeft;
    dy = image->DesignedTop() - panelTop;
  }
  if (!panel) {
    dx = 0;
    // Without a panel the window goes below the board: its top is the board's top plus the board's
    // height plus 38.
    dy = -(board ? board->Height() : 0) - 38;
  }
  window->SetLeft((board ? board->Left() : 0) - dx);
  window->SetTop((board ? board->Top() : 0) - dy);
  window->SetOnClose(TCloseEvent::Of<&TBoardHighlight::PopupClosed>(this));

  // The client size is read once here; the status bar, buttons and memo are laid out from it and
  // then follow resizes through their anchors.
  const int cw = window->ClientWidth(), ch = window->ClientHeight();
  auto* status = new TStatusBar(window);
  status->SetName("PopupStatus");
  status->SetParent(window);
  status->SetBounds(0, ch - kStatusHeight, cw, kStatusHeight);
  status->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akRight, TAnchorKind::akBottom});
  status->SetAlign(TAlign::alNone);
  status->AddPanel().Bevel = TStatusPanelBevel::pbNone;
  window->PopupStatus = status;

  // The buttons sit 44 pixels above the client bottom, which is their height of 25 plus the status
  // bar's 19.
  const int buttonTop = ch - 44;
  MakeButton(window, "PreviousButton", "Previous", 6, buttonTop, {TAnchorKind::akLeft, TAnchorKind::akBottom},
             TNotifyEvent::Of<&TBoardHighlight::PreviousClick>(this));
  MakeButton(window, "NextButton", "Next", (cw - kButtonWidth) / 2, buttonTop, {TAnchorKind::akBottom},
             TNotifyEvent::Of<&TBoardHighlight::NextClick>(this));
  TButton* done = MakeButton(window, "DoneButton", "Done", cw - 64, buttonTop,
                             {TAnchorKind::akRight, TAnchorKind::akBottom},
                             TNotifyEvent::Of<&TBoardHighlight::DoneClick>(this));
  // Esc closes the window as Done does.
  done->SetCancel(true);

  auto* memo = new TMemo(window);
  memo->SetName("StatusMemo");
  memo->SetParent(window);
  memo->SetBounds(6, done->Top() - memoHeight - 6, cw - 12, memoHeight);
  memo->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight, TAnchorKind::akBottom});
  memo->SetReadOnly(true);
  memo->SetScrollBars(TScrollStyle::ssVertical);
  // The memo is cleared first, so a window without a panel starts empty; with a panel, the panel's
  // lines are copied in.
  memo->Lines().Clear();
  if (panel) memo->Lines().Assign(panel->Lines());

  // Kept on the screen; a window larger than the screen keeps its left or top edge off it.
  const int screenWidth = Screen->Width(), screenHeight = Screen->Height();
  // For example, on a screen 1024 wide, a window 300 wide at left 900 moves to 724.
  if (window->Left() < 0) window->SetLeft(0);
  else if (window->Left() + window->Width() > screenWidth) window->SetLeft(screenWidth - window->Width());
  if (window->Top() < 0) window->SetTop(0);
  else if (window->Top() + window->Height() > screenHeight) window->SetTop(screenHeight - window->Height());
}

// Every close of the window, whether by Done, Esc, Walk or the checked group item, unchecks the
// group's menu item, stops closing on leave, and unlights this circle and each group member.
void TBoardHighlight::PopupClosed(TObject*, TCloseAction&) {
  CheckMenuItem(false);
  if (popup_) popup_->SetCloseOnLeave(false);
  Unlight();
  for (TBoardHighlight* member : GroupMembers()) member->Unlight();
}

void TBoardHighlight::DoneClick(TObject*) {
  if (popup_) popup_->Close();
}
