/*
 * Gives the root class information with no parent and no factory, so CanCreate is false for it.
 * Name and ancestry queries go through the virtual ClassType.
 */
#include "platform/core/Object.h"

#include <map>

#include "platform/core/ClassInfo.h"

const TClassInfo& TObject::StaticClassInfo() {
  static const TClassInfo info("TObject", nullptr, nullptr);
  return info;
}

const std::string& TObject::ClassName() const { return ClassType().Name(); }

bool TObject::ClassNameIs(std::string_view name) const { return ClassType().Name() == name; }

bool TObject::InheritsFrom(const TClassInfo& info) const { return ClassType().InheritsFrom(info); }

const std::string& ClassNameOfInfo(const TClassInfo& info) { return info.Name(); }
