// The circles' menus: one top-level menu per highlight type in the board image's main menu, one
// item per group in it; the item opens and pins the group's window, and Previous and Next walk
// through the items.
#include <string>
#include <vector>

#include "platform/controls/Menus.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/PopupForm.h"

namespace {

// The type menus that stand after a given one in the menu bar, and the help menu.
std::vector<std::string> MenusAfter(THighlightType type) {
  switch (type) {
    case THighlightType::htSettings: return {"&Calibration", "&Options", "&Help"};
    case THighlightType::htCalibration: return {"&Options", "&Help"};
    case THighlightType::htOptions: break;
  }
  return {"&Help"};
}

// `base` followed by the smallest number n >= 1 that names no component of `owner` (any case).
std::string FreeName(const TComponent* owner, const std::string& base) {
  for (int n = 1;; ++n) {
    std::string name = base + std::to_string(n);
    if (!owner->FindComponent(name)) return name;
  }
}

}  // namespace

const char* TBoardHighlight::TypeCaption() const {
  switch (highlight_type_) {
    case THighlightType::htOptions: return "&Options";
    case THighlightType::htCalibration: return "&Calibration";
    case THighlightType::htSettings: break;
  }
  return "&Settings";
}

void TBoardHighlight::JoinMenu() {
  if (!board_menu_) return;
  // Items belong to the menu's owner, the main window; a menu without an owner keeps them itself.
  TComponent* owner = board_menu_->Owner() ? board_menu_->Owner() : board_menu_;
  const std::string typeCaption = TypeCaption();
  auto addGroupItem = [&](TMenuItem* typeMenu) {
    if (title_.empty()) return;
    auto* item = new TMenuItem(owner);
    // A title without any letter or underscore gives no identifier: such items are named Item<n>.
    item->SetName(FreeName(owner, title_ident_.empty() ? "Item" : title_ident_));
    item->SetCaption(title_);
    item->SetOnClick(TNotifyEvent::Of<&TBoardHighlight::MenuItemClick>(this));
    typeMenu->Add(item);
  };
  TMenuItem* bar = board_menu_->Items();
  for (int i = 0; i < bar->Count(); ++i) {
    TMenuItem* typeMenu = bar->Items(i);
    if (typeMenu->Caption() != typeCaption) continue;
    for (int j = 0; j < typeMenu->Count(); ++j)
      if (typeMenu->Items(j)->Caption() == title_) return;
    addGroupItem(typeMenu);
    return;
  }
  auto* typeMenu = new TMenuItem(owner);
  typeMenu->SetName(FreeName(owner, typeCaption.substr(1)));
  typeMenu->SetCaption(typeCaption);
  const std::vector<std::string> after = MenusAfter(highlight_type_);
  int index = bar->Count();
  for (int i = 0; i < bar->Count() && index == bar->Count(); ++i)
    for (const std::string& caption : after)
      if (bar->Items(i)->Caption() == caption) index = i;
  bar->Insert(index, typeMenu);
  addGroupItem(typeMenu);
}

TMenuItem* TBoardHighlight::GroupItem() const {
  if (!board_menu_) return nullptr;
  TMenuItem* bar = board_menu_->Items();
  for (int i = 0; i < bar->Count(); ++i) {
    TMenuItem* typeMenu = bar->Items(i);
    if (typeMenu->Caption() != TypeCaption()) continue;
    for (int j = 0; j < typeMenu->Count(); ++j)
      if (typeMenu->Items(j)->Caption() == title_) return typeMenu->Items(j);
  }
  return nullptr;
}

void TBoardHighlight::MenuItemClick(TObject* Sender) {
  auto* item = AsExactly<TMenuItem>(Sender);
  if (item && item->Checked()) {
    if (popup_) {
      popup_->Close();
      return;
    }
    for (TBoardHighlight* member : GroupMembers())
      if (member->popup_) member->MenuItemClick(Sender);
    return;
  }
  OpenPinned();
}

void TBoardHighlight::CheckMenuItem(bool value) {
  if (TMenuItem* item = GroupItem()) item->SetChecked(value);
}

void TBoardHighlight::PreviousClick(TObject*) { Walk(-1); }
void TBoardHighlight::NextClick(TObject*) { Walk(1); }

void TBoardHighlight::Walk(int step) {
  TMenuItem* item = GroupItem();
  if (!item) return;
  TMenuItem* typeMenu = item->Parent();
  const int n = typeMenu->Count();
  const int target = (typeMenu->IndexOf(item) + step + n) % n;
  if (popup_) popup_->Close();
  Raise(typeMenu->Items(target)->OnClick(), this);
}
