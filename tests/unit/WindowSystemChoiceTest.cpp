// The window system chosen from the session's environment, before the run-time starts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/system/WindowSystemChoice.h"

namespace {

using platform::TWindowSystemChoice;

// One row of the table: a label shown when the row fails, the variables the session sets, and the
// window system choice expected from them.
struct TCase {
  const char* what;
  // A name absent from the map reads as unset, which is not the same as a name mapped to an empty
  // string.
  std::map<std::string, std::string> environment;
  TWindowSystemChoice expected;
};

TEST(WindowSystemChoice, FollowsTheSessionAndTheUsersChoice) {
  // The rows show that an empty DISPLAY, QT_QPA_PLATFORM or WAYLAND_DISPLAY leads to the same
  // choice as the variable being unset.
  const TCase cases[] = {
      {"an X session", {{"DISPLAY", ":0"}}, TWindowSystemChoice::wsAsConfigured},
      {"no session at all", {}, TWindowSystemChoice::wsAsConfigured},
      {"Wayland with XWayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}}, TWindowSystemChoice::wsX11},
      {"Wayland without an X server", {{"WAYLAND_DISPLAY", "wayland-0"}}, TWindowSystemChoice::wsNoX11},
      {"Wayland with an empty DISPLAY", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ""}},
       TWindowSystemChoice::wsNoX11},
      {"the user chose Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", "wayland"}},
       TWindowSystemChoice::wsAsConfigured},
      {"the user chose a platform, no X server", {{"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "offscreen"}},
       TWindowSystemChoice::wsAsConfigured},
      {"an empty platform is no choice", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}, {"QT_QPA_PLATFORM", ""}},
       TWindowSystemChoice::wsX11},
      {"an empty WAYLAND_DISPLAY is no Wayland session", {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":0"}},
       TWindowSystemChoice::wsAsConfigured},
  };
  for (const TCase& c : cases) {
    // Answers as getenv would, nullptr for an unset name, so the process's own environment is
    // never read or changed. The returned pointer stays valid because the case outlives the call.
    auto variable = [&c](const char* name) -> const char* {
      auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(platform::ChooseWindowSystem(variable), c.expected) << c.what;
  }
}

}  // namespace
