// JPEG images, decoded with libjpeg into a bitmap.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/graphics/Graphics.h"

class TJPEGDecode;

class TJPEGImage : public TGraphic {
 public:
  TJPEGImage() = default;
  // Decodes the bytes; a corrupt or truncated image raises EJPEGError and nothing else happens.
  // The program's own files (JPEGAhead.h) are checked here as far as their header goes and
  // decoded off the GUI thread; a fault in their coded pixels would be raised where the pixels
  // are first needed.
  void LoadFromBytes(const unsigned char* data, std::size_t size);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // None before a load.
  const TBitmap* Bitmap() const;
  bool Progressive() const { return progressive_; }

  const char* GraphicClassName() const override { return "TJPEGImage"; }
  std::unique_ptr<TGraphic> Clone() const override;
  void Draw(TCanvas& canvas, const TRect& dest) const override;

 private:
  // Shared between clones: decoded pixels never change. Taken from `decode_` when first needed.
  mutable std::shared_ptr<const TBitmap> bitmap_;
  std::shared_ptr<TJPEGDecode> decode_;
  int width_ = 0;
  int height_ = 0;
  bool progressive_ = false;
};

// A decoded JPEG file: its pixels and whether it came in progressive scans.
struct TDecodedJPEG {
  std::shared_ptr<const TBitmap> Bitmap;
  bool Progressive = false;
};
// Decodes the bytes; a corrupt or truncated image raises EJPEGError. Touches nothing shared, so
// it may run on any thread.
TDecodedJPEG DecodeJPEG(const unsigned char* data, std::size_t size);

// What the file's header says, after every check that a decode makes before the coded pixels,
// with the same errors.
struct TJPEGHeader {
  int Width = 0;
  int Height = 0;
  bool Progressive = false;
};
TJPEGHeader ReadJPEGHeader(const unsigned char* data, std::size_t size);

// True when the bytes start like a JPEG file.
bool LooksLikeJPEG(const unsigned char* data, std::size_t size);
