/*
 * Recognises the bytes as a JPEG or a bitmap file by their opening signature, builds the matching
 * graphic, and installs it through SetGraphic, which raises OnChange after every replacement.
 */
#include <utility>

#include "platform/graphics/BitmapFile.h"
#include "platform/core/Errors.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/JPEGImage.h"

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  Changed();
}

void TPicture::Assign(const TPicture& source) {
  // An empty source gives a null graphic, and Changed still fires.
  SetGraphic(source.graphic_ ? source.graphic_->Clone() : nullptr);
}

void TPicture::LoadFromBytes(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size == 0) throw EInvalidGraphic("Picture data is empty");
  // Decode completely before touching the picture, so that a failure changes nothing.
  if (LooksLikeJPEG(data, size)) {
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromBytes(data, size);
    SetGraphic(std::move(jpeg));
  } else if (LooksLikeBitmapFile(data, size)) {
    // ReadBitmapFile finishes before SetGraphic runs, so a failure there also leaves graphic_ as
    // it was.
    SetGraphic(ReadBitmapFile(data, size));
  } else {
    throw EInvalidGraphic("Unknown picture format");
  }
}

void TPicture::Changed() { Raise(OnChange, nullptr); }
