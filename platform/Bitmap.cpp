// Placeholder: being written.
#include "platform/Graphics.h"
TBitmap::TBitmap() = default;
TBitmap::TBitmap(int width, int height) { SetSize(width, height); }
TBitmap::~TBitmap() = default;
// Four bytes per pixel, all zero; the product is taken in std::size_t, so a 10 by 3 bitmap gets
// 120 bytes.
void TBitmap::SetSize(int width, int height) { width_ = width; height_ = height; pixels_.assign(static_cast<std::size_t>(width) * height * 4, 0); }
// Rows lie back to back: row 2 of that bitmap starts at byte 80.
std::uint8_t* TBitmap::ScanLine(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 4; }
const std::uint8_t* TBitmap::ScanLine(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 4; }
// Made on first use and kept; the canvas points back at this bitmap.
TCanvas& TBitmap::Canvas() { if (!canvas_) canvas_ = std::make_unique<TCanvas>(this); return *canvas_; }
std::unique_ptr<TGraphic> TBitmap::Clone() const { auto b = std::make_unique<TBitmap>(); b->Assign(*this); return b; }
void TBitmap::Draw(TCanvas&, const TRect&) const {}
void TBitmap::Assign(const TBitmap& s) { width_ = s.width_; height_ = s.height_; pixels_ = s.pixels_; }
