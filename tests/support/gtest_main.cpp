// Runs the unit tests with the window system's run-time started, headless unless told otherwise.
// Started through a link named after one test file (build/tests/ComponentTest), it runs only the
// tests of unit/ComponentTest.cpp, within any --gtest_filter given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/system/Runtime.h"

// fontconfig, under Qt's font database, keeps caches for the life of the process that
// LeakSanitizer reports at exit; they are not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

constexpr std::string_view kProgramName = "UnitTests";

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// GoogleTest's pattern match: '*' any text, '?' one character.
bool Matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') return Matches(pattern.substr(1), name) || (!name.empty() && Matches(pattern, name.substr(1)));
  return !name.empty() && (pattern[0] == '?' || pattern[0] == name[0]) && Matches(pattern.substr(1), name.substr(1));
}

bool MatchesAny(std::string_view patterns, std::string_view name) {
  while (true) {
    const std::size_t colon = patterns.find(':');
    if (Matches(patterns.substr(0, colon), name)) return true;
    if (colon == std::string_view::npos) return false;
    patterns.remove_prefix(colon + 1);
  }
}

// A filter naming every test of unit/FILE.cpp that the given filter ("POSITIVE[-NEGATIVE]") lets through.
std::string FilterForFile(std::string_view file, std::string_view filter) {
  const std::size_t dash = filter.find('-');
  std::string_view positive = filter.substr(0, dash);
  const std::string_view negative = dash == std::string_view::npos ? "" : filter.substr(dash + 1);
  if (positive.empty()) positive = "*";
  const std::string ending = "/unit/" + std::string(file) + ".cpp";
  std::string names;
  const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      const std::string_view path = test.file();
      if (path.size() < ending.size() || path.substr(path.size() - ending.size()) != ending) continue;
      const std::string name = std::string(suite.name()) + "." + test.name();
      if (!MatchesAny(positive, name) || (!negative.empty() && MatchesAny(negative, name))) continue;
      names += (names.empty() ? "" : ":") + name;
    }
  }
  return names.empty() ? "-*" : names;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const std::string_view called = BaseName(argv[0]);
  if (called != kProgramName) ::testing::GTEST_FLAG(filter) = FilterForFile(called, ::testing::GTEST_FLAG(filter));
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::StartRuntime(argc, argv);
  return RUN_ALL_TESTS();
}
