// Run-time class information: the class name, its parent class, how to create it, and the
// published properties in declared order, each with its default and its layout setter.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

class TObject;
class TComponent;
class TClassInfo;

// A value as written in a layout file, before a property converts it.
struct TLayoutValue {
  enum class Kind { Integer, Float, String, Identifier, Set, StringList, Resource };
  Kind ValueKind = Kind::Integer;
  long long Integer = 0;
  double Float = 0;
  std::string Text;                // String, Identifier, Resource
  std::vector<std::string> Items;  // Set, StringList
  int Line = 0;
};

// A published method of a form class, bound to events by its name.
struct TMethodEntry {
  std::string Name;
  std::type_index Signature;
  std::function<std::any(TObject* owner)> Bind;  // gives a TMethod<Signature>
};

// What a property's setter may ask of the reader while a layout is read.
class TLoadContext {
 public:
  virtual ~TLoadContext() = default;
  virtual TComponent* Root() const = 0;
  // Resolves a reference once the whole file has been read.
  virtual void AddFixup(const std::string& componentName, const TClassInfo& required,
                        std::function<void(TComponent*)> apply) = 0;
  virtual const TMethodEntry* FindMethod(const std::string& name) const = 0;
};

// A property that the layout cannot set raises this; the reader adds file, line and name.
struct TPropertyValueError {
  std::string Detail;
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

// The classes that a layout may name.
void RegisterClass(const TClassInfo& info);
const TClassInfo* FindClass(std::string_view name);
