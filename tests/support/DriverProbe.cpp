// Binds the driver library once, as a card page does, and reports the outcome on stdout: a line
// "available 0|1", a line "GetNumCards none|<count>", and "loaded <path>" for each driver
// library file that the process has loaded. Tests start it with the environment and current
// folder of the case they check, since the system's loader reads LD_LIBRARY_PATH at start.
#include <link.h>

#include <cstdio>
#include <string>

#include "driver/LLZELWDM.h"
#include "platform/system/Library.h"

int main() {
  driver::LoadDriverLibrary();
  std::printf("available %d\n", driver::DriverAvailable ? 1 : 0);
  if (driver::GetNumCards) std::printf("GetNumCards %d\n", static_cast<int>(driver::GetNumCards()));
  else std::printf("GetNumCards none\n");
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        const std::string file = platform::LibraryFileName("ZELWDM");
        if (name.size() >= file.size() && name.compare(name.size() - file.size(), file.size(), file) == 0)
          std::printf("loaded %s\n", name.c_str());
        return 0;
      },
      nullptr);
  return 0;
}
