/*
 * Sizes a window around its visible children and picks a scale for the help window from the screen
 * size.
 */
#include "setupctrls/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/controls/Controls.h"

void FitToControls(TWinControl& window) {
  // The box covers visible children only; a hidden child neither widens it nor counts toward any.
  bool any = false;
  TRect box;
  for (int i = 0; i < window.ControlCount(); ++i) {
    const TControl* c = window.Controls(i);
    if (!c->Visible()) continue;
    TRect r = c->BoundsRect();
    if (!any) {
      box = r;
      any = true;
      continue;
    }
    box = Rect(std::min(box.Left, r.Left), std::min(box.Top, r.Top), std::max(box.Right, r.Right),
               std::max(box.Bottom, r.Bottom));
  }
  // With no visible child, the window is left as it is.
  if (!any) return;
  if (box.Left != 0 || box.Top != 0) {
    std::vector<TControl*> children;
    // Every child, hidden ones too, is moved so that the box's corner lands at (0, 0). A box
    // starting at (8, 8) moves each child 8 pixels up and left.
    for (int i = 0; i < window.ControlCount(); ++i) children.push_back(window.Controls(i));
    for (TControl* c : children) c->SetBounds(c->Left() - box.Left, c->Top() - box.Top, c->Width(), c->Height());
  }
  window.SetClientWidth(box.Width());
  window.SetClientHeight(box.Height());
}

double HelpWindowScale(int screenWidth, int screenHeight) {
  // Takes the smaller of the ratios to 800 x 450 and never goes below 1. A 1920 x 1080 screen
  // gives 2.4; a 1024 x 768 screen gives min(1.71, 1.28) = 1.28.
  double f = std::min(screenHeight / 450.0, screenWidth / 800.0);
  return f < 1.0 ? 1.0 : f;
}
