/*
 * Implements the highlight circle's properties, painting, group logic and mouse handling. Its look
 * is three bitmaps copied from the control's canvas and shaded by ShadeRing at the type's rest,
 * half and full strengths, and Paint picks one from lit_ and popup_active_. Group members are
 * found on each call by scanning the parent board image's children for exact-class circles with
 * equal title and type. Mouse notices, pinning and activation fan out to those members, and word
 * parameter 1 or withGroup false stops a second fan-out. FreeNotification links let Notification
 * clear the panel, pop-up and menu pointers when those components are freed.
 */
#include "setupctrls/BoardHighlight.h"

#include "platform/controls/Menus.h"
#include "platform/controls/PublishedControls.h"
#include "setupctrls/BoardImage.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/ShadeRing.h"

namespace {

// Ring colour and the three ShadeRing strengths of one highlight type.
struct TTypeLook {
  TColor Ring;
  float Rest, Half, Full;
};

// htSettings, and any value outside the listed cases, falls through to the yellow look that
// matches the member defaults.
TTypeLook LookOf(THighlightType type) {
  switch (type) {
    case THighlightType::htOptions: return {clBlue, 0.25f, 0.5f, 1.0f};
    case THighlightType::htCalibration: return {clRed, 0.5f, 0.75f, 1.0f};
    case THighlightType::htSettings: break;
  }
  return {clYellow, 0.5f, 0.75f, 1.0f};
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsIdentStart(char c) { return IsAsciiLetter(c) || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

}  // namespace

// Example: "&Jumper 3" skips "&", keeps "J" and the letters after it, and drops the space, giving
// "Jumper3". A title without any letter or underscore gives an empty string.
std::string TitleToIdent(const std::string& title) {
  std::size_t start = 0;
  while (start < title.size() && !IsIdentStart(title[start])) ++start;
  std::string ident;
  for (std::size_t i = start; i < title.size(); ++i)
    if (i == start || IsIdentChar(title[i])) ident += title[i];
  return ident;
}

// ---- construction and properties ------------------------------------------------------------

TBoardHighlight::TBoardHighlight(TComponent* owner) : TGraphicControl(owner) {
  control_style_.Include(TControlStyleKind::csReplicatable);
  SetWidth(65);
  SetHeight(65);
}

TBoardHighlight::~TBoardHighlight() {
  // Releases the three looks explicitly. Otherwise kept_, declared after them, would be destroyed
  // first in the implicit member teardown.
  rest_bitmap_.reset();
  half_bitmap_.reset();
  full_bitmap_.reset();
}

void TBoardHighlight::SetHighlightType(THighlightType value) {
  // Same type means no change and no repaint. The look fields feed BuildLooks, which at run time
  // runs on the first paint only.
  if (value == highlight_type_) return;
  highlight_type_ = value;
  const TTypeLook look = LookOf(value);
  ring_color_ = look.Ring;
  rest_strength_ = look.Rest;
  half_strength_ = look.Half;
  full_strength_ = look.Full;
  Invalidate();
}

void TBoardHighlight::SetTitle(const std::string& value) {
  if (value == title_) return;
  title_ = value;
  popup_caption_.clear();
  // Every ampersand is removed, doubled ones included, so "&&Jumper" captions as "Jumper".
  for (char c : value)
    if (c != '&') popup_caption_ += c;
  title_ident_ = TitleToIdent(value);
}

void TBoardHighlight::SetPanelLink(TRadioPanel* panel) {
  radio_panel_ = panel;
  // FreeNotification makes Notification clear radio_panel_ when the panel is freed.
  if (panel) FreeNotification(panel);
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* value) {
  if (value == radio_panel_) return;
  // Clearing the panel needs no checks and asks no questions.
  if (!value) {
    radio_panel_ = nullptr;
    return;
  }
  TWinControl* parent = Parent();
  std::vector<TBoardHighlight*> others;
  for (int i = 0; parent && i < parent->ControlCount(); ++i) {
    auto* other = AsExactly<TBoardHighlight>(parent->Controls(i));
    if (!other || other == this) continue;
    others.push_back(other);
    // If a circle of another group already links this panel, the assignment is refused. The error
    // box appears only while designing; otherwise the refusal is silent.
    if (other->radio_panel_ == value &&
        (other->title_ != title_ || other->highlight_type_ != highlight_type_)) {
      if (parent->IsDesigning())
        Application->MessageBox(value->Name() + " has already been assigned to " + other->Name() + ".",
                                Application->Title(), MB_OK | MB_ICONERROR);
      return;
    }
  }
  SetPanelLink(value);
  // The synchronisation question comes only from a designer edit, never while a layout is being
  // read.
  if (!IsDesigning() || IsReading()) return;
  for (TBoardHighlight* other : others) {
    // Only same-group siblings not yet linked to this panel are asked about.
    if (other->title_ != title_ || other->highlight_type_ != highlight_type_ || other->radio_panel_ == value)
      continue;
    const std::string question = Name() + "'s RadioPanel property changed. Synchronize linked component " +
                                 other->Name() + "?";
    if (Application->MessageBox(question, Application->Title(), MB_YESNO | MB_ICONQUESTION) == IDYES)
      other->LinkPanel(value);
  }
}

void TBoardHighlight::Notification(TComponent* component, bool removing) {
  TGraphicControl::Notification(component, removing);
  if (!removing) return;
  if (component == radio_panel_) radio_panel_ = nullptr;
  if (component == popup_) popup_ = nullptr;
  if (component == board_menu_) board_menu_ = nullptr;
}

// ---- painting ---------------------------------------------------------------------------------

void TBoardHighlight::BuildLooks() {
  const int w = Width(), h = Height();
  // Charges three bitmaps of w x h pixels; 3LL keeps the product in 64 bits.
  kept_.Charge(*this, 3LL * w * h);
  TCanvas& surface = Canvas();
  struct TLook {
    TBitmap* Bitmap;
    float Strength;
    bool Core;
  };
  for (const TLook& look : {TLook{rest_bitmap_.get(), rest_strength_, false},
                            TLook{full_bitmap_.get(), full_strength_, true},
                            TLook{half_bitmap_.get(), half_strength_, false}}) {
    look.Bitmap->SetSize(w, h);
    // Each look starts as a copy of the control's current canvas and gets the ring shaded over it.
    // Only the full look is shaded with Core set.
    look.Bitmap->Canvas().CopyRect(Rect(0, 0, w, h), surface, Rect(0, 0, w, h));
    ShadeRing(*look.Bitmap, w - 1, h - 1, ring_color_, look.Strength, look.Core);
  }
}

void TBoardHighlight::FirstPaintSetup() {
  BuildLooks();
  // Only a parent that is exactly a board image provides a menu, and the circle then joins it
  // through JoinMenu.
  if (auto* board = AsExactly<TBoardImage>(Parent())) {
    board_menu_ = board->Menu();
    if (board_menu_) FreeNotification(board_menu_);
    JoinMenu();
  } else {
    board_menu_ = nullptr;
  }
}

void TBoardHighlight::Paint() {
  // While designing, the looks are rebuilt on every paint so size and type edits show. At run time
  // they are built once, on the first paint.
  if (IsDesigning()) {
    BuildLooks();
  } else if (!first_paint_done_) {
    FirstPaintSetup();
    first_paint_done_ = true;
  }
  // Lit and active gives the full look, either one alone the half look, and neither the rest look.
  const TBitmap& look = lit_ && popup_active_ ? *full_bitmap_ : lit_ || popup_active_ ? *half_bitmap_ : *rest_bitmap_;
  Canvas().Draw(0, 0, look);
}

// ---- the group ----------------------------------------------------------------------------

bool TBoardHighlight::SameGroup(const TBoardHighlight& other) const {
  // Requires a shared parent that is exactly a board image and both circles of exactly this class.
  // A circle is therefore in its own group.
  return Parent() && Parent() == other.Parent() && AsExactly<TBoardImage>(Parent()) &&
         AsExactly<TBoardHighlight>(this) && AsExactly<TBoardHighlight>(&other) &&
         title_ == other.title_ && highlight_type_ == other.highlight_type_;
}

std::vector<TBoardHighlight*> TBoardHighlight::GroupMembers() const {
  std::vector<TBoardHighlight*> members;
  auto* board = AsExactly<TBoardImage>(Parent());
  for (int i = 0; board && i < board->ControlCount(); ++i) {
    auto* circle = AsExactly<TBoardHighlight>(board->Controls(i));
    // Child order is kept, and this circle is included because SameGroup holds for itself.
    if (circle && SameGroup(*circle)) members.push_back(circle);
  }
  return members;
}

// ---- mouse notices, click and pinning -------------------------------------------------------

void TBoardHighlight::Dispatch(TMessage& message) {
  // Handled here and not passed on to the parent.
  if (message.Msg == CM_MOUSEENTER) {
    MouseEnter(message.WParam);
    return;
  }
  if (message.Msg == CM_MOUSELEAVE) {
    MouseLeave(message.WParam);
    return;
  }
  TGraphicControl::Dispatch(message);
}

// Word parameter 1 marks a notice passed on within the group: it goes no further.
void TBoardHighlight::MouseEnter(std::uintptr_t word) {
  // The lit_ check ends the fan-out. This circle is also a group member, so the word-1 notice that
  // comes back to it returns here at once.
  if (lit_) return;
  lit_ = true;
  Invalidate();
  if (create_popup_) ShowPopup();
  if (word == 1) return;
  // Word parameter 1 tells each member not to pass the notice on again.
  for (TBoardHighlight* member : GroupMembers()) member->Perform(CM_MOUSEENTER, 1, 0);
}

void TBoardHighlight::MouseLeave(std::uintptr_t word) {
  if (!lit_) return;
  // A pinned window stays open. Otherwise the window stays for a mouse that moved into it, or
  // closes.
  if (popup_ && !pinned_) {
    if (popup_->HoldsPointer()) {
      // The mouse went from the circle into the window, which now stays until the mouse leaves it.
      popup_->SetCloseOnLeave(true);
      PinGroup();
    } else {
      popup_->Close();
    }
  }
  if (word == 1) return;
  for (TBoardHighlight* member : GroupMembers()) member->Perform(CM_MOUSELEAVE, 1, 0);
}

void TBoardHighlight::Click() {
  TGraphicControl::Click();
  PinGroup();
}

// A hidden window is neither pinned nor focused: focusing it would fail, and its menu item would
// show a check mark for a window that is not there.
void TBoardHighlight::PinGroup() {
  // This circle is pinned and its item checked only while its window shows. Then every member,
  // this one included, pins and focuses through PinAndFocus.
  if (popup_ && popup_->Visible()) {
    pinned_ = true;
    CheckMenuItem(true);
  }
  for (TBoardHighlight* member : GroupMembers()) member->PinAndFocus();
}

void TBoardHighlight::PinAndFocus() {
  // A member without a visible window is left unchanged.
  if (!popup_ || !popup_->Visible()) return;
  pinned_ = true;
  CheckMenuItem(true);
  popup_->SetFocus();
}

void TBoardHighlight::SetGroupActive(bool value, bool withGroup) {
  popup_active_ = value;
  BringToFront();
  Invalidate();
  TWinControl* board = AsExactly<TBoardImage>(Parent());
  if (!withGroup || !board) return;
  // Each member done moves to the end of the child list: the walk stays at its index.
  int i = 0, n = board->ControlCount();
  while (i < n) {
    auto* circle = AsExactly<TBoardHighlight>(board->Controls(i));
    if (circle && circle != this && SameGroup(*circle)) {
      // withGroup false keeps the member from walking the list itself. n shrinks because that
      // member moved past the unvisited part.
      circle->SetGroupActive(value, false);
      --n;
    } else {
      ++i;
    }
  }
}

void TBoardHighlight::Unlight() {
  // Only the lit state changes; popup_active_ and pinned_ stay as they are.
  lit_ = false;
  Invalidate();
}

const TClassInfo& TBoardHighlight::StaticClassInfo() {
  // Lists the published properties in order with their defaults; RadioPanel and Title declare
  // none.
  static const TClassInfo info = MakeClassInfo<TBoardHighlight, TGraphicControl>("TBoardHighlight", [](auto& b) {
    published::Bounds(b);
    published::Hint(b);
    b.Boolean("CreatePopup", &TBoardHighlight::SetCreatePopup, true);
    b.template Enum<THighlightType>("HighlightType", "THighlightType", &TBoardHighlight::SetHighlightType,
                                    {"htOptions", "htSettings", "htCalibration"}, THighlightType::htSettings);
    b.Reference("RadioPanel", &TBoardHighlight::SetRadioPanel);
    b.String("Title", &TBoardHighlight::SetTitle);
    published::Align(b);
    published::Anchors(b);
    b.Boolean("Enabled", &TBoardHighlight::SetEnabled, true);
    published::Constraints(b);
    b.Boolean("ParentShowHint", &TBoardHighlight::SetParentShowHint, true);
    b.Boolean("ShowHint", &TBoardHighlight::SetShowHint, false);
    b.Boolean("Visible", &TBoardHighlight::SetVisible, true);
    b.Event("OnClick", &TBoardHighlight::SetOnClick);
    published::MouseEvents(b);
  });
  return info;
}
