// Dynamic libraries, loaded by bare file name from the system's search path.
#pragma once

#include <string>

namespace platform {

using HMODULE = void*;

// Null when the library cannot be loaded. The current folder is not searched.
HMODULE LoadLibrary(const std::string& fileName);
// Null when the library does not export the name.
void* GetProcAddress(HMODULE library, const std::string& name);
// The platform's file name for a library stem: "ZELWDM" -> "libZELWDM.so".
std::string LibraryFileName(const std::string& stem);

}  // namespace platform
