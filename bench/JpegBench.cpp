// Decoding the 599 x 221 card photograph's format: our picture decoder against bare libjpeg
// reading into a plain buffer, the floor that our decoder can only approach.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/JPEGImage.h"
#include "tests/support/JpegMaker.h"

namespace {

constexpr int kWidth = 599;
constexpr int kHeight = 221;

// Smooth gradients with fine noise, so the file compresses like a photograph (tens of KB) and
// not like a flat test card.
JpegRgb Texture(int x, int y) {
  const std::uint32_t hash = (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(y) * 19349663u);
  const int noise = static_cast<int>((hash >> 7) % 6);
  return {static_cast<unsigned char>((x * 255 / kWidth + noise) & 0xFF),
          static_cast<unsigned char>((y * 255 / kHeight + noise / 2) & 0xFF),
          static_cast<unsigned char>(((x + y) % 64) * 3 + noise)};
}

const std::vector<unsigned char>& Photo() {
  static const std::vector<unsigned char> file = MakeJpeg(kWidth, kHeight, Texture);
  return file;
}

void Report(benchmark::State& state) {
  state.counters["file_bytes"] = static_cast<double>(Photo().size());
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);  // pixels
}

void BM_DecodeTJPEGImage(benchmark::State& state) {
  const auto& file = Photo();
  for (auto _ : state) {
    TJPEGImage image;
    image.LoadFromBytes(file.data(), file.size());
    benchmark::DoNotOptimize(image.Bitmap());
  }
  Report(state);
}
BENCHMARK(BM_DecodeTJPEGImage)->Unit(benchmark::kMillisecond);

void BM_DecodeBareLibjpeg(benchmark::State& state) {
  const auto& file = Photo();
  for (auto _ : state) {
    // A fresh, uninitialised buffer per decode, as any decoder that hands out a new image needs.
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[static_cast<std::size_t>(kWidth) * kHeight * 3]);
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), file.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = pixels.get() + static_cast<std::size_t>(cinfo.output_scanline) * kWidth * 3;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(pixels.get());
    benchmark::ClobberMemory();
  }
  Report(state);
}
BENCHMARK(BM_DecodeBareLibjpeg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
