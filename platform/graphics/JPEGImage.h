// JPEG images, decoded with libjpeg into a bitmap.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/graphics/Graphics.h"

class TJPEGImage : public TGraphic {
 public:
  TJPEGImage() = default;
  // Decodes the bytes; a corrupt or truncated image raises EJPEGError and nothing else happens.
  void LoadFromBytes(const unsigned char* data, std::size_t size);

  int Width() const override { return bitmap_ ? bitmap_->Width() : 0; }
  int Height() const override { return bitmap_ ? bitmap_->Height() : 0; }
  const TBitmap* Bitmap() const { return bitmap_.get(); }
  bool Progressive() const { return progressive_; }

  const char* GraphicClassName() const override { return "TJPEGImage"; }
  std::unique_ptr<TGraphic> Clone() const override;
  void Draw(TCanvas& canvas, const TRect& dest) const override;

 private:
  std::shared_ptr<const TBitmap> bitmap_;  // shared between clones: decoded pixels never change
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

// True when the bytes start like a JPEG file.
bool LooksLikeJPEG(const unsigned char* data, std::size_t size);
