// Which window system the program runs on, decided from the session's environment before the
// run-time starts.
//
// The program places its pop-up windows at screen positions beside the photograph and follows
// the pointer over it at idle moments: a Wayland session lets a program do neither. In a Wayland
// session it therefore runs on the session's X server (XWayland), unless the user has named a
// platform for Qt.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class TWindowSystemChoice {
  wsAsConfigured,  // leave the choice to Qt: no Wayland session, or the user chose a platform
  wsX11,           // a Wayland session with an X server: run on X11
  wsNoX11,         // a Wayland session without an X server: stop, saying why
};

// The decision from WAYLAND_DISPLAY, QT_QPA_PLATFORM and DISPLAY as `variable` reads them (null
// for a variable that is not set). An empty value counts as not set, as it does for Qt.
TWindowSystemChoice ChooseWindowSystem(const std::function<const char*(const char*)>& variable);

// What the program says before it stops for wsNoX11.
std::string NoX11Message(const std::string& waylandDisplay);

}  // namespace platform
