// Pictures of controls as they appear on screen, for tools and tests.
#pragma once

#include <string>

class TControl;

namespace platform {

// Writes what `control` shows, 1:1, to a PNG file: a windowed control as its widget renders
// itself with its native children, a window-less one cut from its parent's painted pixels.
// Returns false with a message in `error` (when given) if the control has nothing to show or
// the file cannot be written.
bool SaveControlImage(TControl* control, const std::string& pngPath, std::string* error);

}  // namespace platform
