// The off-screen bitmaps that window-less controls keep from one paint to the next (a drawing's
// upright and turned frames, a circle's three looks). Each bitmap is held to the limits of one
// picture; together, the kept bitmaps of the controls in one window are held to a budget, so
// that no sizing of its controls makes a window keep more than a few screens' worth of pixels.
#pragma once

#include <memory>

class TControl;

// 2^25 pixels (128 MB): room for the two frames of a drawing as large as a 3840 x 2160 screen
// (16.6 million pixels) and as much again for the window's other drawings.
inline constexpr long long kKeptPixelsPerWindow = 1LL << 25;

// What one control's kept bitmaps take, charged to the window it is in.
class TKeptPixels {
 public:
  TKeptPixels() = default;
  ~TKeptPixels();
  TKeptPixels(const TKeptPixels&) = delete;
  TKeptPixels& operator=(const TKeptPixels&) = delete;

  // Called before the control's kept bitmaps are sized to `pixels` in all: charges them to the
  // window the control is in now, in place of its earlier charge. Beyond the window's budget it
  // raises EOutOfResources, and the earlier charge stays. A control outside any window is not
  // charged.
  void Charge(const TControl& control, long long pixels);

 private:
  std::shared_ptr<long long> window_;  // the charged window's total; it outlives the window
  long long pixels_ = 0;
};
