// Composing a jumper's picture off screen: the shapes of an open two-pin jumper of 34 x 18
// pixels (background, rounded base, two pins), against the floor of writing the same pixels
// once with no geometry at all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "platform/graphics/Graphics.h"

namespace {

constexpr int kWidth = 34;
constexpr int kHeight = 18;

void ComposeJumper(TBitmap& bitmap) {
  TCanvas& canvas = bitmap.Canvas();
  canvas.Pen().Style = TPenStyle::psSolid;
  canvas.Pen().Color = clWhite;
  canvas.Brush().Color = clWhite;
  canvas.Rectangle(0, 0, kWidth, kHeight);  // background
  canvas.Pen().Color = clBlack;
  canvas.Brush().Color = clGray;
  canvas.RoundRect(1, 1, kWidth - 1, kHeight - 1, kHeight / 2, kHeight / 2);  // base
  canvas.Pen().Style = TPenStyle::psClear;
  canvas.Brush().Color = clYellow;
  canvas.Ellipse(8, 6, 14, 12);  // pins: centres 11 and 23 at row 9, radius 3
  canvas.Ellipse(20, 6, 26, 12);
}

void BM_JumperPicture(benchmark::State& state) {
  TBitmap bitmap(kWidth, kHeight);
  for (auto _ : state) {
    ComposeJumper(bitmap);
    benchmark::DoNotOptimize(bitmap.Bits());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JumperPicture);

// Floor: every pixel of the picture written once, straight into memory.
void BM_FloorFillPixels(benchmark::State& state) {
  TBitmap bitmap(kWidth, kHeight);
  std::uint8_t value = 0;
  for (auto _ : state) {
    std::fill(bitmap.Bits(), bitmap.Bits() + kWidth * kHeight * 4, ++value);
    benchmark::DoNotOptimize(bitmap.Bits());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloorFillPixels);

}  // namespace

BENCHMARK_MAIN();
