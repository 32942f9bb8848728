// Windows bitmap files (uncompressed, 24 or 32 bits per pixel) read into a TBitmap.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/graphics/Graphics.h"

// True when the bytes start like a bitmap file ("BM").
bool LooksLikeBitmapFile(const unsigned char* data, std::size_t size);
// Reads the file; anything it cannot read raises EInvalidGraphic with the reason.
std::unique_ptr<TBitmap> ReadBitmapFile(const unsigned char* data, std::size_t size);
