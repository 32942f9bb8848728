// A highlight circle's paints over the 600 x 221 board photograph: the first, which builds the
// three looks (three shaded rings over a copy of the pixels beneath), and every later one, which
// is a single block copy of a prepared look (a lit/unlit change repaints just this). For scale,
// the floor of copying the same 65 x 65 pixels with memcpy, and the whole board image's paint
// (photograph stretched, eleven circles) that the screen runs for each paint event.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/system/Runtime.h"
#include "setupctrls/BoardHighlight.h"
#include "setupctrls/BoardImage.h"

namespace {

constexpr int kBoardWidth = 600;
constexpr int kBoardHeight = 221;

void StartPlatform() {
  static bool started = false;
  if (started) return;
  started = true;
  static int argc = 1;
  static char name[] = "HighlightBench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartRuntime(argc, argv);
}

struct TBench {
  TBench() {
    StartPlatform();
    image = new TBoardImage(&owner);
    image->SetAutoSize(false);
    image->SetCenterOnForm(false);
    image->SetStretch(true);
    image->SetBounds(0, 0, kBoardWidth, kBoardHeight);
    auto photo = std::make_unique<TBitmap>(599, 221);
    for (int y = 0; y < 221; ++y) {
      std::uint8_t* p = photo->ScanLine(y);
      for (int x = 0; x < 599 * 4; ++x) p[x] = static_cast<std::uint8_t>(x * 31 + y * 17);
    }
    image->Picture().SetGraphic(std::move(photo));
    // The card page's eleven circles, about where they stand on the photograph.
    for (int i = 0; i < 11; ++i) {
      auto* c = new TBoardHighlight(&owner);
      c->SetParent(image);
      c->SetBounds(20 + i * 50, 40 + (i % 3) * 40, i == 0 ? 47 : 65, i == 0 ? 59 : 65);
      c->SetTitle(i < 8 ? "&Base Address" : "Other" + std::to_string(i));
      c->SetCreatePopup(false);
      circles.push_back(c);
    }
  }
  TComponent owner{nullptr};
  TBoardImage* image;
  std::vector<TBoardHighlight*> circles;
  TBitmap surface;
};

// One paint of a circle after its first, onto the board's surface as its parent hands it over.
void BM_CirclePaintAfterFirst(benchmark::State& state) {
  TBench bench;
  bench.image->PaintTo(bench.surface);
  TBoardHighlight* circle = bench.circles[3];
  TCanvas canvas(&bench.surface);
  canvas.SetOrigin({circle->Left(), circle->Top()});
  canvas.SetClipRect(Rect(0, 0, circle->Width(), circle->Height()));
  bool lit = false;
  for (auto _ : state) {
    if (lit) circle->Unlight();
    else circle->Perform(CM_MOUSEENTER, 1, 0);
    lit = !lit;
    circle->PaintOn(canvas);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CirclePaintAfterFirst);

// The floor: the same 65 x 65 pixels copied row by row.
void BM_CopyFloor(benchmark::State& state) {
  TBitmap from(65, 65), to(kBoardWidth, kBoardHeight);
  for (auto _ : state) {
    for (int y = 0; y < 65; ++y) std::memcpy(to.ScanLine(40 + y) + 4 * 170, from.ScanLine(y), 65 * 4);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyFloor);

// A circle's first paint: three shaded rings over a copy of what lies beneath.
void BM_CircleFirstPaint(benchmark::State& state) {
  TBench bench;
  bench.image->PaintTo(bench.surface);
  TCanvas canvas(&bench.surface);
  for (auto _ : state) {
    state.PauseTiming();
    auto* circle = new TBoardHighlight(&bench.owner);
    circle->SetParent(bench.image);
    circle->SetBounds(170, 40, 65, 65);
    canvas.SetOrigin({170, 40});
    canvas.SetClipRect(Rect(0, 0, 65, 65));
    state.ResumeTiming();
    circle->PaintOn(canvas);
    benchmark::ClobberMemory();
    state.PauseTiming();
    delete circle;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CircleFirstPaint);

// The whole board image as a paint event renders it: photograph stretched, then the circles.
void BM_BoardPaint(benchmark::State& state) {
  TBench bench;
  bench.image->PaintTo(bench.surface);
  for (auto _ : state) {
    bench.image->PaintTo(bench.surface);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BoardPaint);

}  // namespace

BENCHMARK_MAIN();
