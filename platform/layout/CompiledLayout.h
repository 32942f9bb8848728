// A form's layout compiled into the program (platform/system/Resources.h), read into the form,
// and the components it made looked up by name and class for the form's fields.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Errors.h"

// Reads the resource `layoutName` into `root`; throws EComponentError when the program carries
// no such resource, and the reader's ELayoutError for a faulty layout.
void ReadCompiledLayout(TComponent* root, const char* layoutName);

// The component `name` among the root's, which must be of class T or of a class derived from it.
template <class T>
T* LayoutField(TComponent* root, const char* layoutName, const char* name) {
  TComponent* found = root->FindComponent(name);
  if (!found) throw EComponentError(std::string(layoutName) + " has no component '" + name + "'");
  T* field = dynamic_cast<T*>(found);
  if (!field)
    throw EComponentError(std::string(layoutName) + ": '" + name + "' is a " + found->ClassName() + ", not a " +
                          ClassNameOf<T>());
  return field;
}
