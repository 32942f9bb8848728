// The main menu and its items.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Events.h"

class TMenuItem;
class TForm;

class TMenuItem : public TComponent {
  DECLARE_CLASS_INFO()

 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  const TNotifyEvent& OnClick() const { return on_click_; }
  void SetOnClick(const TNotifyEvent& e) { on_click_ = e; }

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return parent_; }
  void Insert(int index, TMenuItem* item);
  void Add(TMenuItem* item) { Insert(Count(), item); }
  void Remove(TMenuItem* item);

  // A user's click: raises OnClick.
  virtual void Click();

  // The menu that shows this item, told of every change so that it can rebuild itself.
  void SetMenuOwner(class TMainMenu* menu);

 private:
  void Changed();

  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  TNotifyEvent on_click_;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TMainMenu* menu_ = nullptr;
};

class TMainMenu : public TComponent {
  DECLARE_CLASS_INFO()

 public:
  explicit TMainMenu(TComponent* owner);
  ~TMainMenu() override;
  // The top-level items are the items of this root item.
  TMenuItem* Items() const { return items_; }
  // The form that shows the menu (set by the form).
  void SetForm(TForm* form) { form_ = form; }
  TForm* Form() const { return form_; }
  // Any item changed: the form's menu bar is rebuilt.
  void MenuChanged();

 private:
  TMenuItem* items_;
  TForm* form_ = nullptr;
};
