/*
 * Converts between a widget's surface pixels and the device pixels of a scaled screen. ShownBy,
 * Showing and ScaledSurface all apply Shown: the first two turn a dirty rectangle one way or the
 * other, and ScaledSurface samples a bitmap into a device image. DrawSharpText then overwrites the
 * text in that image with glyphs drawn at a whole scale. It only replaces pixels, so it needs an
 * image that ScaledSurface has already filled.
 */
#include "platform/qt/ScaledSurface.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/qt/CanvasText.h"

int WholeScale(double ratio) {
  const double whole = std::round(ratio);
  return whole >= 1.0 && whole <= 64.0 && std::abs(ratio - whole) < 1e-9 ? static_cast<int>(whole) : 0;
}

QRect DeviceRect(const QRect& rect, double ratio) {
  // Left and top edges round down, and the edge past right and bottom rounds up, so every device
  // pixel touched is covered; the 1e-9 keeps an exact product from tipping over. With ratio 1.5,
  // surface columns 3..5 give device columns floor(4.5)=4 through ceil(9)-1=8.
  const auto from = [ratio](int v) { return static_cast<int>(std::floor(v * ratio + 1e-9)); };
  const auto to = [ratio](int v) { return static_cast<int>(std::ceil(v * ratio - 1e-9)); };
  return QRect(QPoint(from(rect.left()), from(rect.top())),
               QPoint(to(rect.right() + 1) - 1, to(rect.bottom() + 1) - 1));
}

namespace {

// The surface pixel that device pixel `c` shows.
int Shown(long long c, double ratio) { return static_cast<int>(std::floor((static_cast<double>(c) + 0.5) / ratio)); }

// The first device pixel that shows surface pixel `v` or one after it.
long long FirstShowing(int v, double ratio) {
  // For v=3 at 1.5 the estimate is ceil(4)=4. Shown(3)=2 stops the first loop at once, and
  // Shown(4)=3 ends the second, so the result is 4.
  auto c = static_cast<long long>(std::ceil(v * ratio - 0.5));
  while (c > 0 && Shown(c - 1, ratio) >= v) --c;  // the floating-point estimate, made exact
  while (Shown(c, ratio) < v) ++c;
  return c;
}

// The device pixels [first, last] along one axis showing surface pixels [from, to] of `size`.
std::pair<long long, long long> ShowingSpan(int from, int to, double ratio, int size) {
  // A span touching the first or last surface pixel reaches to the int limits, because device
  // pixels beyond the widget's edges show that edge pixel.
  const long long first = from <= 0 ? INT_MIN : FirstShowing(from, ratio);
  const long long last = to >= size - 1 ? INT_MAX : FirstShowing(to + 1, ratio) - 1;
  return {first, last};
}

// The surface pixel that device pixel `c` shows, kept inside [low, high].
std::vector<int> SourceIndex(int first, int count, double ratio, int low, int high) {
  std::vector<int> index(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) index[static_cast<std::size_t>(i)] = std::clamp(Shown(first + i, ratio), low, high);
  return index;
}

}  // namespace

QRect ShownBy(const QRect& device, double ratio, const QSize& size) {
  if (device.isEmpty() || size.isEmpty()) return {};
  // Clamping maps device pixels beyond the widget onto its edge pixels, so the result always lies
  // inside size.
  const int left = std::clamp(Shown(device.left(), ratio), 0, size.width() - 1);
  const int top = std::clamp(Shown(device.top(), ratio), 0, size.height() - 1);
  const int right = std::clamp(Shown(device.right(), ratio), 0, size.width() - 1);
  const int bottom = std::clamp(Shown(device.bottom(), ratio), 0, size.height() - 1);
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect Showing(const QRect& rect, double ratio, const QSize& size) {
  const QRect inside = rect.intersected(QRect(QPoint(0, 0), size));
  if (inside.isEmpty()) return {};
  const auto [left, right] = ShowingSpan(inside.left(), inside.right(), ratio, size.width());
  const auto [top, bottom] = ShowingSpan(inside.top(), inside.bottom(), ratio, size.height());
  // The int-limit ends from ShowingSpan are halved so that right − left + 1, the width or height,
  // still fits in an int.
  const auto bound = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); };
  return QRect(QPoint(bound(left), bound(top)), QPoint(bound(right), bound(bottom)));
}

QImage ScaledSurface(const TBitmap& surface, QPoint origin, const QRect& device, double ratio) {
  QImage image(device.size(), QImage::Format_RGB32);
  // A null image (zero-sized device rectangle or failed allocation) or an empty bitmap returns at
  // once.
  if (image.isNull() || surface.Width() <= 0 || surface.Height() <= 0) return image;
  std::vector<int> columns = SourceIndex(device.left(), device.width(), ratio, origin.x(),
                                         origin.x() + surface.Width() - 1);
  std::vector<int> rows = SourceIndex(device.top(), device.height(), ratio, origin.y(),
                                      origin.y() + surface.Height() - 1);
  // From here on, columns and rows index the bitmap itself rather than the widget.
  for (int& c : columns) c -= origin.x();
  for (int& r : rows) r -= origin.y();
  // At 100 % each device row shows a run of a surface row: copied as a run.
  const bool run = std::adjacent_find(columns.begin(), columns.end(), [](int a, int b) { return b != a + 1; }) ==
                   columns.end();
  const int width = device.width();  // held here: the stores below might otherwise change it
  // At ratio 2, device rows 2k and 2k+1 both show surface row k, so the second is copied whole
  // from the first.
  for (int y = 0; y < device.height(); ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    if (y > 0 && rows[y] == rows[y - 1]) {  // the same surface row: copy the device row above
      std::copy_n(reinterpret_cast<const std::uint32_t*>(image.constScanLine(y - 1)), width, out);
      continue;
    }
    const auto* source = reinterpret_cast<const std::uint32_t*>(surface.ScanLine(rows[y]));
    if (run) {
      const std::uint32_t* from = source + columns.front();
      for (int x = 0; x < width; ++x) out[x] = from[x] | 0xFF000000u;
    } else {
      for (int x = 0; x < width; ++x) out[x] = source[columns[x]] | 0xFF000000u;
    }
  }
  return image;
}

void DrawSharpText(QImage& image, const QRect& device, int scale, const surface::TextLayer& layer, QPoint origin) {
  for (const surface::TextMark& mark : layer.Marks()) {
    // Marks are in the layer's coordinates; adding origin moves them into widget surface
    // coordinates, and scaling gives their device block, cut to the device rectangle.
    const QRect area(static_cast<int>(mark.Area.Left) + origin.x(), static_cast<int>(mark.Area.Top) + origin.y(),
                     static_cast<int>(mark.Area.Width()), static_cast<int>(mark.Area.Height()));
    const QRect part = QRect(area.topLeft() * scale, area.size() * scale).intersected(device);
    if (part.isEmpty()) continue;
    const QImage sharp = SharpTextImage(mark, scale);
    for (int y = part.top(); y <= part.bottom(); ++y) {
      // my and x / scale − area.left() locate the mark's surface pixel, and i indexes Covered,
      // Before and After row by row. With scale 2, area.left() 10 and x 23, that column is 1 and
      // the sharp image column is 3.
      const int my = y / scale - area.top();
      const auto* drawn = reinterpret_cast<const std::uint32_t*>(sharp.constScanLine(y - area.top() * scale));
      auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y - device.top()));
      for (int x = part.left(); x <= part.right(); ++x) {
        const std::size_t i = static_cast<std::size_t>(my) * area.width() + (x / scale - area.left());
        if (mark.Covered[i]) continue;
        const std::uint32_t pixel = drawn[x - area.left() * scale];
        const bool changed = mark.Before[i] != mark.After[i];
        // The sharp pixel's top byte is ignored when it is compared with Before.
        if (changed || (pixel & 0xFFFFFFu) != mark.Before[i]) out[x - device.left()] = pixel | 0xFF000000u;
      }
    }
  }
}
