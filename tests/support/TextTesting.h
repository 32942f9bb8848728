// Checks for text drawn with smoothed edges: every pixel it touches is a blend of what lay
// beneath and the text's colour, so a test tells ink, background and the shades between apart
// (and a colour of neither) without pinning the glyphs' pixels.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "platform/core/Types.h"

namespace text_testing {

struct Rgb {
  int r, g, b;
};

inline Rgb FromColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
}

// How much of `ink` is in `pixel`, from 0 (the background) to 255 (the ink), read on the
// channel that differs most between the two; -1 when a channel lies outside them.
inline int InkShare(Rgb pixel, Rgb background, Rgb ink) {
  const int p[] = {pixel.r, pixel.g, pixel.b}, from[] = {background.r, background.g, background.b},
            to[] = {ink.r, ink.g, ink.b};
  int widest = 0;
  for (int k = 0; k < 3; ++k) {
    if (p[k] < std::min(from[k], to[k]) || p[k] > std::max(from[k], to[k])) return -1;
    if (std::abs(to[k] - from[k]) > std::abs(to[widest] - from[widest])) widest = k;
  }
  const int span = to[widest] - from[widest];
  return span == 0 ? 0 : (p[widest] - from[widest]) * 255 / span;
}

// Pixels counted by their share of ink.
struct InkTally {
  int background = 0, shades = 0, ink = 0, foreign = 0;
  void Add(int share) {
    if (share < 0) ++foreign;
    else if (share == 0) ++background;
    else if (share == 255) ++ink;
    else ++shades;
  }
};

}  // namespace text_testing
