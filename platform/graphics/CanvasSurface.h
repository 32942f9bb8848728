// Pixel plumbing shared by the canvas, the bitmap's stretch draw and the text backend.
#pragma once

#include <cstdint>

#include "platform/graphics/Graphics.h"

// Marks a function whose loops step over pixels. Traced compare by compare, such loops cost a
// coverage-guided fuzzer many times their work and teach it nothing, so they are left out of
// its coverage; the sanitizers still check every access.
#if defined(__clang__)
#define SURFACE_PIXEL_LOOP __attribute__((no_sanitize("coverage")))
#else
#define SURFACE_PIXEL_LOOP
#endif

namespace surface {

// Largest character height, in pixels, that text is drawn with.
inline constexpr int kMaxFontPixels = 2048;

// A rectangle in 64-bit coordinates: canvas coordinates moved by an origin may leave int range.
struct Box {
  long long Left = 0;
  long long Top = 0;
  long long Right = 0;
  long long Bottom = 0;
  long long Width() const { return Right - Left; }
  long long Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
};

Box Shifted(const TRect& r, TPoint by);
Box Intersection(const Box& a, const Box& b);

// The pixels of its bitmap that a canvas may write, in bitmap coordinates: its clip (or all of
// it) moved by its origin, cut to the bitmap. Empty without a bitmap.
Box WritableArea(const TCanvas& canvas);

// Writes `color` (system colours resolved) as blue, green, red and a fourth byte of 0 over
// columns [left, right) of row y; the caller has clipped them to the bitmap.
void FillRow(TBitmap& bitmap, long long y, long long left, long long right, TColor color);
void FillBox(TBitmap& bitmap, const Box& area, TColor color);

// Nearest-pixel copy of all four bytes: dest pixel (x, y) of destBox takes source pixel
// (sourceBox.Left + (x - destBox.Left) * sourceBox.Width() / destBox.Width(), likewise for y).
// Only pixels inside `clip` are written and only from pixels inside the source bitmap; source
// and dest may be the same bitmap.
void StretchCopy(TBitmap& dest, const Box& destBox, const Box& clip, const TBitmap& source, const Box& sourceBox);

}  // namespace surface
