/*
 * Implements the class-information lookups. Ancestry tests and method searches walk the parent_
 * chain upward from this class, while property lookups search only this class's own list. A
 * process-wide map from class name to information lets a layout find a registered class by its
 * exact name.
 */
#include "platform/core/ClassInfo.h"

#include <map>

#include "platform/core/Component.h"

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, Factory factory)
    : name_(std::move(name)), parent_(parent), factory_(factory) {}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  // The walk starts at this class, so a class inherits from itself.
  for (const TClassInfo* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
  int i = PropertyIndex(name);
  return i < 0 ? nullptr : &properties_[static_cast<std::size_t>(i)];
}

int TClassInfo::PropertyIndex(std::string_view name) const {
  // Case-insensitive linear search; when two properties share a name, the first declared wins.
  for (std::size_t i = 0; i < properties_.size(); ++i)
    if (SameText(properties_[i].Name, name)) return static_cast<int>(i);
  return -1;
}

const TMethodEntry* TClassInfo::FindMethod(std::string_view name) const {
  for (const TClassInfo* c = this; c; c = c->parent_)
    for (const TMethodEntry& m : c->methods_)
      if (SameText(m.Name, name)) return &m;
  return nullptr;
}

namespace {
std::map<std::string, const TClassInfo*, std::less<>>& Registry() {
  // Built on first use, so registration works whatever the order of static initialisation.
  static std::map<std::string, const TClassInfo*, std::less<>> classes;
  return classes;
}
}  // namespace

// A later class with the same name replaces the earlier one; only a pointer is kept, so info must
// outlive every lookup.
void RegisterClass(const TClassInfo& info) { Registry()[info.Name()] = &info; }

const TClassInfo* FindClass(std::string_view name) {
  auto& classes = Registry();
  // std::less<> finds the string_view without building a std::string; matching here is exact, case
  // included.
  auto it = classes.find(name);
  return it == classes.end() ? nullptr : it->second;
}
