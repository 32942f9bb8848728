// The root of the class hierarchy: run-time class information and message dispatch.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Messages.h"

class TClassInfo;

class TObject {
 public:
  virtual ~TObject() = default;
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  static const TClassInfo& StaticClassInfo();
  virtual const TClassInfo& ClassType() const { return StaticClassInfo(); }
  const std::string& ClassName() const;
  // The exact-class test: true only for the class of that name, not for classes derived from it.
  bool ClassNameIs(std::string_view name) const;
  bool InheritsFrom(const TClassInfo& info) const;

  // Sends a message to the handler for its number; an unhandled one goes to DefaultHandler.
  virtual void Dispatch(TMessage& message) { DefaultHandler(message); }
  virtual void DefaultHandler(TMessage&) {}
};

// Declares the run-time class information of a class; defined with its properties in the .cpp.
#define DECLARE_CLASS_INFO()                                 \
 public:                                                     \
  static const TClassInfo& StaticClassInfo();                \
  const TClassInfo& ClassType() const override { return StaticClassInfo(); }

const std::string& ClassNameOfInfo(const TClassInfo& info);
template <class T>
const std::string& ClassNameOf() {
  return ClassNameOfInfo(T::StaticClassInfo());
}

// The object, only when its class is exactly T (by class name): the test the components make of
// their parents and children, which objects of derived classes do not pass. Whether an object
// is of a class or of one derived from it is asked with dynamic_cast.
template <class T>
T* AsExactly(TObject* object) {
  return object && object->ClassNameIs(ClassNameOf<T>()) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* AsExactly(const TObject* object) {
  return AsExactly<T>(const_cast<TObject*>(object));
}
