// Everything of the canvas but text (platform/qt/CanvasText.cpp): shapes, pixels, block copies.
// Coverage of the shapes is in ShapeCoverage; here it is placed, clipped and coloured.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/graphics/CanvasSurface.h"
#include "platform/core/Errors.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/ShapeCoverage.h"

namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;
// With 2048 pixels this is 2048 * 72 / 96 = 1536 points, the largest size SetSize accepts either
// way.
constexpr int kMaxFontPoints = surface::kMaxFontPixels * kPointsPerInch / kPixelsPerInch;

// a * b / c rounded to the nearest integer, halves away from zero.
long long MulDivRounded(long long a, long long b, long long c) {
  // Negative products round their magnitude, so halves go away from zero: 7 * 1 / 2 gives 4 and -7
  // * 1 / 2 gives -4.
  const long long product = a * b;
  return product >= 0 ? (product + c / 2) / c : -((-product + c / 2) / c);
}

// The on-off lengths of the patterned pens, in pixels along the outline.
std::vector<int> DashPattern(TPenStyle style) {
  // Styles without a pattern return an empty list, which PaintShape draws as a solid outline.
  switch (style) {
    case TPenStyle::psDash: return {18, 6};
    case TPenStyle::psDot: return {3, 3};
    case TPenStyle::psDashDot: return {9, 6, 3, 6};
    case TPenStyle::psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

// Walks one period of the on-off lengths; even entries are on. For {9, 6, 3, 6} the period is 24,
// so position 40 becomes 16. That is past 9 and 6 with 1 left, which falls inside the third entry,
// so the pixel is on.
bool PatternOn(const std::vector<int>& pattern, long long position) {
  long long period = 0;
  for (int length : pattern) period += length;
  long long at = position % period;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (at < pattern[i]) return i % 2 == 0;
    at -= pattern[i];
  }
  return false;
}

}  // namespace

// Height is negative for a character height, so it is negated: Height -11 gives 11 * 72 / 96 =
// 8.25, rounded to 8 points.
int TFont::Size() const {
  return static_cast<int>(MulDivRounded(-static_cast<long long>(Height), kPointsPerInch, kPixelsPerInch));
}

// Negative sizes are accepted and give a positive Height, the cell-height form. 8 points gives 8 *
// 96 / 72 = 10.67, rounded to 11, so Height becomes -11.
void TFont::SetSize(int points) {
  if (points < -kMaxFontPoints || points > kMaxFontPoints) {
    throw EInvalidOperation("Font size " + std::to_string(points) + " is out of range (at most " +
                            std::to_string(kMaxFontPoints) + " points)");
  }
  Height = static_cast<int>(-MulDivRounded(points, kPixelsPerInch, kPointsPerInch));
}

TCanvas::TCanvas(TBitmap* target) : target_(target) {}

// Without a bitmap, the stored clip (or an empty rectangle) is returned. With one, the bitmap's
// extent is moved into canvas coordinates by subtracting the origin, clamped to int, then cut by
// any clip. Origin (10, 0) on a 100-wide bitmap gives columns -10 to 90.
TRect TCanvas::ClipRect() const {
  if (target_ == nullptr) return has_clip_ ? clip_ : TRect{};
  const auto clampToInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
  const TRect bitmap{clampToInt(-static_cast<long long>(origin_.X)), clampToInt(-static_cast<long long>(origin_.Y)),
                     clampToInt(static_cast<long long>(target_->Width()) - origin_.X),
                     clampToInt(static_cast<long long>(target_->Height()) - origin_.Y)};
  return has_clip_ ? Intersect(clip_, bitmap) : bitmap;
}

namespace {

// Draws a shape whose top-left pixel lies at (left, top) of the bitmap, within `writable`.
// `dashes`, when not empty, lays the pen's pattern along a rectangle's perimeter.
void PaintShape(TBitmap& bitmap, const surface::Box& writable, const shapes::ShapeCoverage& shape, long long left,
                long long top, TColor penColor, const std::vector<int>& dashes, const TBrush& brush) {
  const bool fill = brush.Style != TBrushStyle::bsClear;
  // Rows are limited to the part of the shape inside writable, and each span is clamped by
  // visibleFrom and visibleTo, so FillRow gets only columns inside the bitmap. A span wholly
  // outside ends up with right <= left, and FillRow then draws nothing.
  const long long firstRow = std::max(writable.Top - top, 0LL);
  const long long endRow = std::min(writable.Bottom - top, shape.Height());
  for (long long row = firstRow; row < endRow; ++row) {
    const shapes::RowCoverage cover = shape.Row(row);
    if (cover.Empty()) continue;
    const long long y = top + row;
    const auto visibleFrom = [&](long long x) { return std::max(left + x, writable.Left); };
    const auto visibleTo = [&](long long x) { return std::min(left + x, writable.Right); };
    // The fill goes down first, so the outline pixels drawn after it are not covered.
    if (fill && cover.HasFill()) {
      surface::FillRow(bitmap, y, visibleFrom(cover.FillLeft), visibleTo(cover.FillRight), brush.Color);
    }
    if (!shape.Outlined()) continue;
    const bool hasFill = cover.HasFill();
    // A row's outline is what lies outside its fill: the left part up to FillLeft and the right
    // part from FillRight. A row without fill puts its whole span in the first part and leaves the
    // second empty.
    const std::pair<long long, long long> parts[2] = {{cover.Left, hasFill ? cover.FillLeft : cover.Right},
                                                      {hasFill ? cover.FillRight : cover.Right, cover.Right}};
    for (const auto& [from, to] : parts) {
      if (dashes.empty()) {
        surface::FillRow(bitmap, y, visibleFrom(from), visibleTo(to), penColor);
        continue;
      }
      // Patterned outlines go pixel by pixel, each switched on or off by its position along the
      // shape's perimeter.
      for (long long x = visibleFrom(from); x < visibleTo(to); ++x) {
        const long long along = shapes::PerimeterPosition(x - left, row, shape.Width(), shape.Height());
        if (PatternOn(dashes, along)) surface::FillRow(bitmap, y, x, x + 1, penColor);
      }
    }
  }
}

}  // namespace

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  // With a clear pen the rectangle covers one column and one row less (left..right-2,
  // top..bottom-2): the long-standing null-pen rule, which the reference coverage also shows
  // for every ellipse that degenerates into a rectangle (see ShapeCoverage.cpp).
  const auto shape = shapes::ShapeCoverage::Rectangle(static_cast<long long>(right) - left,
                                                      static_cast<long long>(bottom) - top,
                                                      pen_.Style != TPenStyle::psClear);
  // WritableArea is empty without a bitmap, so this return also guards the dereference of target_
  // below.
  const surface::Box writable = surface::WritableArea(*this);
  if (writable.IsEmpty()) return;
  // Coordinates are widened before the origin is added, since an int coordinate plus an int origin
  // can leave int range.
  PaintShape(*target_, writable, shape, static_cast<long long>(left) + origin_.X,
             static_cast<long long>(top) + origin_.Y, pen_.Color, DashPattern(pen_.Style), brush_);
}

// Patterned pens lay their dashes along rectangles only; rounded rectangles and ellipses
// draw them as a solid outline.
void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  const auto shape = shapes::ShapeCoverage::RoundRect(static_cast<long long>(right) - left,
                                                      static_cast<long long>(bottom) - top, cornerWidth,
                                                      cornerHeight, pen_.Style != TPenStyle::psClear);
  const surface::Box writable = surface::WritableArea(*this);
  if (writable.IsEmpty()) return;
  PaintShape(*target_, writable, shape, static_cast<long long>(left) + origin_.X,
             static_cast<long long>(top) + origin_.Y, pen_.Color, {}, brush_);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  const auto shape = shapes::ShapeCoverage::Ellipse(static_cast<long long>(right) - left,
                                                    static_cast<long long>(bottom) - top,
                                                    pen_.Style != TPenStyle::psClear);
  const surface::Box writable = surface::WritableArea(*this);
  if (writable.IsEmpty()) return;
  PaintShape(*target_, writable, shape, static_cast<long long>(left) + origin_.X,
             static_cast<long long>(top) + origin_.Y, pen_.Color, {}, brush_);
}

// FillRect and FrameRect paint with the brush alone; a clear brush paints nothing.
void TCanvas::FillRect(const TRect& r) {
  if (brush_.Style == TBrushStyle::bsClear) return;
  // The rectangle is moved into bitmap coordinates before it is cut to the writable area.
  const surface::Box area = surface::Intersection(surface::Shifted(r, origin_), surface::WritableArea(*this));
  if (!area.IsEmpty()) surface::FillBox(*target_, area, brush_.Color);
}

void TCanvas::FrameRect(const TRect& r) {
  if (brush_.Style == TBrushStyle::bsClear) return;
  const auto shape = shapes::ShapeCoverage::Rectangle(static_cast<long long>(r.Right) - r.Left,
                                                      static_cast<long long>(r.Bottom) - r.Top, true);
  const surface::Box writable = surface::WritableArea(*this);
  if (writable.IsEmpty()) return;
  // The frame is outlined in the brush colour, using a copy of the brush made clear so the inside
  // is left untouched.
  const TBrush noFill{brush_.Color, TBrushStyle::bsClear};
  PaintShape(*target_, writable, shape, static_cast<long long>(r.Left) + origin_.X,
             static_cast<long long>(r.Top) + origin_.Y, brush_.Color, {}, noFill);
}

TColor TCanvas::Pixel(int x, int y) const {
  if (target_ == nullptr) return clBlack;
  const long long px = static_cast<long long>(x) + origin_.X;
  const long long py = static_cast<long long>(y) + origin_.Y;
  // The origin shift and the bounds test both use long long, so a far-off point reads as clBlack
  // instead of wrapping.
  if (px < 0 || py < 0 || px >= target_->Width() || py >= target_->Height()) return clBlack;
  const std::uint8_t* p = target_->ScanLine(static_cast<int>(py)) + 4 * px;
  // Bytes are stored blue, green, red, so they are put back in RGB order.
  return RGB(p[2], p[1], p[0]);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  const surface::Box writable = surface::WritableArea(*this);
  const long long px = static_cast<long long>(x) + origin_.X;
  const long long py = static_cast<long long>(y) + origin_.Y;
  // Unlike Pixel, this write honours the clip; a point outside it is dropped.
  if (px < writable.Left || py < writable.Top || px >= writable.Right || py >= writable.Bottom) return;
  surface::FillRow(*target_, py, px, px + 1, color);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
  if (target_ == nullptr || source.target_ == nullptr) return;
  // Each rectangle is shifted by its own canvas's origin, and only the destination is clipped.
  // StretchCopy scales when the two sizes differ.
  surface::StretchCopy(*target_, surface::Shifted(dest, origin_), surface::WritableArea(*this), *source.target_,
                       surface::Shifted(sourceRect, source.origin_));
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
  const auto end = [](int from, int size) {
    // The end is capped at INT_MAX, so adding the graphic's size to x or y cannot overflow.
    return static_cast<int>(std::min<long long>(static_cast<long long>(from) + size, INT_MAX));
  };
  graphic.Draw(*this, TRect{x, y, end(x, graphic.Width()), end(y, graphic.Height())});
}

void TCanvas::StretchDraw(const TRect& dest, const TGraphic& graphic) { graphic.Draw(*this, dest); }
