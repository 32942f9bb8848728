#include "platform/core/Component.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Errors.h"
#include "platform/layout/Published.h"

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo info = MakeClassInfo<TComponent, TObject>("TComponent", [](auto&) {});
  return info;
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  state_.Include(TComponentStateKind::csDestroying);
  for (TComponent* c : std::vector<TComponent*>(free_notifies_)) {
    c->Notification(this, true);
    auto& back = c->free_notifies_;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
  }
  // Owned components go in reverse order of creation.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    last->owner_ = nullptr;
    delete last;
  }
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  if (owner_ && !name.empty()) {
    TComponent* other = owner_->FindComponent(name);
    if (other && other != this) throw EComponentError("A component named " + name + " already exists");
  }
  name_ = name;
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto& list = owner_->components_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->name_, name)) return c;
  return nullptr;
}

void TComponent::SetDesigning(bool value) {
  if (value) state_.Include(TComponentStateKind::csDesigning);
  else state_.Exclude(TComponentStateKind::csDesigning);
  for (TComponent* c : components_) c->SetDesigning(value);
}

void TComponent::SetReading(bool value) {
  if (value) state_.Include(TComponentStateKind::csReading);
  else state_.Exclude(TComponentStateKind::csReading);
}

void TComponent::SetLoading(bool value) {
  if (value) state_.Include(TComponentStateKind::csLoading);
  else state_.Exclude(TComponentStateKind::csLoading);
}

void TComponent::Loaded() { state_.Exclude(TComponentStateKind::csLoading); }

void TComponent::InsertComponent(TComponent* component) {
  if (component->owner_) component->owner_->RemoveComponent(component);
  component->owner_ = this;
  components_.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
  component->owner_ = nullptr;
}

void TComponent::Notification(TComponent*, bool) {}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(free_notifies_.begin(), free_notifies_.end(), component) == free_notifies_.end()) {
    free_notifies_.push_back(component);
    component->free_notifies_.push_back(this);
  }
}
