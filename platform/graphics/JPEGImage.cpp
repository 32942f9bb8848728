// JPEG decoding through libjpeg, from memory into a 32-bit bitmap.
//
// libjpeg reports errors through a callback that must not return. Ours longjmps back into a
// small function that holds only trivially destructible locals; the C++ caller, which owns the
// decompress object through RAII, then throws. No C++ frame is ever skipped by the jump.
#include "platform/graphics/JPEGImage.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstring>
#include <limits>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/core/Errors.h"
#include "platform/graphics/JPEGAhead.h"

static_assert(JCS_EXTENSIONS, "libjpeg-turbo's extended colour spaces are needed");

namespace {

// A normal progressive file has about ten scans; thousands make a cheap file decode for ages.
constexpr int kMaxScans = 1000;

struct ErrorManager {
  jpeg_error_mgr pub;  // first member: libjpeg hands us a pointer to it
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Escape(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::longjmp(errors->escape, 1);
}

void OnError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  cinfo->err->format_message(cinfo, errors->message);
  Escape(cinfo);
}

// Warnings that mean pixel data was lost or misread are errors for us: a truncated or damaged
// photograph is refused rather than shown half grey. Warnings about metadata we ignore pass.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level >= 0) return;  // trace output
  switch (cinfo->err->msg_code) {
    case JWRN_ADOBE_XFORM:
    case JWRN_JFIF_MAJOR:
    case JWRN_BOGUS_ICC:
      cinfo->err->num_warnings++;
      return;
    default:
      OnError(cinfo);
  }
}

void Silent(j_common_ptr) {}

void OnProgress(j_common_ptr cinfo) {
  if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
    Escape(cinfo);
  }
}

// Owns one decompress object; destroying it frees everything libjpeg allocated, also after an
// error left the object in the middle of a decode.
class Decompressor {
 public:
  Decompressor() {
    std::memset(&cinfo_, 0, sizeof cinfo_);
    std::memset(&errors_, 0, sizeof errors_);
    cinfo_.err = jpeg_std_error(&errors_.pub);
    errors_.pub.error_exit = OnError;
    errors_.pub.emit_message = OnMessage;
    errors_.pub.output_message = Silent;
    progress_.progress_monitor = OnProgress;
  }
  ~Decompressor() {
    if (created_) jpeg_destroy_decompress(&cinfo_);
  }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  jpeg_decompress_struct& Info() { return cinfo_; }
  const char* Message() const { return errors_.message; }
  [[noreturn]] void Fail() const { throw EJPEGError(std::string("JPEG image is corrupt: ") + Message()); }

  // Each step returns false when libjpeg failed; Message() then says why.
  bool ReadHeader(const unsigned char* data, unsigned long size);
  // A progressive file is read to its end here, before any pixel of ours exists.
  bool Start();
  bool ReadPixels(TBitmap& bitmap);
  // After the header: the bytes that follow it, which hold every scan's coded data.
  std::size_t BytesAfterHeader() const { return cinfo_.src->bytes_in_buffer; }

 private:
  jpeg_decompress_struct cinfo_;
  ErrorManager errors_;
  jpeg_progress_mgr progress_{};
  bool created_ = false;
};

bool Decompressor::ReadHeader(const unsigned char* data, unsigned long size) {
  if (setjmp(errors_.escape)) return false;
  created_ = true;  // destroying a half-created object is safe: its memory pool is still null
  jpeg_create_decompress(&cinfo_);
  cinfo_.progress = &progress_;
  jpeg_mem_src(&cinfo_, data, size);
  jpeg_read_header(&cinfo_, TRUE);
  return true;
}

bool Decompressor::Start() {
  if (setjmp(errors_.escape)) return false;
  // Blue, green, red and a fourth byte that libjpeg sets to 0xFF and we clear. Grayscale input
  // comes out as equal blue, green and red.
  cinfo_.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&cinfo_);
  return true;
}

bool Decompressor::ReadPixels(TBitmap& bitmap) {
  if (setjmp(errors_.escape)) return false;
  // Straight into the bitmap's rows.
  while (cinfo_.output_scanline < cinfo_.output_height) {
    const int y = static_cast<int>(cinfo_.output_scanline);
    JSAMPROW row = bitmap.ScanLine(y);
    jpeg_read_scanlines(&cinfo_, &row, 1);
    auto* pixel = reinterpret_cast<std::uint32_t*>(bitmap.ScanLine(y));  // little-endian: the fourth byte is the top one
    for (int x = 0, width = bitmap.Width(); x < width; ++x) pixel[x] &= 0x00FFFFFFu;
  }
  jpeg_finish_decompress(&cinfo_);
  return true;
}

}  // namespace

bool LooksLikeJPEG(const unsigned char* data, std::size_t size) {
  return data != nullptr && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

namespace {

// Reads the header and makes every check that comes before the coded pixels.
TJPEGHeader CheckHeader(Decompressor& decoder, const unsigned char* data, std::size_t size) {
  if (data == nullptr || size == 0) throw EJPEGError("JPEG image is empty");
  if (size > std::numeric_limits<unsigned long>::max()) throw EJPEGError("JPEG image is too large");

  if (!decoder.ReadHeader(data, static_cast<unsigned long>(size))) decoder.Fail();
  const jpeg_decompress_struct& info = decoder.Info();
  const std::string claimed = std::to_string(info.image_width) + " x " + std::to_string(info.image_height);
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxBitmapSide ||
      info.image_height > kMaxBitmapSide ||
      static_cast<long long>(info.image_width) * info.image_height > kMaxBitmapPixels) {
    throw EJPEGError("JPEG image has unsupported dimensions " + claimed + " (at most " + std::to_string(kMaxBitmapSide) +
                     " pixels each way and " + std::to_string(kMaxBitmapPixels) + " in all)");
  }
  // Neither libjpeg nor we allocate for the pixels before the file is known to be able to hold
  // them. With Huffman coding every 8 x 8 block of every component is coded in at least one bit,
  // whatever the content, progression or tables. Arithmetic coding has no such floor: a block
  // can cost a tiny fraction of a bit, and its coded data may legally stop early (the decoder
  // reads zeros after a marker), so a flat picture of any size fits in a few bytes and only the
  // size limits above hold.
  unsigned long long blocks = 0;
  for (int i = 0; i < info.num_components; ++i)
    blocks += static_cast<unsigned long long>(info.comp_info[i].width_in_blocks) * info.comp_info[i].height_in_blocks;
  const unsigned long long bytesNeeded = info.arith_code ? 0 : (blocks + 7) / 8;
  if (decoder.BytesAfterHeader() < bytesNeeded) {
    throw EJPEGError("JPEG image is truncated: " + claimed + " pixels need at least " + std::to_string(bytesNeeded) +
                     " bytes of image data, the file has " + std::to_string(decoder.BytesAfterHeader()));
  }
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      break;
    default:
      throw EJPEGError("JPEG image has an unsupported colour space (" + std::to_string(info.num_components) +
                       " components); only grayscale and colour images are read");
  }
  return TJPEGHeader{static_cast<int>(info.image_width), static_cast<int>(info.image_height), info.progressive_mode != 0};
}

}  // namespace

TJPEGHeader ReadJPEGHeader(const unsigned char* data, std::size_t size) {
  Decompressor decoder;
  return CheckHeader(decoder, data, size);
}

TDecodedJPEG DecodeJPEG(const unsigned char* data, std::size_t size) {
  Decompressor decoder;
  const TJPEGHeader header = CheckHeader(decoder, data, size);
  if (!decoder.Start()) decoder.Fail();
  auto bitmap = std::make_shared<TBitmap>(header.Width, header.Height);
  if (!decoder.ReadPixels(*bitmap)) decoder.Fail();
  return TDecodedJPEG{std::move(bitmap), header.Progressive};
}

void TJPEGImage::LoadFromBytes(const unsigned char* data, std::size_t size) {
  if (IsOwnJPEG(data, size)) {
    const TJPEGHeader header = ReadJPEGHeader(data, size);
    bitmap_.reset();
    decode_ = QueueJPEGDecode(TJPEGFile{data, size});
    width_ = header.Width;
    height_ = header.Height;
    progressive_ = header.Progressive;
    return;
  }
  TDecodedJPEG decoded = DecodeJPEG(data, size);
  bitmap_ = std::move(decoded.Bitmap);
  decode_.reset();
  width_ = bitmap_->Width();
  height_ = bitmap_->Height();
  progressive_ = decoded.Progressive;
}

const TBitmap* TJPEGImage::Bitmap() const {
  if (!bitmap_ && decode_) bitmap_ = decode_->Pixels();
  return bitmap_.get();
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const { return std::make_unique<TJPEGImage>(*this); }

void TJPEGImage::Draw(TCanvas& canvas, const TRect& dest) const {
  if (const TBitmap* bitmap = Bitmap()) bitmap->Draw(canvas, dest);
}
