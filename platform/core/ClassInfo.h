// Run-time class information: the class name, its parent class, how to create it, and the
// published properties in declared order, each with its default and its layout setter. A class
// makes its information with NewClassInfo below; layout/Published.h adds the declarations of its
// published properties and methods.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

class TObject;
class TComponent;
class TClassInfo;
// A property's value as a layout gives it, and what its setter may ask of the reader while the
// layout is read (layout/LayoutValue.h).
struct TLayoutValue;
class TLoadContext;

// A published method of a form class, bound to events by its name.
struct TMethodEntry {
  std::string Name;
  std::type_index Signature;
  std::function<std::any(TObject* owner)> Bind;  // gives a TMethod<Signature>
};

struct TPropInfo {
  std::string Name;
  std::string TypeName;
  std::string Default;  // as layout text; empty when the property has no default
  std::function<void(TObject*, const TLayoutValue&, TLoadContext&)> Set;
};

class TClassInfo {
 public:
  using Factory = TComponent* (*)(TComponent* owner);

  TClassInfo(std::string name, const TClassInfo* parent, Factory factory);

  const std::string& Name() const { return name_; }
  const TClassInfo* Parent() const { return parent_; }
  bool InheritsFrom(const TClassInfo& other) const;
  bool CanCreate() const { return factory_ != nullptr; }
  TComponent* Create(TComponent* owner) const { return factory_(owner); }

  // The published properties in declared order.
  const std::vector<TPropInfo>& Properties() const { return properties_; }
  const TPropInfo* FindProperty(std::string_view name) const;
  int PropertyIndex(std::string_view name) const;
  // Published methods, this class's first, then its parents'.
  const TMethodEntry* FindMethod(std::string_view name) const;

  void AddProperty(TPropInfo info) { properties_.push_back(std::move(info)); }
  void AddMethod(TMethodEntry entry) { methods_.push_back(std::move(entry)); }

 private:
  std::string name_;
  const TClassInfo* parent_;
  Factory factory_;
  std::vector<TPropInfo> properties_;
  std::vector<TMethodEntry> methods_;
};

// The information of class C, derived from Parent: its name, its parent's information and, when
// C can be made from an owner alone, a factory that makes one.
template <class C, class Parent>
TClassInfo NewClassInfo(const char* name) {
  TClassInfo::Factory factory = nullptr;
  if constexpr (std::is_constructible_v<C, TComponent*> && !std::is_abstract_v<C>)
    factory = [](TComponent* owner) -> TComponent* { return new C(owner); };
  return TClassInfo(name, &Parent::StaticClassInfo(), factory);
}

// The classes that a layout may name.
void RegisterClass(const TClassInfo& info);
const TClassInfo* FindClass(std::string_view name);
