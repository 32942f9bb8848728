/*
 * Resolves system colours to fixed RGB values and computes rectangle intersection and union,
 * returning the all-zero rectangle for an empty result.
 */
#include "platform/core/Types.h"

#include <algorithm>

TColor ColorToRGB(TColor color) {
  if ((color & clSystemColor) == 0) return color;
  // The low byte picks the system colour; any unknown one falls back to button-face grey.
  switch (color & 0xFF) {
    case 5: return clWhite;                // window background
    case 8: return clBlack;                // window text
    case 15: return RGB(240, 240, 240);    // button face
    case 18: return clBlack;               // button text
    default: return RGB(240, 240, 240);
  }
}

TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  // Disjoint (0,0,10,10) and (20,0,30,10) give (20,0,10,10), which is empty and becomes all zeros.
  if (r.IsEmpty()) return {};
  return r;
}

TRect Union(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b.IsEmpty() ? TRect{} : b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}
