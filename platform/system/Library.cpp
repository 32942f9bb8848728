#include "platform/system/Library.h"

#include <dlfcn.h>

namespace platform {

HMODULE LoadLibrary(const std::string& fileName) {
  // A name with a folder in it would load from there; only bare names go to the search path.
  if (fileName.empty() || fileName.find('/') != std::string::npos) return nullptr;
  return dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* GetProcAddress(HMODULE library, const std::string& name) {
  if (!library || name.empty()) return nullptr;
  return dlsym(library, name.c_str());
}

std::string LibraryFileName(const std::string& stem) { return "lib" + stem + ".so"; }

}  // namespace platform
