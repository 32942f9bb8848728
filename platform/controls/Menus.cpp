/*
 * Keeps a tree of menu items under a root item that each main menu creates and deletes itself.
 * Every item records the main menu showing it; the tree passes this down on insert and clears it
 * on removal. Each change of caption, check, enabled state, visibility or children goes through
 * that menu to its form's MenuChanged, so the form's menu bar is rebuilt.
 */
#include "platform/controls/Menus.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/controls/Forms.h"
#include "platform/layout/Published.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  // Sub-items stay components of their owners; they only leave this item.
  for (TMenuItem* item : items_) item->parent_ = nullptr;
  // Leaving the parent's list keeps the parent from holding a pointer to this deleted item, and
  // the parent's menu hears of the removal.
  if (parent_) parent_->Remove(this);
}

void TMenuItem::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  Changed();
}

void TMenuItem::SetChecked(bool value) {
  if (value == checked_) return;
  checked_ = value;
  Changed();
}

void TMenuItem::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Changed();
}

void TMenuItem::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  Changed();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) throw EInvalidOperation("Cannot insert a missing menu item");
  // An item has at most one parent; to move it, remove it first.
  if (item->parent_) throw EInvalidOperation("Menu item '" + item->Name() + "' is already in a menu");
  // An index equal to Count() appends, which is how Add works.
  if (index < 0 || index > Count()) throw EInvalidOperation("Menu index out of range (" + std::to_string(index) + ")");
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  // The whole inserted subtree takes this item's menu, which is null while this item is in no
  // menu.
  item->SetMenuOwner(menu_);
  Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
  // A removed subtree no longer reports its changes to any menu.
  item->SetMenuOwner(nullptr);
  Changed();
}

void TMenuItem::Click() { Raise(on_click_, this); }

void TMenuItem::SetMenuOwner(TMainMenu* menu) {
  menu_ = menu;
  for (TMenuItem* item : items_) item->SetMenuOwner(menu);
}

void TMenuItem::Changed() {
  // An item that is being destroyed asks for no rebuild, and an item in no menu tells no one.
  if (menu_ && !IsDestroying()) menu_->MenuChanged();
}

// The root item has no owner component, so this menu deletes it itself.
TMainMenu::TMainMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {
  items_->SetMenuOwner(this);
}

TMainMenu::~TMainMenu() {
  // Sub-items outlive the root as components of their owners. Unlinking them from the menu first
  // keeps their later changes from reaching this destroyed menu.
  items_->SetMenuOwner(nullptr);
  delete items_;
  // Detaches the menu from the form that shows it.
  if (form_) form_->SetMenu(nullptr);
}

void TMainMenu::MenuChanged() {
  if (form_) form_->MenuChanged();
}

const TClassInfo& TMenuItem::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TMenuItem, TComponent>("TMenuItem", [](auto& b) {
    b.String("Caption", &TMenuItem::SetCaption);
    b.Boolean("Checked", &TMenuItem::SetChecked, false);
    b.Boolean("Enabled", &TMenuItem::SetEnabled, true);
    b.Integer("Tag", &TMenuItem::SetTag, 0);
    b.Boolean("Visible", &TMenuItem::SetVisible, true);
    b.Event("OnClick", &TMenuItem::SetOnClick);
  });
  return info;
}

const TClassInfo& TMainMenu::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TMainMenu, TComponent>("TMainMenu", [](auto& b) {
    b.Integer("Tag", &TMainMenu::SetTag, 0);
  });
  return info;
}
