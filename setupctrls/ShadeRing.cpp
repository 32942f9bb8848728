#include "setupctrls/ShadeRing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// base x m + ring x a, halves to even. The final sum is not rounded to single precision: in double
// both products are exact (an 8-bit channel times a 24-bit fraction) and the sum rounds to the
// same integer as the exact one; extended precision would give the same and cost ten times more.
std::uint8_t Blend(std::uint8_t base, std::uint8_t ring, float m, float a) {
  const double sum = static_cast<double>(base) * m + static_cast<double>(ring) * a;
  return static_cast<std::uint8_t>(std::clamp(std::nearbyint(sum), 0.0, 255.0));
}

}  // namespace

// This file is compiled without fused multiply-add, so each product is rounded on its own.
void ShadeRing(TBitmap& bitmap, int a, int b, TColor color, float strength, bool core) {
  if (a < 1 || b < 1) return;
  const int width = std::min(a + 1, bitmap.Width());
  const int height = std::min(b + 1, bitmap.Height());
  const TColor rgb = ColorToRGB(color);
  const std::uint8_t ring[3] = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};
  const float sx = 2.0f / static_cast<float>(a);
  const float sy = 2.0f / static_cast<float>(b);
  // Inside the ring every pixel has the same weight, so a channel's blend depends on its value
  // alone: each is worked out when first met (-1: not yet).
  const float innerWeight = 0.16f * strength;
  const float innerKeep = 1.0f - innerWeight;
  std::int16_t inner[3][256];
  std::fill(&inner[0][0], &inner[0][0] + 3 * 256, static_cast<std::int16_t>(-1));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* pixel = bitmap.ScanLine(y);
    const float v = static_cast<float>(y) * sy - 1.0f;
    const float vv = v * v;
    for (int x = 0; x < width; ++x, pixel += 4) {
      const float u = static_cast<float>(x) * sx - 1.0f;
      const float uu = u * u;
      const float d = uu + vv;
      if (d >= 1.0f) continue;
      if (d < 0.5929) {
        for (int c = 0; c < 3; ++c) {
          std::int16_t& blended = inner[c][pixel[c]];
          if (blended < 0) blended = Blend(pixel[c], ring[c], innerKeep, innerWeight);
          pixel[c] = static_cast<std::uint8_t>(blended);
        }
        continue;
      }
      std::uint8_t base[4] = {pixel[0], pixel[1], pixel[2], pixel[3]};
      const float off = std::sqrt(d) - 0.875f;
      const float scaled = std::fabs(off) * 8.0f;
      float h = 1.0f - scaled;
      if (core) {
        h = 2.0f * h;
        if (h > 1.0f) {
          base[0] = base[1] = base[2] = 255;
          base[3] = 0;
          h = 2.0f - h;
        }
      }
      const float weight = h * strength;
      const float keep = 1.0f - weight;
      for (int c = 0; c < 3; ++c) pixel[c] = Blend(base[c], ring[c], keep, weight);
      pixel[3] = base[3];
    }
  }
}
