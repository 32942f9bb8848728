// Reading a large generated layout: a form with groups of a hundred labels each, about 90 bytes
// per component as in a real layout file. Time per component stays flat as the file grows when
// loading is linear.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/controls/Forms.h"
#include "platform/layout/LayoutReader.h"
#include "platform/controls/StandardClasses.h"
#include "platform/system/Runtime.h"

namespace {

constexpr int kLabelsPerGroup = 100;

std::string GeneratedLayout(int components) {
  std::string text = "Big: TForm {\n  Caption = \"Many\"\n  Width = 800\n  Height = 600\n";
  int made = 0;
  for (int group = 0; made < components; ++group) {
    const std::string g = std::to_string(group);
    text += "  Group" + g + ": TPanel {\n    Width = 780\n    Height = 500\n";
    ++made;
    for (int i = 0; i < kLabelsPerGroup && made < components; ++i, ++made) {
      const std::string n = std::to_string(made);
      text += "    Label" + n + ": TLabel {\n      Left = " + std::to_string(i % 10 * 70) + "\n      Top = " +
              std::to_string(i / 10 * 40) + "\n      AutoSize = False\n      Caption = \"Label " + n + "\"\n    }\n";
    }
    text += "  }\n";
  }
  return text + "}\n";
}

void BM_LoadLargeLayout(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  const std::string text = GeneratedLayout(components);
  for (auto _ : state) {
    TComponent* form = ReadLayoutCreate(text, "big.layout", nullptr);
    benchmark::DoNotOptimize(form);
    state.PauseTiming();
    delete form;
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["per_component"] = benchmark::Counter(static_cast<double>(components),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadLargeLayout)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// Destroying the loaded form, which takes every component out of its owner and parent.
void BM_FreeLargeLayout(benchmark::State& state) {
  const std::string text = GeneratedLayout(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    TComponent* form = ReadLayoutCreate(text, "big.layout", nullptr);
    state.ResumeTiming();
    delete form;
  }
}
BENCHMARK(BM_FreeLargeLayout)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartRuntime(argc, argv);
  RegisterStandardClasses();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
