#include "setupctrls/TurnedDrawing.h"

#include <cmath>
#include <cstdint>
#include <cstring>

int RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  double result = rest < 0.5 ? down : rest > 0.5 ? down + 1 : (std::fmod(down, 2.0) == 0 ? down : down + 1);
  return static_cast<int>(result);
}

bool TTurnedDrawing::SetOrientation(TOrientationType value) {
  if (value == orientation_) return false;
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
  const int w = sideways ? control.Height() : control.Width();
  const int h = sideways ? control.Width() : control.Height();
  kept_.Charge(control, 2LL * w * h);
  draw_bitmap_.SetSize(w, h);

  TCanvas& canvas = draw_bitmap_.Canvas();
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

  const TRect area = Rect(0, 0, control.Width(), control.Height());
  control.Canvas().CopyRect(area, rotated_bitmap_.Canvas(), area);
  has_painted_ = true;
}

void TTurnedDrawing::Turn() {
  const int w = draw_bitmap_.Width(), h = draw_bitmap_.Height();
  if (!IsSideways(orientation_)) rotated_bitmap_.SetSize(w, h);
  else rotated_bitmap_.SetSize(h, w);
  if (w == 0 || h == 0) return;

  if (orientation_ == TOrientationType::otUp) {
    const TRect all = Rect(0, 0, w, h);
    rotated_bitmap_.Canvas().CopyRect(all, draw_bitmap_.Canvas(), all);
    return;
  }
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* source = draw_bitmap_.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const TPoint to = TurnedPoint(orientation_, x, y, w, h);
      std::memcpy(rotated_bitmap_.ScanLine(to.Y) + 4 * static_cast<std::size_t>(to.X), source + 4 * static_cast<std::size_t>(x), 4);
    }
  }
}
