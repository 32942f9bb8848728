#include "platform/qt/ScaledSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/qt/CanvasText.h"

int WholeScale(double ratio) {
  const double whole = std::round(ratio);
  return whole >= 1.0 && whole <= 64.0 && std::abs(ratio - whole) < 1e-9 ? static_cast<int>(whole) : 0;
}

QRect DeviceRect(const QRect& rect, double ratio) {
  const auto from = [ratio](int v) { return static_cast<int>(std::floor(v * ratio + 1e-9)); };
  const auto to = [ratio](int v) { return static_cast<int>(std::ceil(v * ratio - 1e-9)); };
  return QRect(QPoint(from(rect.left()), from(rect.top())),
               QPoint(to(rect.right() + 1) - 1, to(rect.bottom() + 1) - 1));
}

namespace {

// The surface pixel that device pixel `c` shows, kept inside the surface's `size` pixels.
std::vector<int> SourceIndex(int first, int count, double ratio, int size) {
  std::vector<int> index(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const int v = static_cast<int>(std::floor((first + i + 0.5) / ratio));
    index[static_cast<std::size_t>(i)] = std::clamp(v, 0, size - 1);
  }
  return index;
}

}  // namespace

QImage ScaledSurface(const TBitmap& surface, const QRect& device, double ratio) {
  QImage image(device.size(), QImage::Format_RGB32);
  if (image.isNull() || surface.Width() <= 0 || surface.Height() <= 0) return image;
  const std::vector<int> columns = SourceIndex(device.left(), device.width(), ratio, surface.Width());
  const std::vector<int> rows = SourceIndex(device.top(), device.height(), ratio, surface.Height());
  for (int y = 0; y < device.height(); ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    if (y > 0 && rows[y] == rows[y - 1]) {  // the same surface row: copy the device row above
      std::copy_n(reinterpret_cast<const std::uint32_t*>(image.constScanLine(y - 1)), device.width(), out);
      continue;
    }
    const auto* source = reinterpret_cast<const std::uint32_t*>(surface.ScanLine(rows[y]));
    for (int x = 0; x < device.width(); ++x) out[x] = source[columns[x]] | 0xFF000000u;
  }
  return image;
}

void DrawSharpText(QImage& image, const QRect& device, int scale, const surface::TextLayer& layer) {
  for (const surface::TextMark& mark : layer.Marks()) {
    const QRect area(static_cast<int>(mark.Area.Left), static_cast<int>(mark.Area.Top),
                     static_cast<int>(mark.Area.Width()), static_cast<int>(mark.Area.Height()));
    const QRect part = QRect(area.topLeft() * scale, area.size() * scale).intersected(device);
    if (part.isEmpty()) continue;
    const QImage sharp = SharpTextImage(mark, scale);
    for (int y = part.top(); y <= part.bottom(); ++y) {
      const int my = y / scale - area.top();
      const auto* drawn = reinterpret_cast<const std::uint32_t*>(sharp.constScanLine(y - area.top() * scale));
      auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y - device.top()));
      for (int x = part.left(); x <= part.right(); ++x) {
        const std::size_t i = static_cast<std::size_t>(my) * area.width() + (x / scale - area.left());
        if (mark.Covered[i]) continue;
        const std::uint32_t pixel = drawn[x - area.left() * scale];
        const bool changed = mark.Before[i] != mark.After[i];
        if (changed || (pixel & 0xFFFFFFu) != mark.Before[i]) out[x - device.left()] = pixel | 0xFF000000u;
      }
    }
  }
}
