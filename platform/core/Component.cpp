/*
 * Implements the ownership tree of components. Each owner keeps what it owns in creation order,
 * plus a case-insensitive name index, so SetName and InsertComponent can reject a duplicate name
 * among siblings. Free-notification links are stored on both partners. A destructor first notifies
 * each linked partner and unlinks it, then deletes its owned components newest first, and finally
 * leaves its own owner.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Errors.h"

namespace {
// Folds only ASCII A to Z; every other byte, including UTF-8 bytes, compares as it is.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Folded(x) == Folded(y); });
}

std::size_t TNameHash::operator()(std::string_view name) const {
  // The bytes are folded so that names equal under SameText hash equally, as the TSameName map
  // needs; "Button1" and "BUTTON1" give one hash.
  std::size_t hash = 14695981039346656037ull;  // FNV-1a over the folded bytes
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(Folded(c))) * 1099511628211ull;
  return hash;
}

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo info = NewClassInfo<TComponent, TObject>("TComponent");
  return info;
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  state_.Include(TComponentStateKind::csDestroying);
  // Iterates over a copy because Notification may change free_notifies_; each partner also drops
  // this from its own list.
  for (TComponent* c : std::vector<TComponent*>(free_notifies_)) {
    c->Notification(this, true);
    auto& back = c->free_notifies_;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
  }
  // Owned components go in reverse order of creation.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    UnindexName(last);
    // Clearing owner_ first keeps the child's destructor from calling RemoveComponent on this
    // owner, which has already popped it.
    last->owner_ = nullptr;
    delete last;
  }
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  // An empty name is never indexed, so any number of unnamed siblings may coexist.
  if (owner_ && !name.empty()) {
    TComponent* other = owner_->FindComponent(name);
    if (other && other != this) throw EComponentError("A component named " + name + " already exists");
  }
  // The index is keyed by name, so the entry goes out under the old name and back in under the new
  // one.
  if (owner_) owner_->UnindexName(this);
  name_ = name;
  if (owner_) owner_->IndexName(this);
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto& list = owner_->components_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // Empty names are never indexed, so an empty query returns null rather than some unnamed child.
  if (name.empty()) return nullptr;
  auto it = names_.find(name);
  return it == names_.end() ? nullptr : it->second;
}

void TComponent::IndexName(TComponent* component) {
  // emplace keeps an existing entry; SetName and InsertComponent reject a clash before this is
  // called.
  if (!component->name_.empty()) names_.emplace(component->name_, component);
}

void TComponent::UnindexName(TComponent* component) {
  if (component->name_.empty()) return;
  auto it = names_.find(component->name_);
  // Erases only when the entry points at this component, so a sibling holding the name stays
  // indexed.
  if (it != names_.end() && it->second == component) names_.erase(it);
}

void TComponent::SetDesigning(bool value) {
  if (value) state_.Include(TComponentStateKind::csDesigning);
  else state_.Exclude(TComponentStateKind::csDesigning);
  // Recurses through the whole ownership tree below this component.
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
  // Inserting a component into its current owner does nothing.
  if (component->owner_ == this) return;
  if (TComponent* other = FindComponent(component->name_); other && other != component)
    throw EComponentError("A component named " + component->name_ + " already exists");
  // Leaving the old owner first means a component is never in two owners' lists.
  if (component->owner_) component->owner_->RemoveComponent(component);
  component->owner_ = this;
  components_.push_back(component);
  IndexName(component);
}

void TComponent::RemoveComponent(TComponent* component) {
  // Components mostly go newest first, so the search starts at the end.
  auto it = std::find(components_.rbegin(), components_.rend(), component);
  if (it == components_.rend()) return;
  // std::next(it).base() is the forward iterator to the element that it refers to.
  components_.erase(std::next(it).base());
  UnindexName(component);
  component->owner_ = nullptr;
}

void TComponent::Notification(TComponent*, bool) {}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  // Both lists are extended together, so checking this one alone avoids a duplicate on either
  // side.
  if (std::find(free_notifies_.begin(), free_notifies_.end(), component) == free_notifies_.end()) {
    free_notifies_.push_back(component);
    component->free_notifies_.push_back(this);
  }
}
