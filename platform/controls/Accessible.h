// How a control describes itself to assistive technology (a screen reader): its role, name,
// value, description, states and the one action a user can take on it. Windowed controls backed
// by a standard widget are described by the window system; a window-less control, and a windowed
// one that paints itself, describes itself here, and the platform (platform/qt/Accessibility.cpp)
// hands the description on as an accessible object in its window's tree.
#pragma once

#include <string>

class TControl;

enum class TAccessibleRole {
  arNone,        // not shown to assistive technology (the window system's own default for a widget)
  arImage,       // a picture
  arButton,      // a push button
  arCheckBox,    // a box that is checked or not
  arSpinButton,  // a control that steps through a fixed set of values
  arStaticText,  // text that only informs
  arStatusBar,   // a window's status line
  arGroup,       // a group of controls that belong together
};

// The one action a user can take on a control, which does what a click does: press (a button)
// or toggle (a check box).
enum class TAccessibleAction { aaNone, aaPress, aaToggle };

struct TAccessibleStates {
  bool Checkable = false;
  bool Checked = false;
  bool Pressed = false;
  // Expandable: the control opens a window of its own; Expanded: that window is open.
  bool Expandable = false;
  bool Expanded = false;
  bool Disabled = false;
  bool Invisible = false;
  friend bool operator==(const TAccessibleStates&, const TAccessibleStates&) = default;
};

// What a listener is told of a control at one moment; compared to tell what changed.
struct TAccessibleDescription {
  TAccessibleRole Role = TAccessibleRole::arNone;
  std::string Name;
  std::string Value;
  std::string Description;
  TAccessibleStates States;
  TAccessibleAction Action = TAccessibleAction::aaNone;
  friend bool operator==(const TAccessibleDescription&, const TAccessibleDescription&) = default;
};


namespace platform {
// What the window system's accessibility needs to hear of a control's life: its description may
// have changed, it moved to another parent, it is going away. Each does nothing for a control
// that no listener has asked about.
void AccessibleChanged(const TControl& control);
void AccessibleParentChanged(const TControl& control);
void AccessibleControlGone(const TControl& control);
}  // namespace platform
