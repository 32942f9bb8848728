/*
 * Checks the card page after a user action and returns the first broken rule as a TBreach, or
 * nothing. Check runs the groups, the boxes and the base-address model in that order and stops at
 * the first breach, so the model advances only on calls where the first two pass. The group checks
 * compare the component side (menu items, circles, popup forms) with what Qt shows (the menu bar's
 * actions, the window's state), reached through the form's window handle. The address field's
 * model lives in the members and changes only when the field's text does.
 */
#include "random/Invariants.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <cctype>
#include <cstdio>
#include <set>

#include "app/MainForm.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/qt/FormWindow.h"
#include "random/UserActions.h"
#include "setupctrls/BaseAddress.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/PopupForm.h"
#include "setupctrls/RadioPanel.h"
#include "setupctrls/ThreeJumper.h"
#include "setupctrls/TwoJumper.h"

namespace random_use {

namespace {

std::optional<TBreach> Breach(const char* invariant, std::string detail) {
  return TBreach{invariant, std::move(detail)};
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// Looks in every top-level item captioned "&Settings" for the item titled GroupTitle(group),
// returning the first match or nullptr; GroupAction does the same on Qt's menu bar.
TMenuItem* GroupItem(TMainForm* form, int group) {
  TMenuItem* bar = form->MainMenu1->Items();
  for (int i = 0; i < bar->Count(); ++i) {
    TMenuItem* menu = bar->Items(i);
    if (menu->Caption() != "&Settings") continue;
    for (int j = 0; j < menu->Count(); ++j)
      if (menu->Items(j)->Caption() == GroupTitle(group)) return menu->Items(j);
  }
  return nullptr;
}

// What the user sees in the menu bar: the Settings menu's action for the group, if any.
QAction* GroupAction(TMainForm* form, int group) {
  QMenuBar* bar = static_cast<TFormHandle*>(form->Handle())->Window()->MenuBar();
  for (QAction* top : bar->actions()) {
    if (top->text() != "&Settings" || !top->menu()) continue;
    for (QAction* item : top->menu()->actions())
      if (item->text() == GroupTitle(group)) return item;
  }
  return nullptr;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

// Every byte up to the space counts as blank, control characters included; bytes from 0x80 on do
// not, as the unsigned cast makes them large.
bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Whether the typed text is the address as the switch block spells it (`hex`: upper case, no
// leading zeros), in either case, with only blanks or control characters before and after it.
// Blanks are no hexadecimal digits, so the address can only start after the leading ones.
bool Spells(const std::string& text, const std::string& hex) {
  std::size_t at = 0;
  while (at < text.size() && Blank(text[at])) ++at;
  // Example: " 2a0\t" spells "2A0", while "02A0" does not, since its leading '0' is not blank and
  // is compared with '2'; text shorter than the address after its blanks fails here.
  if (text.size() - at < hex.size()) return false;
  for (std::size_t i = 0; i < hex.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[at + i])) != hex[i]) return false;
  for (std::size_t i = at + hex.size(); i < text.size(); ++i)
    if (!Blank(text[i])) return false;
  return true;
}

}  // namespace

std::optional<TBreach> TInvariants::CheckShownWindow(int group) {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    auto* popup = dynamic_cast<TPopupForm*>(Screen->Forms(i));
    if (!popup || !popup->Visible() || popup->Caption() != GroupCaption(group)) continue;
    const Qt::WindowStates state = static_cast<TFormHandle*>(popup->Handle())->Window()->windowState();
    // A full-screen window is reported as maximised in the detail.
    if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
      return Breach("a window shown again is in its normal state",
                    popup->Caption() + ((state & Qt::WindowMinimized) ? ": minimised" : ": maximised"));
  }
  return std::nullopt;
}

// The model starts from the field's current text, so it recomputes nothing until the text first
// differs; the address starts at 0x200 and the label empty, as the header sets them.
TInvariants::TInvariants(TMainForm* form) : form_(form), text_(form->BaseEdit->Text()) {}

std::optional<TBreach> TInvariants::Check() {
  if (auto breach = CheckGroups()) return breach;
  if (auto breach = CheckBoxes()) return breach;
  return CheckBaseAddress();
}

std::optional<TBreach> TInvariants::CheckGroups() {
  // The pointer is read once, so every group is judged against the same position.
  const TPoint pointer = GetCursorPos();
  for (int group = 0; group < kGroupCount; ++group) {
    const std::string name = GroupCaption(group);
    std::vector<TPopupForm*> windows;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* popup = dynamic_cast<TPopupForm*>(Screen->Forms(i)); popup && popup->Caption() == name)
        windows.push_back(popup);
    std::vector<TBoardHighlight*> members;
    // creators counts the group's circles whose Popup() is set; like the forms with the group's
    // caption, there may be at most one.
    int creators = 0;
    for (int c = 0; c < kCircleCount; ++c) {
      if (GroupOfCircle(c) != group) continue;
      members.push_back(dynamic_cast<TBoardHighlight*>(form_->FindComponent(CircleName(c))));
      if (members.back()->Popup()) ++creators;
    }
    if (windows.size() > 1 || creators > 1)
      return Breach("at most one window per group",
                    name + ": " + std::to_string(windows.size()) + " windows, " + std::to_string(creators) +
                        " circles own one");

    TPopupForm* window = windows.empty() ? nullptr : windows[0];
    const bool open = window && window->Visible();
    // pinned needs the window visible and its highlight pinned; a closed window is never pinned,
    // so its menu item must be unchecked.
    const bool pinned = open && window->Highlight() && window->Highlight()->Pinned();
    if (TMenuItem* item = GroupItem(form_, group)) {
      if (item->Checked() != pinned)
        return Breach("the menu item is checked exactly while the window is pinned or held",
                      name + ": checked " + YesNo(item->Checked()) + ", open " + YesNo(open) + ", pinned " +
                          YesNo(pinned));
      QAction* action = GroupAction(form_, group);
      if (!action || action->isChecked() != item->Checked())
        return Breach("the menu bar shows the item's check mark",
                      name + ": item checked " + YesNo(item->Checked()) + ", menu bar " +
                          (action ? YesNo(action->isChecked()) : "has no item"));
    }
    for (TBoardHighlight* member : members)
      if (member->Lit() != open)
        return Breach(open ? "an open group's circles are lit" : "a closed group has no lit circle",
                      name + ": circle " + member->Name() + " lit " + YesNo(member->Lit()) + ", window open " +
                          YesNo(open));
    // The full look while the window is the active window: its activation reaches the circles.
    const bool active = open && window->Active();
    for (TBoardHighlight* member : members)
      if (member->PopupActive() != active)
        return Breach("a group's circles show the full look exactly while its window is active",
                      name + ": circle " + member->Name() + " active look " + YesNo(member->PopupActive()) +
                          ", window open " + YesNo(open) + ", active " + YesNo(active));
    if (!open) continue;
    // A held window closes when the pointer leaves it; a passing one when it leaves the circles.
    const TRect outer = window->BoundsRect();
    // The bounds are half-open: a pointer on the Right or Bottom edge already counts as outside.
    const bool inside = pointer.X >= outer.Left && pointer.X < outer.Right && pointer.Y >= outer.Top &&
                        pointer.Y < outer.Bottom;
    if (window->CloseOnLeave() && !inside)
      return Breach("a held window holds the pointer",
                    name + ": pointer at " + std::to_string(pointer.X) + "," + std::to_string(pointer.Y) +
                        " outside the window");
    // A window that is not pinned stays open only while the pointer is over a circle of its group
    // on the same parent as the group's first circle.
    if (!pinned) {
      auto* under = dynamic_cast<TBoardHighlight*>(MouseControl());
      if (!under || under->Parent() != members[0]->Parent() || !under->SameGroup(*members[0]))
        return Breach("a passing window's circle holds the pointer",
                      name + ": the pointer is over " + (MouseControl() ? MouseControl()->Name() : "nothing"));
    }
  }
  return std::nullopt;
}

std::optional<TBreach> TInvariants::CheckBoxes() {
  TMainForm* f = form_;
  auto state = [](TComboBox* box) { return "'" + box->Text() + "' (item " + std::to_string(box->ItemIndex()) + ")"; };
  // Each box has its first selection once its panel has been shown and entered.
  if (f->LoadPanel->InPopup() && (f->LoadBox->ItemIndex() != 0) != f->LoadJumper->Closed())
    return Breach("the termination box agrees with LoadJumper",
                  "LoadBox " + state(f->LoadBox) + ", LoadJumper closed " + YesNo(f->LoadJumper->Closed()));
  if (f->ClockPanel->InPopup() &&
      (f->ClockBox->ItemIndex() != 0) != (f->ClockJumper->JumperState() == TJumperState::jsRight))
    return Breach("the clock box agrees with ClockJumper",
                  "ClockBox " + state(f->ClockBox) + ", ClockJumper " +
                      kJumperStateNames[static_cast<std::size_t>(f->ClockJumper->JumperState())]);
  // The bank is checked only when its first jumper exists. Jumper k must be closed exactly when
  // the box's ItemIndex is k, so index 0 or -1 means every jumper is open; the closed ones are
  // listed for the message.
  if (f->IRQJumpers(1)) {
    std::string closed;
    bool agree = true;
    for (int k = 1; k <= TMainForm::kIRQJumperCount; ++k) {
      if (f->IRQJumpers(k)->Closed()) closed += " " + std::to_string(k);
      agree = agree && f->IRQJumpers(k)->Closed() == (k == f->IRQBox->ItemIndex());
    }
    if (!agree)
      return Breach("the IRQ box agrees with the bank",
                    "IRQBox " + state(f->IRQBox) + ", closed jumpers:" + (closed.empty() ? " none" : closed));
  }
  return std::nullopt;
}

// Every text the field takes goes to the switches: its hexadecimal digits, up to eight
// significant ones, masked to the switches' bits; text without a digit changes nothing, text with
// more digits changes nothing but the field's colour.
std::optional<TBreach> TInvariants::CheckBaseAddress() {
  const std::string text = form_->BaseEdit->Text();
  // The model is recomputed only when the text changed since the last call; otherwise the earlier
  // address, label and convertibility are checked again.
  if (text != text_) {
    text_ = text;
    std::string digits;
    for (char c : text)
      if (std::isxdigit(static_cast<unsigned char>(c))) digits += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::size_t significant = digits.find_first_not_of('0');
    // Digits that are all zeros become "0" and no digits at all become "", so "000" reads as
    // address 0 while text without a digit keeps the address as it was.
    if (significant == std::string::npos)
      digits = digits.empty() ? "" : "0";
    else
      digits.erase(0, significant);
    convertible_ = digits.size() <= 8;
    if (convertible_) {
      std::uint32_t mask = 0;
      // Switch j stands for bit 9 - j, so three switches give the mask 0x380 and ten give 0x3FF.
      // Example: "2a5" with three switches is 0x2A5 & 0x380 = 0x280.
      for (int j = 0; j < form_->BaseBA->NumSwitches(); ++j) mask |= 1u << (9 - j);
      if (!digits.empty()) address_ = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16)) & mask;
      // The label is empty only when the text spells the address: "2a5" masked to 0x280 gives the
      // label "280", and "000" gives "0" since its extra zeros are not blank. Text past eight
      // digits keeps the address and label from before.
      label_ = Spells(text, Hex(address_)) ? "" : Hex(address_);
    }
  }
  const std::string where = "after the text '" + text + "'";
  if (form_->BaseBA->BaseAddressStr() != Hex(address_))
    return Breach("the switches show the typed address",
                  where + ": switches " + form_->BaseBA->BaseAddressStr() + ", expected " + Hex(address_));
  if (form_->BaseFeedbackLabel->Caption() != label_)
    return Breach("the feedback label reads the switches' address when the text spells another",
                  where + ": label '" + form_->BaseFeedbackLabel->Caption() + "', expected '" + label_ + "'");
  // The field counts as window-coloured only when it does not take its parent's colour and its own
  // colour is clWindow.
  const bool windowColour = !form_->BaseEdit->ParentColor() && form_->BaseEdit->Color() == clWindow;
  if (windowColour != convertible_)
    return Breach("the field's colour tells whether the switches can hold the text",
                  where + std::string(": window colour ") + YesNo(windowColour));
  return std::nullopt;
}

}  // namespace random_use
