// Runs the unit tests with the window system's run-time started, headless unless told otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Runtime.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartRuntime(argc, argv);
  return RUN_ALL_TESTS();
}
