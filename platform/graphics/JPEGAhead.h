// JPEG files decoded on a helper thread while the window system starts, so that the first form
// finds its photograph ready. The helper runs only libjpeg over bytes that never change; every
// component, and everything that reads a picture, stays on the GUI thread.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/graphics/JPEGImage.h"

struct TJPEGFile {
  const unsigned char* Data;
  std::size_t Size;
};

// Starts decoding the files, one after the other, on a helper thread, once an earlier helper has
// finished. Without a thread to spare, the files are simply decoded when they are loaded.
void DecodeJPEGsAhead(const std::vector<TJPEGFile>& files);

// Waits for the helper to finish, so that no two decodes ever run at once. When it decoded
// exactly these bytes (the same memory) and nobody took that yet, hands over the result: the
// picture, or the very error the decode raised, thrown here as decoding now would throw it.
// Otherwise returns nothing and the caller decodes.
std::optional<TDecodedJPEG> TakeJPEGDecodedAhead(const unsigned char* data, std::size_t size);
