/*
 * Parses a Windows bitmap file held in memory and copies its pixels into a new TBitmap, raising
 * EInvalidGraphic with a reason for anything it cannot read. ReadBitmapFile uses the little-endian
 * readers and Fail. It checks the signature, header size, bit depth, compression, dimensions and
 * pixel extent before it allocates, so the copy loop reads only bytes those checks have covered.
 * LooksLikeBitmapFile is the cheap signature test that callers can run before choosing this
 * reader.
 */
#include "platform/graphics/BitmapFile.h"

#include <cstdint>
#include <string>

#include "platform/core/Errors.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;  // the common header; later versions extend it
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;

// Fields are little-endian: the bytes 01 02 03 04 give 0x04030201.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::int32_t I32(const unsigned char* p) { return static_cast<std::int32_t>(U32(p)); }

[[noreturn]] void Fail(const std::string& why) { throw EInvalidGraphic("Bitmap file " + why); }

}  // namespace

bool LooksLikeBitmapFile(const unsigned char* data, std::size_t size) {
  return data != nullptr && size >= 2 && data[0] == 'B' && data[1] == 'M';
}

std::unique_ptr<TBitmap> ReadBitmapFile(const unsigned char* data, std::size_t size) {
  if (!LooksLikeBitmapFile(data, size)) Fail("does not start with \"BM\"");
  if (size < kFileHeaderSize + kInfoHeaderSize) Fail("is truncated in its header");
  const unsigned char* info = data + kFileHeaderSize;
  // Offset 10 of the 14-byte file header holds where the pixel rows start, counted from the start
  // of the file.
  const std::uint32_t pixelOffset = U32(data + 10);
  const std::uint32_t infoSize = U32(info);
  // Larger, later header versions pass this check; only their first 40 bytes are read.
  if (infoSize < kInfoHeaderSize) Fail("has an unsupported header of " + std::to_string(infoSize) + " bytes");
  const std::int64_t width = I32(info + 4);
  const std::int64_t signedHeight = I32(info + 8);  // negative: rows run top to bottom
  const int bits = U16(info + 14);
  const std::uint32_t compression = U32(info + 16);

  if (bits != 24 && bits != 32) {
    Fail("has " + std::to_string(bits) + " bits per pixel; only 24 and 32 are supported");
  }
  if (compression == kBitFields && bits == 32) {
    // Only the layout that equals plain blue, green, red, fourth is accepted.
    if (size < kFileHeaderSize + kInfoHeaderSize + 12) Fail("is truncated in its colour masks");
    const unsigned char* masks = info + kInfoHeaderSize;
    if (U32(masks) != 0x00FF0000 || U32(masks + 4) != 0x0000FF00 || U32(masks + 8) != 0x000000FF) {
      Fail("has unsupported colour masks");
    }
  } else if (compression != kUncompressed) {
    Fail("is compressed (method " + std::to_string(compression) + "); only uncompressed files are supported");
  }
  const std::int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
  if (width <= 0 || height == 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      width * height > kMaxBitmapPixels) {
    Fail("has unsupported dimensions " + std::to_string(width) + " x " + std::to_string(signedHeight));
  }

  const std::size_t bytesPerPixel = static_cast<std::size_t>(bits) / 8;
  // Rows are padded to a multiple of 4 bytes: width 5 at 24 bits is 15 bytes, rounded up to 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
  // Dividing instead of multiplying keeps this check from overflowing, and testing pixelOffset >
  // size first keeps the subtraction from wrapping.
  if (pixelOffset > size || (size - pixelOffset) / stride < static_cast<std::size_t>(height)) {
    Fail("is truncated in its pixels");
  }

  auto bitmap = std::make_unique<TBitmap>(static_cast<int>(width), static_cast<int>(height));
  for (int y = 0; y < bitmap->Height(); ++y) {
    // A positive height stores the bottom row first, so bitmap row 0 reads the file's last row.
    const int fileRow = signedHeight < 0 ? y : bitmap->Height() - 1 - y;
    const unsigned char* in = data + pixelOffset + static_cast<std::size_t>(fileRow) * stride;
    std::uint8_t* out = bitmap->ScanLine(y);
    for (int x = 0; x < bitmap->Width(); ++x, in += bytesPerPixel, out += 4) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      // Only blue, green and red are copied; the fourth byte is zeroed even for 32-bit input.
      out[3] = 0;
    }
  }
  return bitmap;
}
