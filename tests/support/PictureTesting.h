// Helpers for tests of picture controls: paint a window-less control through a parent, build the
// expected picture with the canvas's own primitives, turn an upright picture by the orientation
// table, compare pictures pixel by pixel, and count a control's invalidations.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/controls/Controls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/Graphics.h"
#include "setupctrls/Orientation.h"

namespace picture_testing {

inline TColor PixelAt(const TBitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.ScanLine(y) + 4 * x;
  return RGB(p[2], p[1], p[0]);
}

inline std::string ColorName(TColor c) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(ColorToRGB(c)));
  return text;
}

// The pixels of `control` as its parent paints them (the control's rectangle of the parent).
inline std::unique_ptr<TBitmap> PaintedPixels(TControl& control) {
  TBitmap surface;
  control.Parent()->PaintTo(surface);
  const TRect r = control.BoundsRect();
  auto pixels = std::make_unique<TBitmap>(r.Width(), r.Height());
  pixels->Canvas().CopyRect(Rect(0, 0, r.Width(), r.Height()), surface.Canvas(), r);
  return pixels;
}

// A blank picture, to draw the expected one into.
inline std::unique_ptr<TBitmap> Blank(int width, int height, TColor color) {
  auto bitmap = std::make_unique<TBitmap>(width, height);
  bitmap->Canvas().Brush().Color = color;
  bitmap->Canvas().FillRect(Rect(0, 0, width, height));
  return bitmap;
}

// The upright picture turned as the orientation table says: the pixel (x, y) of a W x H picture
// goes to (W-1-x, H-1-y) for otDown, (y, W-1-x) for otLeft, (H-1-y, x) for otRight.
inline std::unique_ptr<TBitmap> Turned(const TBitmap& upright, TOrientationType o) {
  const int w = upright.Width(), h = upright.Height();
  const bool sideways = o == TOrientationType::otLeft || o == TOrientationType::otRight;
  auto out = std::make_unique<TBitmap>(sideways ? h : w, sideways ? w : h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int tx = x, ty = y;
      if (o == TOrientationType::otDown) tx = w - 1 - x, ty = h - 1 - y;
      if (o == TOrientationType::otLeft) tx = y, ty = w - 1 - x;
      if (o == TOrientationType::otRight) tx = h - 1 - y, ty = x;
      out->Canvas().SetPixel(tx, ty, PixelAt(upright, x, y));
    }
  }
  return out;
}

// Empty when both pictures have the same size and colours; otherwise where they first differ.
inline std::string FirstDifference(const TBitmap& actual, const TBitmap& expected) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    return "size " + std::to_string(actual.Width()) + " x " + std::to_string(actual.Height()) + ", expected " +
           std::to_string(expected.Width()) + " x " + std::to_string(expected.Height());
  }
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x)
      if (PixelAt(actual, x, y) != PixelAt(expected, x, y))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + ColorName(PixelAt(actual, x, y)) +
               ", expected " + ColorName(PixelAt(expected, x, y));
  return "";
}

// A parentless panel to hold the control under test, in a colour of its own.
class THost : public TPanel {
 public:
  THost() : TPanel(nullptr) {
    SetBevelOuter(TBevelCut::bvNone);
    SetBounds(0, 0, 200, 200);
    SetColor(RGB(1, 2, 3));
  }
};

// A control that counts its invalidations: its repaints.
template <class C>
class TCounting : public C {
 public:
  using C::C;
  void Invalidate() override {
    ++invalidations;
    C::Invalidate();
  }
  int invalidations = 0;
};

}  // namespace picture_testing
