// Replays through each fuzzing check its seeds (tests/fuzz/NAME-seeds) and the inputs kept from
// earlier findings (tests/data/fuzz-regressions/NAME), so that the ordinary and the sanitizer
// builds see them on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzChecks.h"

namespace {

namespace fs = std::filesystem;
using fuzz_checks::Target;

// Collects the regular files directly inside the seeds folder and inside the regressions folder. A
// folder that is missing is skipped, subfolders are not entered, and the order is whatever
// directory_iterator yields.
std::vector<fs::path> InputsOf(const std::string& name) {
  std::vector<fs::path> files;
  for (const fs::path dir : {fs::path(VELA_FUZZ_DIR) / (name + "-seeds"),
                             fs::path(VELA_TEST_DATA) / "fuzz-regressions" / name}) {
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

// SetUpTestSuite runs once before the suite's tests; argc and argv are static so that they outlive
// the call.
class FuzzInputs : public ::testing::TestWithParam<Target> {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "FuzzInputsTest";
    static char* argv[] = {name, nullptr};
    fuzz_checks::SetUp(argc, argv);
  }
};

TEST_P(FuzzInputs, EveryKeptInputIsReadOrRefusedCleanly) {
  const Target& target = GetParam();
  const std::vector<fs::path> files = InputsOf(target.name);
  // Both folders together must hold at least one input.
  ASSERT_FALSE(files.empty()) << "no seeds for " << target.name;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    // Binary mode keeps the bytes exactly as stored, with no newline translation.
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NO_THROW(target.check(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
}

// gtest test names allow only letters, digits and underscores, so each '-' in a target name
// becomes '_'.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(fuzz_checks::Targets()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
