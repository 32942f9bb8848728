#include "platform/graphics/CanvasSurface.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/TextLayer.h"

namespace surface {

Box Shifted(const TRect& r, TPoint by) {
  return {static_cast<long long>(r.Left) + by.X, static_cast<long long>(r.Top) + by.Y,
          static_cast<long long>(r.Right) + by.X, static_cast<long long>(r.Bottom) + by.Y};
}

Box Intersection(const Box& a, const Box& b) {
  Box r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  if (r.IsEmpty()) return {};
  return r;
}

Box WritableArea(const TCanvas& canvas) {
  const TBitmap* bitmap = canvas.Target();
  if (bitmap == nullptr) return {};
  // ClipRect is already cut to the bitmap, in canvas coordinates.
  return Intersection(Shifted(canvas.ClipRect(), canvas.Origin()), Box{0, 0, bitmap->Width(), bitmap->Height()});
}

SURFACE_PIXEL_LOOP void FillRow(TBitmap& bitmap, long long y, long long left, long long right, TColor color) {
  if (right <= left) return;
  const TColor rgb = ColorToRGB(color);
  const std::uint8_t pixel[4] = {GetBValue(rgb), GetGValue(rgb), GetRValue(rgb), 0};
  // One pixel, then the filled part copied onto the rest, doubling: a wide row takes a few
  // block copies instead of a step per pixel.
  std::uint8_t* p = bitmap.ScanLine(static_cast<int>(y)) + 4 * left;
  const std::size_t bytes = static_cast<std::size_t>(right - left) * 4;
  std::memcpy(p, pixel, 4);
  for (std::size_t done = 4; done < bytes; done *= 2) std::memcpy(p + done, p, std::min(done, bytes - done));
  NoteWritten(bitmap, Box{left, y, right, y + 1});
}

void FillBox(TBitmap& bitmap, const Box& area, TColor color) {
  for (long long y = area.Top; y < area.Bottom; ++y) FillRow(bitmap, y, area.Left, area.Right, color);
}

void StretchCopy(TBitmap& dest, const Box& destBox, const Box& clip, const TBitmap& source, const Box& sourceBox) {
  if (destBox.IsEmpty() || sourceBox.IsEmpty()) return;
  const Box area = Intersection(Intersection(destBox, clip), Box{0, 0, dest.Width(), dest.Height()});
  if (area.IsEmpty()) return;
  NoteWritten(dest, area);

  const std::size_t sourceStride = static_cast<std::size_t>(source.Width()) * 4;
  const std::uint8_t* sourcePixels = source.Bits();
  std::vector<std::uint8_t> snapshot;
  if (&source == &dest) {  // read the pixels as they were before this copy
    snapshot.assign(source.Bits(), source.Bits() + sourceStride * static_cast<std::size_t>(source.Height()));
    sourcePixels = snapshot.data();
  }

  if (destBox.Width() == sourceBox.Width() && destBox.Height() == sourceBox.Height()) {
    // Unscaled: one run of bytes per row, cut to the source bitmap.
    const long long shiftX = sourceBox.Left - destBox.Left, shiftY = sourceBox.Top - destBox.Top;
    const long long left = std::max(area.Left, -shiftX), right = std::min(area.Right, source.Width() - shiftX);
    if (right <= left) return;
    for (long long y = area.Top; y < area.Bottom; ++y) {
      const long long sy = y + shiftY;
      if (sy < 0 || sy >= source.Height()) continue;
      std::memmove(dest.ScanLine(static_cast<int>(y)) + 4 * left,
                   sourcePixels + sourceStride * static_cast<std::size_t>(sy) + 4 * (left + shiftX),
                   static_cast<std::size_t>(right - left) * 4);
    }
    return;
  }

  // Offsets and sizes can reach 2^33 (int coordinates moved by an int origin): widen the product.
  __extension__ typedef unsigned __int128 Wide;
  const auto scale = [](long long offset, long long from, long long to) {
    return static_cast<long long>(static_cast<Wide>(offset) * static_cast<Wide>(to) / static_cast<Wide>(from));
  };
  // The source column of each destination column is the same on every row: work it out once, as
  // runs of columns whose source columns follow one another, each row's part copied in one go
  // (columns outside the source bitmap are left as they are). A slight stretch is a few runs.
  struct Run {
    long long Dest, Source, Length;
  };
  std::vector<Run> runs;
  for (long long x = area.Left; x < area.Right; ++x) {
    const long long sx = sourceBox.Left + scale(x - destBox.Left, destBox.Width(), sourceBox.Width());
    if (sx < 0 || sx >= source.Width()) continue;
    Run* last = runs.empty() ? nullptr : &runs.back();
    if (last && last->Dest + last->Length == x && last->Source + last->Length == sx) {
      ++last->Length;
    } else {
      runs.push_back(Run{x, sx, 1});
    }
  }
  for (long long y = area.Top; y < area.Bottom; ++y) {
    const long long sy = sourceBox.Top + scale(y - destBox.Top, destBox.Height(), sourceBox.Height());
    if (sy < 0 || sy >= source.Height()) continue;
    const std::uint8_t* sourceRow = sourcePixels + sourceStride * static_cast<std::size_t>(sy);
    std::uint8_t* row = dest.ScanLine(static_cast<int>(y));
    for (const Run& run : runs)
      std::memcpy(row + 4 * run.Dest, sourceRow + 4 * run.Source, static_cast<std::size_t>(run.Length) * 4);
  }
}

}  // namespace surface
