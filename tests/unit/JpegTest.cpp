/*
 * Builds small JPEG files in memory with MakeJpeg, then checks what TJPEGImage, the own-file
 * decode queue and TPicture make of them. Good files are decoded and compared pixel by pixel in
 * blue, green, red, zero order. Bad files are derived from a good one by overwriting scan bytes,
 * cutting it short or rewriting the frame header's size. Each bad file must raise an error whose
 * text starts with a known prefix, and the image loaded before it must stay in place. Own files
 * are registered with MarkOwnJPEGs before loading, so their pixels come from StartQueuedJPEGs or
 * from the first Bitmap() call. The TPicture tests also build bitmap files by hand and count
 * OnChange notifications.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/JPEGAhead.h"
#include "platform/graphics/JPEGImage.h"
#include "support/JpegMaker.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Colours are given red first, and PixelAt reads them back blue first. So kRed decodes to {0, 0,
// 255, 0} and kBlue to {255, 0, 0, 0}, as the decode cases expect.
constexpr JpegRgb kRed{255, 0, 0};
constexpr JpegRgb kBlue{0, 0, 255};

// 16 x 8, the left half `left`, the right half `right`: the edge falls on a block boundary, so
// each half decodes to nearly its exact colour.
Bytes TwoHalves(JpegRgb left, JpegRgb right, JpegOptions options = {}) {
  return MakeJpeg(16, 8, [=](int x, int) { return x < 8 ? left : right; }, options);
}

// Uses the default options. The tests that load this file expect Progressive() to be true, and
// CorruptCases expects the file to hold at least two scans.
Bytes RedBlue() { return TwoHalves(kRed, kBlue); }

// Blue, green, red, fourth.
using Bgrx = std::array<int, 4>;

Bgrx PixelAt(const TBitmap& bitmap, int x, int y) {
  // ScanLine gives row y. Each pixel is four bytes, so pixel x starts 4 * x bytes in, for example
  // byte 12 for x = 3.
  const std::uint8_t* p = bitmap.ScanLine(y) + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

void ExpectColour(const TBitmap& bitmap, int x, int y, Bgrx expected) {
  const Bgrx actual = PixelAt(bitmap, x, y);
  // A tolerance of 6 on each colour byte absorbs the loss of JPEG coding. The fourth byte is
  // compared exactly and must be 0.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 6) << "byte " << i << " of pixel " << x << "," << y;
  EXPECT_EQ(actual[3], 0) << "fourth byte of pixel " << x << "," << y;
}

// Runs action and returns the Message() of an E it throws. If nothing is thrown, the test fails
// and an empty string comes back. Exceptions of other types pass through to the caller.
template <class E, class F>
std::string MessageOf(F action) {
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  }
  ADD_FAILURE() << "no exception";
  return {};
}

// The entropy-coded bytes after each start-of-scan segment, as [begin, end) offsets.
std::vector<std::pair<std::size_t, std::size_t>> ScanData(const Bytes& jpeg) {
  std::vector<std::pair<std::size_t, std::size_t>> scans;
  // Starts at offset 2, past the two-byte start-of-image marker, and needs four bytes for a marker
  // and its length. Each segment is 0xFF, a marker byte and a big-endian length that counts its
  // own two bytes, so the next segment starts 2 + length on. For example, FF DB 00 43 moves i
  // forward by 69.
  for (std::size_t i = 2; i + 3 < jpeg.size();) {
    if (jpeg[i] != 0xFF) return scans;  // not at a marker: malformed, stop
    const unsigned marker = jpeg[i + 1];
    const std::size_t length = static_cast<std::size_t>(jpeg[i + 2]) << 8 | jpeg[i + 3];
    i += 2 + length;
    // Only a start-of-scan segment (0xDA) is followed by entropy-coded data. Other segments are
    // skipped whole.
    if (marker != 0xDA) continue;
    // The data runs until a 0xFF that begins a real marker. FF 00 is a stuffed data byte, and FF
    // D0 to FF D7 are restart markers inside the scan ((b & 0xF8) == 0xD0). So FF D3 is stepped
    // over, while FF C4 ends the scan.
    std::size_t end = i;
    while (end + 1 < jpeg.size() && !(jpeg[end] == 0xFF && jpeg[end + 1] != 0 && (jpeg[end + 1] & 0xF8) != 0xD0)) ++end;
    scans.emplace_back(i, end);
    // Parsing resumes at the marker that ended the data. If no marker was found, end sits one byte
    // short of the file's end and the loop condition then stops.
    i = end;
  }
  return scans;
}

// Offset of the first frame header's marker (baseline or progressive).
std::size_t FrameHeader(const Bytes& jpeg) {
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
    // 0xC0 marks a baseline frame and 0xC2 a progressive one, the two kinds that the resized files
    // below use. With no match, the test fails and 0 is returned.
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i;
  }
  ADD_FAILURE() << "no frame header";
  return 0;
}

// --- decoding ---

struct DecodeCase {
  const char* name;
  JpegOptions options;
  // The colours written into the left and right halves, red first.
  JpegRgb left, right;
  // The expected decoded pixels, blue first, with a zero fourth byte.
  Bgrx expectLeft, expectRight;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class JpegDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(JpegDecode, GivesSizeProgressionAndPixelsAsBlueGreenRedZero) {
  const DecodeCase& c = GetParam();
  const Bytes file = TwoHalves(c.left, c.right, c.options);
  // The file must pass the signature check before the full load is tried.
  ASSERT_TRUE(LooksLikeJPEG(file.data(), file.size()));

  TJPEGImage image;
  image.LoadFromBytes(file.data(), file.size());

  EXPECT_EQ(image.Width(), 16);
  EXPECT_EQ(image.Height(), 8);
  // The decoder must report back the progressive flag given in the options.
  EXPECT_EQ(image.Progressive(), c.options.progressive);
  ASSERT_NE(image.Bitmap(), nullptr);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) ExpectColour(*image.Bitmap(), x, y, x < 8 ? c.expectLeft : c.expectRight);
  }
}

// BaselineColour shows the byte order turning around, with {250, 250, 40} coming back as {40, 250,
// 250, 0}. ProgressiveGrayscale expects equal blue, green and red bytes at the first value of each
// input colour, 200 and 50. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Formats, JpegDecode,
    testing::Values(DecodeCase{"ProgressiveColour", {}, kRed, kBlue, {0, 0, 255, 0}, {255, 0, 0, 0}},
                    DecodeCase{"BaselineColour", {.progressive = false}, {0, 160, 0}, {250, 250, 40}, {0, 160, 0, 0},
                               {40, 250, 250, 0}},
                    DecodeCase{"ProgressiveGrayscale", {.grayscale = true}, {200, 0, 0}, {50, 0, 0}, {200, 200, 200, 0},
                               {50, 50, 50, 0}},
                    DecodeCase{"ArithmeticBaselineColour", {.progressive = false, .arithmetic = true}, kRed, kBlue,
                               {0, 0, 255, 0}, {255, 0, 0, 0}}),
    [](const testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.name); });

TEST(JpegImage, CloneSharesTheDecodedPixels) {
  const Bytes file = RedBlue();
  TJPEGImage image;
  image.LoadFromBytes(file.data(), file.size());

  const auto clone = image.Clone();
  const auto* jpegClone = dynamic_cast<const TJPEGImage*>(clone.get());
  ASSERT_NE(jpegClone, nullptr);
  // The clone's Bitmap() is the same object as the original's, so cloning shares the decode rather
  // than copying the pixels.
  EXPECT_EQ(jpegClone->Bitmap(), image.Bitmap());
  EXPECT_TRUE(jpegClone->Progressive());
  EXPECT_STREQ(clone->GraphicClassName(), "TJPEGImage");
}

TEST(JpegImage, LooksLikeJpegNeedsTheStartOfImageMarker) {
  const Bytes file = RedBlue();
  // Three leading bytes of a real file are enough, and two are not. A null pointer with length 0
  // and a PNG signature are both rejected.
  EXPECT_TRUE(LooksLikeJPEG(file.data(), 3));
  EXPECT_FALSE(LooksLikeJPEG(file.data(), 2));
  EXPECT_FALSE(LooksLikeJPEG(nullptr, 0));
  const unsigned char png[] = {0x89, 'P', 'N', 'G'};
  EXPECT_FALSE(LooksLikeJPEG(png, sizeof png));
}

// --- bad input ---

struct CorruptCase {
  const char* name;
  Bytes bytes;
  std::string message;  // the start of the error's message
};

std::vector<CorruptCase> CorruptCases() {
  const Bytes good = RedBlue();
  std::vector<CorruptCase> cases;

  // Garbage over the middle of the longest scan, running on past its end.
  Bytes garbled = good;
  const auto scans = ScanData(good);
  EXPECT_GE(scans.size(), 2u) << "a progressive file has several scans";
  std::pair<std::size_t, std::size_t> longest{0, 0};
  for (const auto& s : scans) {
    // Picks the longest scan by byte count. Only a strictly longer scan replaces the current
    // choice, so ties keep the earlier scan.
    if (s.second - s.first > longest.second - longest.first) longest = s;
  }
  // A fixed seed makes the garbage, and the random file below, the same on every run.
  std::minstd_rand noise(7);
  // Overwriting starts at the midpoint of the chosen scan and is clamped to the file's end.
  const std::size_t from = (longest.first + longest.second) / 2;
  for (std::size_t i = from; i < from + 24 && i < garbled.size(); ++i) garbled[i] = static_cast<unsigned char>(noise());
  // Only the prefix is fixed, because libjpeg's reason after it depends on which bytes the noise
  // produced.
  cases.push_back({"GarbageInScan", garbled, "JPEG image is corrupt: "});

  cases.push_back({"TruncatedAtHalf", Bytes(good.begin(), good.begin() + good.size() / 2),
                   "JPEG image is corrupt: Premature end of JPEG file"});

  // The start-of-image marker, followed by 200 bytes drawn from the same generator after the 24
  // used above.
  Bytes random = {0xFF, 0xD8};
  for (int i = 0; i < 200; ++i) random.push_back(static_cast<unsigned char>(noise()));
  cases.push_back({"RandomAfterStartOfImage", random, "JPEG image is corrupt: "});

  cases.push_back({"NotAJpeg", Bytes{'h', 'e', 'l', 'l', 'o'}, "JPEG image is corrupt: Not a JPEG file"});
  cases.push_back({"Empty", Bytes{}, "JPEG image is empty"});

  // The frame header holds marker, length, precision, height and width.
  auto resized = [&](int width, int height, const Bytes& source) {
    // Offsets from the marker are: +2 and +3 length, +4 precision, +5 and +6 height, +7 and +8
    // width, each big-endian. For example, 20000 is written as 0x4E then 0x20.
    Bytes bytes = source;
    const std::size_t frame = FrameHeader(bytes);
    bytes[frame + 5] = static_cast<unsigned char>(height >> 8);
    bytes[frame + 6] = static_cast<unsigned char>(height & 0xFF);
    bytes[frame + 7] = static_cast<unsigned char>(width >> 8);
    bytes[frame + 8] = static_cast<unsigned char>(width & 0xFF);
    return bytes;
  };
  // The width is over the per-side limit of 16384 named in the message.
  cases.push_back({"TooWide", resized(20000, 8, good),
                   "JPEG image has unsupported dimensions 20000 x 8 (at most 16384"});
  // Each side is under the 16384 limit, yet 16000 x 16000 is still refused, so a limit on the
  // whole picture applies as well.
  cases.push_back({"TooManyPixels", resized(16000, 16000, good), "JPEG image has unsupported dimensions 16000 x 16000"});
  // A few hundred bytes whose header claims a picture that would take 256 MiB: refused before
  // anything is allocated for it, whatever the coding.
  JpegOptions baseline, gray;
  baseline.progressive = false;
  gray.grayscale = true;
  // The byte counts match one bit per 8 x 8 block of each component. Here 1024 x 1024 blocks x 3
  // components / 8 = 393216, and for the gray 4096 x 2048 file, 512 x 256 blocks / 8 = 16384.
  cases.push_back({"ClaimsMorePixelsThanItHolds", resized(8192, 8192, good),
                   "JPEG image is truncated: 8192 x 8192 pixels need at least 393216 bytes of image data"});
  cases.push_back({"BaselineClaimsMorePixelsThanItHolds", resized(8192, 8192, TwoHalves(kRed, kBlue, baseline)),
                   "JPEG image is truncated: 8192 x 8192 pixels need at least 393216 bytes of image data"});
  cases.push_back({"GrayClaimsMorePixelsThanItHolds", resized(4096, 2048, TwoHalves(kRed, kBlue, gray)),
                   "JPEG image is truncated: 4096 x 2048 pixels need at least 16384 bytes of image data"});
  // A valid file with 1135 scans: every coefficient of every component sent bit by bit.
  JpegOptions manyScans;
  // First comes one scan of three components with all other numbers 0. Then, for each component
  // and each k from 1 to 63, comes one scan of k alone ending in 5, and five more that step the
  // last two numbers down from (5, 4) to (1, 0). That gives 1 + 3 x 63 x 6 = 1135 scans.
  manyScans.scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
  for (int component = 0; component < 3; ++component) {
    for (int k = 1; k < 64; ++k) {
      manyScans.scans.push_back({1, {component, 0, 0, 0}, k, k, 0, 5});
      for (int bit = 4; bit >= 0; --bit) manyScans.scans.push_back({1, {component, 0, 0, 0}, k, k, bit + 1, bit});
    }
  }
  // The file is refused on its scan count alone, since 1135 is over the 1000 in the message.
  cases.push_back({"TooManyScans", TwoHalves(kRed, kBlue, manyScans), "JPEG image is corrupt: more than 1000 scans"});
  return cases;
}

TEST(JpegImage, CorruptInputRaisesAClearErrorAndKeepsTheImage) {
  const Bytes good = RedBlue();
  TJPEGImage image;
  // A good image is loaded first, so each failed load can be checked against the bitmap, width and
  // progressive flag it must leave in place.
  image.LoadFromBytes(good.data(), good.size());
  const TBitmap* before = image.Bitmap();

  for (const CorruptCase& c : CorruptCases()) {
    SCOPED_TRACE(c.name);
    const std::string message =
        MessageOf<EJPEGError>([&] { image.LoadFromBytes(c.bytes.data(), c.bytes.size()); });
    // rfind at position 0 matches the prefix only at the very start of the message.
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    EXPECT_GT(message.size(), c.message.size() - 2) << "libjpeg's reason is missing: " << message;
    EXPECT_EQ(image.Bitmap(), before);
    EXPECT_EQ(image.Width(), 16);
    EXPECT_TRUE(image.Progressive());
  }
}

// The program's own files are checked as far as their header by the load, with the errors a
// load of any file raises there, and decoded off the GUI thread to the pixels a load gives; a
// fault in their coded pixels is raised where the pixels are first needed, each time. The bytes
// live as long as the process, as the program's own do.
TEST(JpegImage, OwnFilesDecodeOffTheGuiThreadToTheSamePixels) {
  static const Bytes good = RedBlue();
  static const std::vector<CorruptCase> corrupt = CorruptCases();
  const Bytes elsewhere = good;
  std::vector<TJPEGFile> own{{good.data(), good.size()}};
  // Every corrupt case is registered too, so the later loop sees how own files handle each fault.
  for (const CorruptCase& c : corrupt) own.push_back({c.bytes.data(), c.bytes.size()});
  MarkOwnJPEGs(own);
  EXPECT_TRUE(IsOwnJPEG(good.data(), good.size()));
  EXPECT_FALSE(IsOwnJPEG(elsewhere.data(), elsewhere.size())) << "only the same memory is the program's own";

  // A direct decode gives the reference size, progressive flag and pixels.
  const TDecodedJPEG now = DecodeJPEG(good.data(), good.size());
  for (const bool helperFirst : {false, true}) {
    SCOPED_TRACE(helperFirst ? "the helper started first" : "needed before the helper started");
    TJPEGImage image;
    image.LoadFromBytes(good.data(), good.size());
    // The size and the flag are available right after the load, before Bitmap() is first asked
    // for.
    EXPECT_EQ(image.Width(), now.Bitmap->Width());
    EXPECT_EQ(image.Height(), now.Bitmap->Height());
    EXPECT_EQ(image.Progressive(), now.Progressive);
    // The clone is taken before the pixels exist, and it must still end up sharing them.
    const std::unique_ptr<TGraphic> clone = image.Clone();
    if (helperFirst) StartQueuedJPEGs();
    const TBitmap* pixels = image.Bitmap();
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->Width(), now.Bitmap->Width());
    ASSERT_EQ(pixels->Height(), now.Bitmap->Height());
    // Rows are compared byte for byte, four bytes per pixel.
    for (int y = 0; y < now.Bitmap->Height(); ++y)
      EXPECT_EQ(std::memcmp(pixels->ScanLine(y), now.Bitmap->ScanLine(y), 4u * now.Bitmap->Width()), 0) << "row " << y;
    EXPECT_EQ(static_cast<const TJPEGImage&>(*clone).Bitmap(), pixels) << "a clone shares the decode";
  }

  int faultsPastTheHeader = 0;
  for (const CorruptCase& c : corrupt) {
    SCOPED_TRACE(c.name);
    // The message that a direct decode of the same bytes raises is the one expected from either
    // path below.
    const std::string expected = MessageOf<EJPEGError>([&] { DecodeJPEG(c.bytes.data(), c.bytes.size()); });
    TJPEGImage image;
    try {
      image.LoadFromBytes(c.bytes.data(), c.bytes.size());
    } catch (const EJPEGError& e) {
      EXPECT_EQ(std::string(e.what()), expected);
      EXPECT_EQ(image.Bitmap(), nullptr);
      continue;
    }
    ++faultsPastTheHeader;
    // The helper runs the queued decode, which fails. Bitmap() must then raise the direct decode's
    // message.
    StartQueuedJPEGs();
    EXPECT_EQ(MessageOf<EJPEGError>([&] { image.Bitmap(); }), expected);
    EXPECT_EQ(MessageOf<EJPEGError>([&] { image.Bitmap(); }), expected) << "asked again";
  }
  EXPECT_GE(faultsPastTheHeader, 2) << "garbage in a scan and a file cut short pass the header";
}

// The most compressible pictures, one flat colour, are far above the least data a file must
// hold for its size, in every coding: the check refuses no real picture. Arithmetic coding
// spends far less than a bit on a flat block: a flat 2048 x 2048 grey picture takes about 125
// bytes.
TEST(JpegImage, FlatPicturesOfAnySizeLoad) {
  JpegOptions baseline, gray, dcInOneScan;
  baseline.progressive = false;
  gray.grayscale = true;
  // Each coefficient's bits in one scan: the DC scan codes each block in a single bit.
  dcInOneScan.scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
  // Then comes one scan per component, covering coefficients 1 to 63 with the last two numbers 0,
  // so no bit splitting.
  for (int component = 0; component < 3; ++component) dcInOneScan.scans.push_back({1, {component, 0, 0, 0}, 1, 63, 0, 0});
  const JpegOptions arithmeticGray{.progressive = false, .grayscale = true, .arithmetic = true};
  const JpegOptions arithmeticProgressive{.arithmetic = true};
  const std::tuple<const char*, int, int, JpegOptions> cases[] = {
      {"progressive", 1024, 512, {}},
      {"baseline", 1024, 512, baseline},
      {"gray", 1024, 512, gray},
      {"DC in one scan", 1024, 512, dcInOneScan},
      {"arithmetic gray", 2048, 2048, arithmeticGray},
      {"arithmetic progressive colour", 2048, 1024, arithmeticProgressive},
  };
  for (const auto& [name, width, height, options] : cases) {
    SCOPED_TRACE(name);
    // One flat colour at each size is the least data a file of that size can hold. Each load must
    // succeed and report the size back.
    const Bytes file = MakeJpeg(width, height, [](int, int) { return JpegRgb{90, 120, 200}; }, options);
    TJPEGImage image;
    image.LoadFromBytes(file.data(), file.size());
    EXPECT_EQ(image.Width(), width);
    EXPECT_EQ(image.Height(), height);
  }
}

// --- pictures ---

// A bitmap file of the given bits per pixel; pixel(x, y) gives blue, green, red.
Bytes MakeBmp(int width, int height, int bits, bool topDown, std::array<unsigned char, 3> (*pixel)(int, int)) {
  // Rows are padded to a multiple of four bytes. Three pixels of 24 bits take 9 bytes, padded to
  // 12; at 32 bits they take exactly 12.
  const int stride = (width * bits / 8 + 3) / 4 * 4;
  // A 14-byte file header and a 40-byte info header come first, then the pixels. The buffer is
  // zero-filled, so every field not written below stays 0.
  Bytes file(54 + static_cast<std::size_t>(stride) * height, 0);
  // Writes v little-endian, lowest byte first.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  // The header fields are: signature at 0, total size at 2, pixel offset at 10, info size at 14,
  // width at 18, height at 22, planes at 26 and bits per pixel at 28.
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<std::uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  // A negative height marks rows stored top down. A positive height means the last picture row
  // comes first.
  put32(22, static_cast<std::uint32_t>(topDown ? -height : height));
  file[26] = 1;
  file[28] = static_cast<unsigned char>(bits);
  for (int y = 0; y < height; ++y) {
    // Bottom-up files store picture row 0 last, so y = 0 of a two-row file goes to file row 1.
    const int fileRow = topDown ? y : height - 1 - y;
    unsigned char* out = file.data() + 54 + static_cast<std::size_t>(fileRow) * stride;
    for (int x = 0; x < width; ++x, out += bits / 8) {
      const auto c = pixel(x, y);
      out[0] = c[0];
      out[1] = c[1];
      out[2] = c[2];
      if (bits == 32) out[3] = 0x7F;  // unused by the format: must not come through
    }
  }
  return file;
}

std::array<unsigned char, 3> Gradient(int x, int y) {
  // Gives distinct bytes for each pixel of the small test pictures. None of the values used at 3 x
  // 2 overflow a byte.
  return {static_cast<unsigned char>(10 * x), static_cast<unsigned char>(20 * y), static_cast<unsigned char>(x + y)};
}

class PictureTest : public testing::Test {
 protected:
  PictureTest() {
    // Counts every OnChange notification, so tests can check how often the picture reports a
    // change.
    picture.OnChange = TNotifyEvent::FromFunction([this](TObject*) { ++changes; });
  }
  void Load(const Bytes& bytes) { picture.LoadFromBytes(bytes.data(), bytes.size()); }

  TPicture picture;
  int changes = 0;
};

TEST_F(PictureTest, LoadingAJpegSetsTheGraphicAndNotifiesOnce) {
  Load(RedBlue());
  // One load gives exactly one notification.
  EXPECT_EQ(changes, 1);
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_STREQ(picture.Graphic()->GraphicClassName(), "TJPEGImage");
  EXPECT_EQ(picture.Width(), 16);
  EXPECT_EQ(picture.Height(), 8);
}

TEST_F(PictureTest, LoadingABitmapFileReadsRowsInEitherOrder) {
  for (int bits : {24, 32}) {
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, top down " << topDown);
      Load(MakeBmp(3, 2, bits, topDown, Gradient));  // 3 pixels of 24 bits: rows are padded
      ASSERT_NE(picture.Graphic(), nullptr);
      EXPECT_STREQ(picture.Graphic()->GraphicClassName(), "TBitmap");
      const auto& bitmap = static_cast<const TBitmap&>(*picture.Graphic());
      ASSERT_EQ(bitmap.Width(), 3);
      ASSERT_EQ(bitmap.Height(), 2);
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
          const auto c = Gradient(x, y);
          // The 32-bit file's fourth byte of 0x7F must not show; the decoded fourth byte must come
          // out as 0.
          EXPECT_EQ(PixelAt(bitmap, x, y), (Bgrx{c[0], c[1], c[2], 0})) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(PictureTest, AFailedLoadKeepsTheGraphicAndStaysQuiet) {
  Load(RedBlue());
  const TGraphic* before = picture.Graphic();
  // The count is reset, so only the failing loads below are counted.
  changes = 0;

  const Bytes good = RedBlue();
  const Bytes truncatedJpeg(good.begin(), good.begin() + good.size() / 2);
  // A JPEG fault reaches the caller as EJPEGError with libjpeg's reason. The other formats below
  // raise EInvalidGraphic instead.
  EXPECT_EQ(MessageOf<EJPEGError>([&] { Load(truncatedJpeg); }), "JPEG image is corrupt: Premature end of JPEG file");

  Bytes eightBit = MakeBmp(3, 2, 24, false, Gradient);
  // Byte 28 holds bits per pixel. Patching it to 8 leaves an otherwise well-formed 24-bit file.
  eightBit[28] = 8;
  const Bytes bmp = MakeBmp(3, 2, 24, false, Gradient);
  // A file one byte short of its pixels, and one with only 20 of the 54 header bytes, give the two
  // truncation messages.
  const struct {
    const char* name;
    Bytes bytes;
    std::string message;
  } cases[] = {
      {"text", {'h', 'e', 'l', 'l', 'o'}, "Unknown picture format"},
      {"empty", {}, "Picture data is empty"},
      {"8-bit bitmap", eightBit, "Bitmap file has 8 bits per pixel; only 24 and 32 are supported"},
      {"truncated bitmap", Bytes(bmp.begin(), bmp.end() - 1), "Bitmap file is truncated in its pixels"},
      {"bitmap header only", Bytes(bmp.begin(), bmp.begin() + 20), "Bitmap file is truncated in its header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MessageOf<EInvalidGraphic>([&] { Load(c.bytes); }), c.message);
  }
  // After every failure, the JPEG loaded first is still there, and no notification was sent.
  EXPECT_EQ(picture.Graphic(), before);
  EXPECT_EQ(picture.Width(), 16);
  EXPECT_EQ(changes, 0);
}

TEST_F(PictureTest, AssignCopiesTheGraphicOrClears) {
  TPicture source;
  const Bytes file = RedBlue();
  source.LoadFromBytes(file.data(), file.size());

  // Assign makes a new graphic of the same class rather than sharing the source's, and it notifies
  // once.
  picture.Assign(source);
  EXPECT_EQ(changes, 1);
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_NE(picture.Graphic(), source.Graphic());
  EXPECT_STREQ(picture.Graphic()->GraphicClassName(), "TJPEGImage");
  EXPECT_EQ(picture.Width(), 16);
  EXPECT_EQ(picture.Height(), 8);
  EXPECT_EQ(source.Width(), 16);

  // Assigning an empty picture clears the graphic and still notifies.
  picture.Assign(TPicture());
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(picture.Graphic(), nullptr);
}

TEST_F(PictureTest, SetGraphicTakesItAndNullEmpties) {
  auto bitmap = std::make_unique<TBitmap>(5, 4);
  TBitmap* raw = bitmap.get();
  // SetGraphic takes ownership: the picture holds the very object passed in.
  picture.SetGraphic(std::move(bitmap));
  EXPECT_EQ(picture.Graphic(), raw);
  EXPECT_EQ(picture.Width(), 5);
  EXPECT_EQ(changes, 1);

  // Null empties the picture, its size falls to 0 x 0, and that too counts as a notified change.
  picture.SetGraphic(nullptr);
  EXPECT_EQ(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_EQ(picture.Height(), 0);
  EXPECT_EQ(changes, 2);
}

}  // namespace
