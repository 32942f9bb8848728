/*
 * Charges the pixels of a control's kept bitmaps to the running total of its topmost window, swaps
 * out the earlier charge only after the new one fits, and gives the charge back when destroyed.
 */
#include "platform/controls/KeptBitmaps.h"

#include <string>

#include "platform/controls/Controls.h"
#include "platform/core/Errors.h"

TKeptPixels::~TKeptPixels() {
  if (window_) *window_ -= pixels_;
}

void TKeptPixels::Charge(const TControl& control, long long pixels) {
  const TWinControl* root = control.Parent();
  if (!root) return;
  while (root->Parent()) root = root->Parent();
  std::shared_ptr<long long> window = root->KeptPixels();
  // The control's own earlier charge is left out when it is to this same window: with a total of
  // 5000 and 1000 of it from this control, others is 4000.
  const long long others = *window - (window == window_ ? pixels_ : 0);
  if (others + pixels > kKeptPixelsPerWindow) {
    throw EOutOfResources("'" + control.Name() + "' would keep " + std::to_string(pixels) +
                          " pixels of off-screen bitmaps, and its window's controls may keep " +
                          std::to_string(kKeptPixelsPerWindow) + " in all (" + std::to_string(others) +
                          " kept by the others)");
  }
  // Releasing the old charge only after the budget check leaves it in place when the exception is
  // thrown.
  if (window_) *window_ -= pixels_;
  window_ = std::move(window);
  pixels_ = pixels;
  *window_ += pixels_;
}
