// The shaded ring of a highlight circle, drawn over a copy of what lies beneath the circle.
#pragma once

#include "platform/graphics/Graphics.h"

// Shades an ellipse inscribed in the (a + 1) x (b + 1) pixels of `bitmap` toward `color`: a faint
// tint inside radius 0.77, a ring peaking at radius 0.875 and fading out at radius 1; with `core`
// the inner half of the ring blends toward white. Arithmetic in single precision, every
// intermediate rounded to it, as the looks were designed with; the channel values are rounded
// halves to even. The corners outside the ellipse are untouched and every pixel keeps its fourth
// byte (the white core has its own, 0). A bitmap narrower or lower than 2 pixels (a or b below 1)
// gets no ring, and nothing outside the bitmap is touched.
void ShadeRing(TBitmap& bitmap, int a, int b, TColor color, float strength, bool core);
