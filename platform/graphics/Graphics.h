// Pixel-exact graphics: bitmaps with 32-bit rows (bytes blue, green, red, fourth), a canvas
// with pen, brush and font, and pictures that hold a graphic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Types.h"

class TCanvas;
class TBitmap;

// The largest picture held in memory, each way and in all: any screen fits, and neither a size
// typo nor a hostile file can ask for gigabytes. Forms and controls are limited alike, since
// each is painted through a bitmap of its size.
inline constexpr int kMaxBitmapSide = 16384;
inline constexpr long long kMaxBitmapPixels = 1LL << 26;

class TPen {
 public:
  TColor Color = clBlack;
  TPenStyle Style = TPenStyle::psSolid;
  int Width = 1;
};

class TBrush {
 public:
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

class TFont {
 public:
  std::string Name = "MS Sans Serif";
  int Height = -11;  // negative: character height in pixels; positive: cell height
  TColor Color = clWindowText;
  TFontStyles Style;
  // Size in points at 96 pixels per inch.
  int Size() const;
  void SetSize(int points);
  friend bool operator==(const TFont&, const TFont&) = default;
};

// An image that can draw itself scaled into a rectangle of a canvas.
class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  virtual bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool value) { transparent_ = value; }
  // Our graphics carry no palette; the queries are kept for the components that ask them.
  virtual bool HasPalette() const { return false; }
  bool PaletteModified() const { return palette_modified_; }
  void SetPaletteModified(bool value) { palette_modified_ = value; }
  virtual bool IsMetafileOrIcon() const { return false; }
  virtual const char* GraphicClassName() const = 0;
  virtual std::unique_ptr<TGraphic> Clone() const = 0;
  // Draws the graphic stretched over `dest` (nearest pixel).
  virtual void Draw(TCanvas& canvas, const TRect& dest) const = 0;

 private:
  bool transparent_ = false;
  bool palette_modified_ = false;
};

class TBitmap : public TGraphic {
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Resizes; new pixels are black with the fourth byte 0, existing ones are kept where they fit.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }

  // Row y: Width() pixels of 4 bytes each, blue, green, red, fourth.
  std::uint8_t* ScanLine(int y);
  const std::uint8_t* ScanLine(int y) const;
  std::uint8_t* Bits() { return pixels_.data(); }
  const std::uint8_t* Bits() const { return pixels_.data(); }

  TCanvas& Canvas();

  const char* GraphicClassName() const override { return "TBitmap"; }
  std::unique_ptr<TGraphic> Clone() const override;
  void Draw(TCanvas& canvas, const TRect& dest) const override;
  void Assign(const TBitmap& source);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::unique_ptr<TCanvas> canvas_;
};

// Draws on a bitmap. A canvas may be translated and clipped, as when a parent control hands
// a window-less child the part of its own surface that the child covers.
class TCanvas {
 public:
  explicit TCanvas(TBitmap* target);

  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }
  TBitmap* Target() const { return target_; }

  // Coordinates below are canvas coordinates: the origin shifts them, the clip (in canvas
  // coordinates) limits what is touched.
  void SetOrigin(TPoint origin) { origin_ = origin; }
  TPoint Origin() const { return origin_; }
  void SetClipRect(const TRect& clip) { clip_ = clip; has_clip_ = true; }
  void ClearClip() { has_clip_ = false; }
  TRect ClipRect() const;

  // Outline 1 pixel in the pen colour (none with a clear pen), filled with the brush (none with
  // a clear brush); the shape covers columns left..right-1 and rows top..bottom-1.
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  void Ellipse(int left, int top, int right, int bottom);
  void FillRect(const TRect& r);  // brush only
  void FrameRect(const TRect& r);  // one pixel in the brush colour

  TColor Pixel(int x, int y) const;  // clBlack outside the bitmap
  void SetPixel(int x, int y, TColor color);

  // Block copy of equal-sized rectangles, from another canvas's surface.
  void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
  void Draw(int x, int y, const TGraphic& graphic);
  void StretchDraw(const TRect& dest, const TGraphic& graphic);

  // Text as the desktop draws it (smoothed edges blended with the pixels beneath); the brush
  // fills the text cell unless its style is clear.
  void TextOut(int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);

 private:
  friend class TCanvasAccess;
  TBitmap* target_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint origin_;
  TRect clip_;
  bool has_clip_ = false;
};

// A picture holds one graphic (or none) and reports changes.
class TPicture {
 public:
  TPicture() = default;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic);
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }
  // Copies the other picture's graphic.
  void Assign(const TPicture& source);
  // Decodes an image file held in memory (JPEG or BMP); errors leave the picture unchanged.
  void LoadFromBytes(const unsigned char* data, std::size_t size);
  void Clear() { SetGraphic(nullptr); }

  TNotifyEvent OnChange;

 private:
  void Changed();
  std::unique_ptr<TGraphic> graphic_;
};
