#include "driver/LLZELWDM.h"

#include "platform/system/Library.h"

namespace driver {

bool DriverAvailable = false;

#define VELA_DRIVER_DEFINE(Result, Name, Parameters, Answer) T##Name Name = nullptr;
VELA_DRIVER_ENTRY_POINTS(VELA_DRIVER_DEFINE)
#undef VELA_DRIVER_DEFINE

namespace {

// Stores the library's address for `name` in `reference`, null when it is not exported;
// true when bound.
template <typename Reference>
bool Bind(platform::HMODULE library, const char* name, Reference& reference) {
  reference = reinterpret_cast<Reference>(platform::GetProcAddress(library, name));
  return reference != nullptr;
}

// Applies `visit(name, reference)` to every entry point, in lookup order.
template <typename Visit>
void ForEachEntryPoint(Visit&& visit) {
#define VELA_DRIVER_VISIT(Result, Name, Parameters, Answer) visit(#Name, Name);
  VELA_DRIVER_ENTRY_POINTS(VELA_DRIVER_VISIT)
#undef VELA_DRIVER_VISIT
}

}  // namespace

void LoadDriverLibrary() {
  if (DriverAvailable) return;
  platform::HMODULE library = platform::LoadLibrary(platform::LibraryFileName("ZELWDM"));
  if (!library) return;
  // A missing name does not stop the lookups: what the library has stays usable.
  int bound = 0;
  ForEachEntryPoint([&](const char* name, auto& reference) { bound += Bind(library, name, reference); });
  DriverAvailable = bound == kEntryPointCount;
}

void UnbindDriverLibrary() {
  ForEachEntryPoint([](const char*, auto& reference) { reference = nullptr; });
  DriverAvailable = false;
}

}  // namespace driver
