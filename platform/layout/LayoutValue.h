// What a layout hands a published property: the value as the file wrote it, and what the
// property's setter may ask of the reader meanwhile.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TComponent;
class TClassInfo;
struct TMethodEntry;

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
