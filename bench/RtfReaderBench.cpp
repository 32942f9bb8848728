// Reading rich text: the help window's text as it is loaded at start-up, and large documents to
// show that the work grows linearly with the text, also for text made of the reader's most
// expensive steps (many small groups around formatted runs, Unicode escapes).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/RtfReader.h"
#include "tests/support/RtfSamples.h"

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

void Read(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadRtf(text));
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

void BM_ReadHelpText(benchmark::State& state) { Read(state, HelpText()); }
BENCHMARK(BM_ReadHelpText)->Unit(benchmark::kMicrosecond);

void BM_ReadLargeDocument(benchmark::State& state) { Read(state, LargeDocument(state.range(0))); }
BENCHMARK(BM_ReadLargeDocument)->Arg(64 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

void BM_ReadSmallGroups(benchmark::State& state) { Read(state, SmallGroups(state.range(0))); }
BENCHMARK(BM_ReadSmallGroups)->Arg(64 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
