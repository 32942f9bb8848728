/*
 * Decides the window system from three environment variables, read through a function the caller
 * supplies, and words the message shown before stopping when a Wayland session has no X server.
 */
#include "platform/system/WindowSystemChoice.h"

namespace platform {

TWindowSystemChoice ChooseWindowSystem(const std::function<const char*(const char*)>& variable) {
  auto set = [&variable](const char* name) {
    const char* value = variable(name);
    return value && *value;
  };
  // Example: with WAYLAND_DISPLAY set and QT_QPA_PLATFORM empty, DISPLAY decides; with
  // WAYLAND_DISPLAY unset or empty, Qt's own choice stands at once.
  if (!set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM")) return TWindowSystemChoice::wsAsConfigured;
  return set("DISPLAY") ? TWindowSystemChoice::wsX11 : TWindowSystemChoice::wsNoX11;
}

std::string NoX11Message(const std::string& waylandDisplay) {
  return "this is a Wayland session (WAYLAND_DISPLAY=" + waylandDisplay +
         ") without an X server (DISPLAY is not set). The program places its pop-up windows beside "
         "the card's photograph and follows the pointer over it, which Wayland does not allow, so "
         "it runs on X11 through XWayland. Turn XWayland on in the session, or set "
         "QT_QPA_PLATFORM to choose a platform yourself.";
}

}  // namespace platform
