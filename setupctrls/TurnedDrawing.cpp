/*
 * Implements the off-screen composing and turning behind the jumper pictures, plus the
 * half-to-even rounding their arithmetic uses. Paint sizes the upright bitmap, lets the caller
 * draw into it, has Turn fill the second bitmap in the control's orientation, and copies that to
 * the control. SetOrientation only records a change, leaving any size swap to the next Paint.
 */
#include "setupctrls/TurnedDrawing.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/graphics/CanvasSurface.h"

// Negative halves follow the same rule: -2.5 floors to -3 with rest 0.5, and since -3 is odd the
// result is -2.
int RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  double result = rest < 0.5 ? down : rest > 0.5 ? down + 1 : (std::fmod(down, 2.0) == 0 ? down : down + 1);
  return static_cast<int>(result);
}

bool TTurnedDrawing::SetOrientation(TOrientationType value) {
  if (value == orientation_) return false;
  // Only a change between upright-or-down and left-or-right exchanges width and height; a half
  // turn keeps the size.
  if (IsSideways(value) != IsSideways(orientation_)) size_swap_pending_ = true;
  orientation_ = value;
  return true;
}

TPoint TTurnedDrawing::TurnedPoint(TOrientationType orientation, int x, int y, int w, int h) {
  switch (orientation) {
    case TOrientationType::otUp: return {x, y};
    case TOrientationType::otDown: return {w - 1 - x, h - 1 - y};
    case TOrientationType::otLeft: return {y, w - 1 - x};
    case TOrientationType::otRight: return {h - 1 - y, x};
  }
  return {x, y};
}

void TTurnedDrawing::Paint(TGraphicControl& control, const TPictureDrawer& drawUpright) {
  const bool sideways = IsSideways(orientation_);
  // When sideways, the upright frame takes the control's size with width and height exchanged, so
  // an 18 x 43 control turned left draws a 43 x 18 picture.
  const int w = sideways ? control.Height() : control.Width();
  const int h = sideways ? control.Width() : control.Height();
  // Both bitmaps hold w x h pixels, hence twice the area, charged before either one is resized.
  kept_.Charge(control, 2LL * w * h);
  draw_bitmap_.SetSize(w, h);

  TCanvas& canvas = draw_bitmap_.Canvas();
  // Whatever pen and brush the drawer leaves behind are put back, so each paint starts from the
  // same canvas state.
  const TPen pen = canvas.Pen();
  const TBrush brush = canvas.Brush();
  drawUpright(canvas, w, h);
  canvas.Pen() = pen;
  canvas.Brush() = brush;

  Turn();

  if (size_swap_pending_) {
    size_swap_pending_ = false;
    // Repaints the control in its new shape.
    if (has_painted_) control.SetBounds(control.Left(), control.Top(), control.Height(), control.Width());
  }

  // Read after any swap, so the area matches the turned bitmap's shape.
  const TRect area = Rect(0, 0, control.Width(), control.Height());
  control.Canvas().CopyRect(area, rotated_bitmap_.Canvas(), area);
  has_painted_ = true;
}

SURFACE_PIXEL_LOOP void TTurnedDrawing::Turn() {
  const int w = draw_bitmap_.Width(), h = draw_bitmap_.Height();
  if (!IsSideways(orientation_)) rotated_bitmap_.SetSize(w, h);
  else rotated_bitmap_.SetSize(h, w);
  // An empty frame still resizes the turned bitmap, then stops before any scan line is read.
  if (w == 0 || h == 0) return;

  // Upright needs no turning, so a single block copy does the job.
  if (orientation_ == TOrientationType::otUp) {
    const TRect all = Rect(0, 0, w, h);
    rotated_bitmap_.Canvas().CopyRect(all, draw_bitmap_.Canvas(), all);
    return;
  }
  // Where pixel (x, y) of the upright drawing goes: its first pixel's place, then a fixed step
  // for each step along the row and for each row (bytes, in the turned bitmap).
  const std::ptrdiff_t stride = 4 * static_cast<std::ptrdiff_t>(rotated_bitmap_.Width());
  const TPoint origin = TurnedPoint(orientation_, 0, 0, w, h);
  const TPoint right = TurnedPoint(orientation_, 1, 0, w, h);
  const TPoint down = TurnedPoint(orientation_, 0, 1, w, h);
  // For otRight with an upright 43 x 18 picture, the turned bitmap is 18 x 43 and stride is 72.
  // Origin (17, 0) gives alongRow 72 and nextRow -4, so pixel (x, y) lands at byte 68 + 72x - 4y.
  const std::ptrdiff_t alongRow = 4 * static_cast<std::ptrdiff_t>(right.X - origin.X) + stride * (right.Y - origin.Y);
  const std::ptrdiff_t nextRow = 4 * static_cast<std::ptrdiff_t>(down.X - origin.X) + stride * (down.Y - origin.Y);
  std::uint8_t* const turned = rotated_bitmap_.ScanLine(0) + 4 * static_cast<std::ptrdiff_t>(origin.X) + stride * origin.Y;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* source = draw_bitmap_.ScanLine(y);
    std::uint8_t* const row = turned + nextRow * y;
    // Each pixel is copied as all four of its bytes, the fourth included.
    for (int x = 0; x < w; ++x) std::memcpy(row + alongRow * x, source + 4 * static_cast<std::size_t>(x), 4);
  }
}
