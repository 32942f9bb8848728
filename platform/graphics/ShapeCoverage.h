// Which pixels of a rectangle, rounded rectangle or ellipse the canvas covers, and which of
// them are outline (pen) and which fill (brush). Pure geometry in the shape's own frame:
// a shape of width x height covers at most columns 0..width-1 and rows 0..height-1.
#pragma once

#include <vector>

namespace shapes {

// One row of a shape: covered columns [Left, Right); of these, [FillLeft, FillRight) is the
// interior and the rest is outline. Without an outline the whole row is interior.
struct RowCoverage {
  long long Left = 0;
  long long Right = 0;
  long long FillLeft = 0;
  long long FillRight = 0;
  bool Empty() const { return Right <= Left; }
  bool HasFill() const { return FillRight > FillLeft; }
  friend bool operator==(const RowCoverage&, const RowCoverage&) = default;
};

// Largest ellipse (or rounded-rectangle corner), in pixels each way, that the rasteriser takes:
// its error terms then stay well inside 64 bits.
inline constexpr int kMaxCurveSize = 1 << 16;

class ShapeCoverage {
 public:
  // `outlined`: drawn with a 1-pixel pen; otherwise only filled (clear pen). Sizes below 1
  // give an empty shape. Sizes are 64-bit, as canvas coordinates moved by an origin may need;
  // curves (ellipses, corners) larger than kMaxCurveSize raise EInvalidOperation.
  static ShapeCoverage Rectangle(long long width, long long height, bool outlined);
  static ShapeCoverage Ellipse(long long width, long long height, bool outlined);
  static ShapeCoverage RoundRect(long long width, long long height, long long cornerWidth, long long cornerHeight,
                                 bool outlined);

  long long Width() const { return width_; }
  long long Height() const { return height_; }
  bool Outlined() const { return outlined_; }
  // Row y of the shape; rows outside 0..Height()-1 are empty.
  RowCoverage Row(long long y) const;
  // All rows, for shapes of a size that fits in memory.
  std::vector<RowCoverage> Rows() const;

 private:
  ShapeCoverage(long long width, long long height, bool outlined)
      : width_(width), height_(height), outlined_(outlined) {}
  struct Span {
    long long left;
    long long right;
  };
  Span Covered(long long y) const;

  long long width_ = 0;
  long long height_ = 0;
  bool outlined_ = false;
  bool empty_ = false;
  // A clear pen on a rectangular shape leaves its last column and last row uncovered.
  bool shrunk_ = false;
  // Rows of the rounded corners counted from the top (and, mirrored, from the bottom): how
  // many columns each side leaves uncovered; -1 for a row the shape does not reach at all.
  std::vector<int> cornerInsets_;
};

// Position of the outline pixel (x, y) of a width x height rectangle along its perimeter,
// clockwise from the top-left pixel; used to lay a dash pattern along a frame.
long long PerimeterPosition(long long x, long long y, long long width, long long height);

}  // namespace shapes
