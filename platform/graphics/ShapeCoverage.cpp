#include "platform/graphics/ShapeCoverage.h"

#include <algorithm>
#include <string>

#include "platform/core/Errors.h"

// The coverage reproduces the platform canvas pixel for pixel (tests/data/canvas-reference.txt):
//
// - Ellipse (W x H, both at least 3): an integer error-term rasteriser walks one quadrant of the
//   ellipse inscribed in the pixel centres of columns 0..W-1 and rows 0..H-1 (axes W-1 and H-1,
//   so even sizes get a centre between two pixels). Starting at the middle of the left edge it
//   steps up when 2*err <= dy and right when 2*err >= dx (both tested on the error before the
//   step, so a step may be diagonal), until the left and right columns cross. Each row takes the
//   leftmost column visited; the other quadrants are mirror images. Rows the walk never reaches
//   stay empty, which is why very narrow tall ellipses lose their tips (3 x 8 covers rows 1..6).
// - Whatever the pen, the outline is the set of covered pixels with a 4-neighbour outside the
//   shape, the fill is the rest. A clear pen covers the same pixels, all as fill.
// - An ellipse 2 pixels or less in either direction is a rectangle (1 x 1 covers nothing).
// - A rounded rectangle is its corner ellipse (corners clamped to the size) cut through the
//   middle, the quarters pushed to the corners and joined by straight edges.
// - Rectangles, and shapes that degenerate into them, drawn with a clear pen leave their last
//   column and row uncovered: the reference shows this for every degenerate ellipse (a 2 x N
//   ellipse with a clear pen fills 1 x (N-1)), and a null pen has always worked so.
//   Curved shapes with a clear pen cover all their pixels, as the reference shows.

namespace shapes {
namespace {

// Per row of the upper half of an ellipse inscribed in width x height (both 3 or more): the
// columns left uncovered on each side, -1 where the rasteriser never reaches the row.
std::vector<int> EllipseInsets(int width, int height) {
  const long long a = width - 1;
  const long long b = height - 1;
  const long long odd = b & 1;
  long long dx = 4 * (1 - a) * b * b;
  long long dy = 4 * (odd + 1) * a * a;
  long long err = dx + dy + odd * a * a;
  const long long stepX = 8 * b * b;
  const long long stepY = 8 * a * a;

  std::vector<int> insets(static_cast<std::size_t>((height + 1) / 2), -1);
  long long x = 0;                          // left column of the walk
  long long y = (b + 1) / 2 - odd;          // its row in the upper half, moving up
  while (x <= a - x) {
    if (y >= 0 && insets[static_cast<std::size_t>(y)] < 0) insets[static_cast<std::size_t>(y)] = static_cast<int>(x);
    const long long twiceErr = 2 * err;
    if (twiceErr <= dy) {
      --y;
      dy += stepY;
      err += dy;
    }
    if (twiceErr >= dx) {
      ++x;
      dx += stepX;
      err += dx;
    }
  }
  return insets;
}

void CheckCurveSize(const char* what, long long width, long long height) {
  if (width > kMaxCurveSize || height > kMaxCurveSize) {
    throw EInvalidOperation(std::string(what) + " of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is larger than the " + std::to_string(kMaxCurveSize) +
                            " pixels each way that the canvas draws");
  }
}

}  // namespace

ShapeCoverage ShapeCoverage::Rectangle(long long width, long long height, bool outlined) {
  ShapeCoverage shape(std::max(width, 0LL), std::max(height, 0LL), outlined);
  shape.empty_ = width <= 0 || height <= 0;
  shape.shrunk_ = !outlined;
  return shape;
}

ShapeCoverage ShapeCoverage::Ellipse(long long width, long long height, bool outlined) {
  if (width <= 0 || height <= 0) return Rectangle(width, height, outlined);
  if (width == 1 && height == 1) {
    ShapeCoverage dot(1, 1, outlined);
    dot.empty_ = true;
    return dot;
  }
  if (width <= 2 || height <= 2) return Rectangle(width, height, outlined);
  CheckCurveSize("Ellipse", width, height);
  ShapeCoverage shape(width, height, outlined);
  shape.cornerInsets_ = EllipseInsets(static_cast<int>(width), static_cast<int>(height));
  return shape;
}

ShapeCoverage ShapeCoverage::RoundRect(long long width, long long height, long long cornerWidth,
                                       long long cornerHeight, bool outlined) {
  if (width <= 0 || height <= 0) return Rectangle(width, height, outlined);
  const long long cw = std::clamp(cornerWidth, 0LL, width);
  const long long ch = std::clamp(cornerHeight, 0LL, height);
  if (cw <= 2 || ch <= 2) return Rectangle(width, height, outlined);  // corners too small to round
  CheckCurveSize("Rounded rectangle corner", cw, ch);
  ShapeCoverage shape(width, height, outlined);
  shape.cornerInsets_ = EllipseInsets(static_cast<int>(cw), static_cast<int>(ch));
  return shape;
}

ShapeCoverage::Span ShapeCoverage::Covered(long long y) const {
  if (empty_ || y < 0 || y >= height_) return {0, 0};
  if (shrunk_) return y < height_ - 1 ? Span{0, width_ - 1} : Span{0, 0};
  const long long fromEdge = std::min(y, height_ - 1 - y);
  if (fromEdge < static_cast<long long>(cornerInsets_.size())) {
    const int inset = cornerInsets_[static_cast<std::size_t>(fromEdge)];
    if (inset < 0) return {0, 0};
    return {inset, width_ - inset};
  }
  return {0, width_};
}

RowCoverage ShapeCoverage::Row(long long y) const {
  const Span row = Covered(y);
  if (row.right <= row.left) return {};
  if (!outlined_) return {row.left, row.right, row.left, row.right};
  // Interior: the pixels whose four neighbours are all covered.
  const Span above = Covered(y - 1);
  const Span below = Covered(y + 1);
  const long long fillLeft = std::max({row.left + 1, above.left, below.left});
  const long long fillRight = std::min({row.right - 1, above.right, below.right});
  if (fillRight <= fillLeft) return {row.left, row.right, row.left, row.left};
  return {row.left, row.right, fillLeft, fillRight};
}

std::vector<RowCoverage> ShapeCoverage::Rows() const {
  std::vector<RowCoverage> rows;
  rows.reserve(static_cast<std::size_t>(height_));
  for (long long y = 0; y < height_; ++y) rows.push_back(Row(y));
  return rows;
}

long long PerimeterPosition(long long x, long long y, long long width, long long height) {
  if (y == 0) return x;                                                   // top edge, left to right
  if (x == width - 1) return (width - 1) + y;                             // right edge, downwards
  if (y == height - 1) return (width - 1) + (height - 1) + (width - 1 - x);  // bottom edge, right to left
  return 2 * (width - 1) + (height - 1) + (height - 1 - y);               // left edge, upwards
}

}  // namespace shapes
