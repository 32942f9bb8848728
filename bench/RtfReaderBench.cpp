// Reading rich text: the help window's text as it is loaded at start-up, and large documents to
// show that the work grows linearly with the text, also for text made of the reader's most
// expensive steps (many small groups around formatted runs, Unicode escapes, empty paragraphs).
// Each case also reports the peak of the heap during one read per byte of its text
// ("heap/byte"), counted by replacing the global allocation functions.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/text/RtfReader.h"
#include "tests/support/RtfSamples.h"

namespace {

std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};

}  // namespace

// These replace the global ones, so the compiler's pairing of new with delete and of malloc with
// free does not apply to them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const std::size_t usable = malloc_usable_size(p);
  const std::size_t now = heapInUse.fetch_add(usable, std::memory_order_relaxed) + usable;
  std::size_t peak = heapPeak.load(std::memory_order_relaxed);
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return p;
}

void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  heapInUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// The help text's body paragraphs repeated to about `bytes`.
std::string LargeDocument(std::size_t bytes) {
  const std::string help = HelpText();
  const std::size_t bodyStart = help.find("This program");
  const std::string body = help.substr(bodyStart, help.size() - 1 - bodyStart);
  std::string text = help.substr(0, bodyStart);
  while (text.size() < bytes) text += body;
  return text + "}";
}

// Three runs for every 26 bytes: at 8 MB the document holds about a million runs (over 100 MB),
// and fresh pages from the kernel take a good part of the time.
std::string SmallGroups(std::size_t bytes) {
  std::string text = "{\\rtf1{\\fonttbl{\\f0 Verdana;}{\\f1 Tahoma;}}{\\colortbl;\\red255\\green0\\blue0;}";
  while (text.size() < bytes) text += "{\\b\\cf1 a}{\\f1 b}\\u8212?{}";
  return text + "}";
}

// Nothing but empty paragraphs, the smallest input for each paragraph the document keeps, in a
// font whose name is too long to fit inside a string object of its own.
std::string EmptyParagraphs(std::size_t bytes) {
  std::string text = "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans Condensed;}}\\f0";
  while (text.size() < bytes) text += "\\par";
  return text + "}";
}

void Read(benchmark::State& state, const std::string& text) {
  std::size_t peak = 0;
  for (auto _ : state) {
    std::size_t before = heapInUse.load();
    heapPeak.store(before);
    benchmark::DoNotOptimize(ReadRtf(text));
    peak = std::max(peak, heapPeak.load() - before);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
  state.counters["heap/byte"] = static_cast<double>(peak) / static_cast<double>(text.size());
}

void BM_ReadHelpText(benchmark::State& state) { Read(state, HelpText()); }
BENCHMARK(BM_ReadHelpText)->Unit(benchmark::kMicrosecond);

void BM_ReadLargeDocument(benchmark::State& state) { Read(state, LargeDocument(state.range(0))); }
BENCHMARK(BM_ReadLargeDocument)->Arg(64 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

void BM_ReadSmallGroups(benchmark::State& state) { Read(state, SmallGroups(state.range(0))); }
BENCHMARK(BM_ReadSmallGroups)->Arg(64 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

void BM_ReadEmptyParagraphs(benchmark::State& state) { Read(state, EmptyParagraphs(state.range(0))); }
BENCHMARK(BM_ReadEmptyParagraphs)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
