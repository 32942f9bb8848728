// What the supporter's windows share: their bold fonts, a read-only text box and a Close button.
#pragma once

#include "platform/core/Events.h"
#include "platform/graphics/Graphics.h"

class TButton;
class TForm;
class TMemo;

// `font` with the face `name`, `points` points and bold.
TFont BoldFont(TFont font, const char* name, int points);

// A read-only text box with a vertical scroll bar at the windows' designed place (8, 8, 305 × 89).
TMemo* AddTextBox(TForm& form, const char* name);

// The window's Close button at (`left`, 105), 73 × 25: its cancel button, first in tab order and
// focused when the window is.
TButton* AddCloseButton(TForm& form, int left, const TNotifyEvent& onClick);
