// Sizing the supporter's windows: fitting a window to its controls and the help window's growth
// on large screens.
#pragma once

class TWinControl;

// Moves every child by the same amount so that the bounding rectangle of the visible ones starts
// at the client area's top-left corner, and makes the client area exactly that rectangle. A window
// without visible children keeps its size.
void FitToControls(TWinControl& window);

// The help window's scale for a screen: the smaller of height / 450 and width / 800, never below 1.
double HelpWindowScale(int screenWidth, int screenHeight);
