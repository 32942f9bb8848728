/*
 * Implements the bitmap's pixel store: width by height pixels of 4 bytes each, in one row-major
 * vector. Resizing keeps the overlapping top-left area and zeroes the rest. Scan lines point into
 * that vector, the canvas is created on first use and kept, and Draw stretches the whole bitmap
 * into a destination rectangle through the surface helpers.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/graphics/CanvasSurface.h"
#include "platform/core/Errors.h"
#include "platform/graphics/Graphics.h"

namespace {

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
  if (width < 0 || height < 0) throw EInvalidGraphic("Bitmap size " + SizeText(width, height) + " is negative");
  // The product is taken in long long, so two large sides cannot overflow int before the
  // comparison.
  if (width > kMaxBitmapSide || height > kMaxBitmapSide ||
      static_cast<long long>(width) * height > kMaxBitmapPixels) {
    throw EOutOfResources("Bitmap size " + SizeText(width, height) + " exceeds " + std::to_string(kMaxBitmapSide) +
                          " pixels each way or " + std::to_string(kMaxBitmapPixels) + " in all");
  }
  // An unchanged size returns here with the pixels untouched.
  if (width == width_ && height == height_) return;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  // Only the overlap is copied: resizing 4x3 to 2x5 copies 8 bytes of each of the first 3 rows and
  // leaves rows 3 and 4 zero.
  const std::size_t keptRowBytes = static_cast<std::size_t>(std::min(width, width_)) * 4;
  for (int y = 0; y < std::min(height, height_); ++y) {
    // An old or new width of zero leaves nothing to copy.
    if (keptRowBytes == 0) break;
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
                pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4, keptRowBytes);
  }
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
}

std::uint8_t* TBitmap::ScanLine(int y) {
  // The non-const form reuses the const one's range check.
  return const_cast<std::uint8_t*>(static_cast<const TBitmap*>(this)->ScanLine(y));
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= height_) {
    throw EInvalidGraphic("Scan line " + std::to_string(y) + " is out of range (the bitmap has " +
                          std::to_string(height_) + " rows)");
  }
  // Rows lie width * 4 bytes apart, with no padding.
  return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4;
}

TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(this);
  return *canvas_;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(*this);
  return copy;
}

void TBitmap::Assign(const TBitmap& source) {
  if (&source == this) return;
  // Copies the pixels and the transparency; any canvas this bitmap already has stays its own.
  pixels_ = source.pixels_;
  width_ = source.width_;
  height_ = source.height_;
  SetTransparent(source.Transparent());
}

void TBitmap::Draw(TCanvas& canvas, const TRect& dest) const {
  // An empty bitmap, or a canvas without a target, draws nothing.
  if (Empty() || canvas.Target() == nullptr) return;
  // The canvas origin shifts dest and its writable area clips it; the source is the whole bitmap.
  surface::StretchCopy(*canvas.Target(), surface::Shifted(dest, canvas.Origin()), surface::WritableArea(canvas), *this,
                       surface::Box{0, 0, width_, height_});
}
