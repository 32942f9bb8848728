// The turned drawing shared by the jumper and switch-block pictures: each paint composes the
// picture upright in an off-screen bitmap, turns it to the control's orientation in a second
// bitmap and copies that to the screen in one block, so the control never shows half drawn.
#pragma once

#include <functional>

#include "platform/controls/Controls.h"
#include "platform/controls/KeptBitmaps.h"
#include "platform/graphics/Graphics.h"
#include "setupctrls/Orientation.h"

// Rounds to the nearest integer, an exact half to the even one (4.5 gives 4, 3.5 gives 4).
int RoundHalfEven(double value);

class TTurnedDrawing {
 public:
  // Draws the upright picture on `canvas`, `width` x `height` pixels.
  using TPictureDrawer = std::function<void(TCanvas& canvas, int width, int height)>;

  TTurnedDrawing() = default;
  TTurnedDrawing(const TTurnedDrawing&) = delete;
  TTurnedDrawing& operator=(const TTurnedDrawing&) = delete;

  TOrientationType Orientation() const { return orientation_; }
  // Stores a different orientation and returns true (the caller invalidates); a quarter turn
  // also marks the size swap for the next paint. Nothing happens for the current value.
  bool SetOrientation(TOrientationType value);

  // Where pixel (x, y) of a w x h upright picture lands in the turned one.
  static TPoint TurnedPoint(TOrientationType orientation, int x, int y, int w, int h);

  // One paint of `control` through its canvas: size the upright frame, draw into it, restore
  // its pen and brush, turn it, do a pending size swap (never on the first paint, so a size and
  // an orientation restored together stay as stored) and copy the result at (0, 0). Frames
  // beyond the budget of the control's window (KeptBitmaps.h) raise EOutOfResources first.
  void Paint(TGraphicControl& control, const TPictureDrawer& drawUpright);

  TBitmap& DrawBitmap() { return draw_bitmap_; }
  TBitmap& RotatedBitmap() { return rotated_bitmap_; }
  bool SizeSwapPending() const { return size_swap_pending_; }
  bool HasPainted() const { return has_painted_; }

 private:
  void Turn();

  TOrientationType orientation_ = TOrientationType::otUp;
  TBitmap draw_bitmap_;
  TBitmap rotated_bitmap_;
  TKeptPixels kept_;  // both bitmaps, against their window's budget
  bool size_swap_pending_ = false;
  bool has_painted_ = false;
};
