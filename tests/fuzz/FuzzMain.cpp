// One fuzzing program per check (VELA_FUZZ_CHECK names it). A broken promise throws, and the
// exception escaping ends the run with the input saved as a crash.
#include <cstddef>
#include <cstdint>

#include "FuzzChecks.h"

// fontconfig, under Qt's font database, keeps caches for the life of the process; libFuzzer's
// leak check after an input would take them for ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz_checks::SetUp(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_checks::VELA_FUZZ_CHECK(data, size);
  return 0;
}
