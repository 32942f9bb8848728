// Runs the unit tests with the window system's run-time started, headless unless told otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/system/Runtime.h"

// fontconfig, under Qt's font database, keeps caches for the life of the process that
// LeakSanitizer reports at exit; they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartRuntime(argc, argv);
  return RUN_ALL_TESTS();
}
