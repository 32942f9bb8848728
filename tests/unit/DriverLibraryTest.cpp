// The driver library binding against our stand-in library and incomplete variants of it, and
// where libraries are looked for.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "driver/LLZELWDM.h"
#include "platform/system/Library.h"
#include "support/EnvironmentVariable.h"

namespace {

namespace fs = std::filesystem;

const std::string kLibrary = "libZELWDM.so";
const std::string kStandinDir = VELA_STANDIN_DRIVER_DIR;
const std::string kWithoutRelOutPortDWord = VELA_DRIVER_VARIANTS_DIR "/without-RelOutPortDWord";
const std::string kWithoutGetNumCards = VELA_DRIVER_VARIANTS_DIR "/without-GetNumCards";

template <typename Function>
const void* Address(Function function) {
  return reinterpret_cast<const void*>(function);
}

struct Reference {
  std::string name;
  const void* address;
};

// Every reference of the binding, in lookup order.
std::vector<Reference> References() {
  std::vector<Reference> references;
#define REFERENCE(Result, Name, Parameters, Answer) references.push_back({#Name, Address(driver::Name)});
  VELA_DRIVER_ENTRY_POINTS(REFERENCE)
#undef REFERENCE
  return references;
}

// The names of the references that are bound.
std::vector<std::string> BoundNames() {
  std::vector<std::string> names;
  for (const Reference& reference : References())
    if (reference.address) names.push_back(reference.name);
  return names;
}

std::vector<std::string> AllNamesBut(const std::string& missing) {
  std::vector<std::string> names;
  for (const Reference& reference : References())
    if (reference.name != missing) names.push_back(reference.name);
  return names;
}

// Whether the process has loaded a library from inside `folder`.
bool LoadedFrom(const fs::path& folder) {
  struct Search {
    std::string prefix;
    bool found = false;
  } search{folder.string() + "/"};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        if (info->dlpi_name && std::string(info->dlpi_name).rfind(s->prefix, 0) == 0) s->found = true;
        return 0;
      },
      &search);
  return search.found;
}

// A fresh folder of its own under the test's temporary folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = fs::path(testing::TempDir()) / "vela-driver-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a folder like " << pattern;
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }
  // A copy of a library file here: a file the process has never loaded.
  fs::path Plant(const std::string& fromFolder) const {
    fs::copy_file(fs::path(fromFolder) / kLibrary, path_ / kLibrary);
    return path_ / kLibrary;
  }

 private:
  fs::path path_;
};

class DriverBinding : public testing::Test {
 protected:
  void SetUp() override {
    driver::UnbindDriverLibrary();
    path_.Unset();
    if (platform::LoadLibrary(kLibrary))
      GTEST_SKIP() << kLibrary << " is installed in a system folder; these tests need it absent";
  }
  void TearDown() override { driver::UnbindDriverLibrary(); }

  // The library is found in this folder and nowhere else.
  void UseFolder(const std::string& folder) const { path_.Set(folder); }

  EnvironmentVariable path_{"LD_LIBRARY_PATH"};
  EnvironmentVariable cards_{"VELA_STANDIN_CARDS"};
};

TEST_F(DriverBinding, NoLibraryBindsNothingAndTheNextCallTriesAgain) {
  driver::LoadDriverLibrary();
  driver::LoadDriverLibrary();
  EXPECT_FALSE(driver::DriverAvailable);
  EXPECT_TRUE(BoundNames().empty());

  UseFolder(kStandinDir);
  driver::LoadDriverLibrary();
  EXPECT_TRUE(driver::DriverAvailable);
  EXPECT_EQ(BoundNames().size(), 33u);
}

TEST_F(DriverBinding, IncompleteLibraryBindsWhatItHasAndIsNotAvailable) {
  cards_.Set("3");
  for (const auto& [folder, missing] : {std::pair{kWithoutRelOutPortDWord, "RelOutPortDWord"},
                                        std::pair{kWithoutGetNumCards, "GetNumCards"}}) {
    SCOPED_TRACE(missing);
    driver::UnbindDriverLibrary();
    UseFolder(folder);
    driver::LoadDriverLibrary();
    EXPECT_FALSE(driver::DriverAvailable);
    EXPECT_EQ(BoundNames(), AllNamesBut(missing));
    if (driver::GetNumCards) {
      EXPECT_EQ(driver::GetNumCards(), 3);
    }

    // The next call loads again and looks every name up anew.
    UseFolder(kStandinDir);
    driver::LoadDriverLibrary();
    EXPECT_TRUE(driver::DriverAvailable);
    EXPECT_EQ(BoundNames().size(), 33u);
  }
}

TEST_F(DriverBinding, CompleteBindingIsNeverRedone) {
  UseFolder(kStandinDir);
  driver::LoadDriverLibrary();
  ASSERT_TRUE(driver::DriverAvailable);
  // Each reference is the library's own entry point of that name.
  void* standin = dlopen((kStandinDir + "/" + kLibrary).c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(standin, nullptr);
  for (const Reference& reference : References())
    EXPECT_EQ(reference.address, dlsym(standin, reference.name.c_str())) << reference.name;
  dlclose(standin);  // drops only the count that RTLD_NOLOAD added

  // With an incomplete library first on the path, a further call loads nothing and changes nothing.
  ScratchFolder other;
  other.Plant(kWithoutRelOutPortDWord);
  UseFolder(other.path());
  const std::vector<Reference> before = References();
  driver::LoadDriverLibrary();
  EXPECT_TRUE(driver::DriverAvailable);
  EXPECT_FALSE(LoadedFrom(other.path()));
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(References()[i].address, before[i].address);
}

// What the probe program reports when started in `folder` with LD_LIBRARY_PATH set to
// `pathList` from the start, as the system's loader reads it.
std::string ProbeIn(const fs::path& folder, const std::string& pathList) {
  const std::string command = "cd '" + folder.string() + "' && LD_LIBRARY_PATH='" + pathList +
                              "' VELA_STANDIN_CARDS=2 '" VELA_DRIVER_PROBE "'";
  std::string report;
  if (FILE* out = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, out)) report.append(buffer, n);
    if (pclose(out) != 0) report += "probe failed\n";
  }
  return report;
}

TEST_F(DriverBinding, LibraryPlantedInTheCurrentFolderIsNeverLoaded) {
  ScratchFolder here;
  const fs::path planted = here.Plant(kStandinDir);
  const std::string nothing = "available 0\nGetNumCards none\n";
  // Each of these, but the last, makes the system's loader search the current folder.
  const std::pair<std::string, std::string> cases[] = {
      {":/usr/local/lib", nothing},
      {"/usr/local/lib:", nothing},
      {"/usr/local/lib::/usr/lib", nothing},
      {";/usr/local/lib", nothing},
      {".", nothing},
      {"./", nothing},
      {here.path().string(), "available 1\nGetNumCards 2\nloaded " + planted.string() + "\n"},
  };
  for (const auto& [pathList, report] : cases) EXPECT_EQ(ProbeIn(here.path(), pathList), report) << pathList;
}

TEST_F(DriverBinding, NameWithAFolderIsRefused) {
  // The bare name would load from the path; these name the same file through folders.
  UseFolder(kStandinDir);
  ASSERT_NE(platform::LoadLibrary(kLibrary), nullptr);
  const fs::path previous = fs::current_path();
  fs::current_path(fs::path(kStandinDir).parent_path());
  const std::string folderName = fs::path(kStandinDir).filename().string();
  for (const std::string& name : {kStandinDir + "/" + kLibrary, folderName + "/" + kLibrary,
                                  "./" + folderName + "/" + kLibrary, std::string(".."), std::string("."),
                                  std::string(), kLibrary + std::string(1, '\0')}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(platform::LoadLibrary(name), nullptr);
  }
  fs::current_path(previous);
}

TEST_F(DriverBinding, StandinCountsTheCardsOfItsEnvironmentVariable) {
  UseFolder(kStandinDir);
  driver::LoadDriverLibrary();
  ASSERT_TRUE(driver::GetNumCards);
  cards_.Unset();
  EXPECT_EQ(driver::GetNumCards(), 0);
  for (const auto& [text, count] : {std::pair{"3", 3}, {"0", 0}, {"-2", -2}, {"", 0}, {"three", 0},
                                    {"3x", 0}, {"4294967299", 0}, {"2147483647", 2147483647}}) {
    cards_.Set(text);
    EXPECT_EQ(driver::GetNumCards(), count) << '"' << text << '"';
  }
  // The other entry points answer without touching anything.
  EXPECT_EQ(driver::InPortB(0x300), 0xFF);
  EXPECT_EQ(driver::RelInPortDWord(0, 4), 0xFFFFFFFFu);
  EXPECT_LT(driver::CloseCard(0), 0);
}

TEST(LibrarySearch, OnlyAbsoluteFoldersOfTheLibraryPathAreSearched) {
  using Folders = std::vector<std::string>;
  const std::pair<const char*, Folders> cases[] = {
      {"", {}},
      {":/usr/local/lib", {"/usr/local/lib"}},
      {"/a::/b:", {"/a", "/b"}},
      {"/a;/b", {"/a", "/b"}},
      {".:./lib:lib:../x", {}},
      {"/a/:/a//:/", {"/a", "/"}},
      {"$ORIGIN/lib:/opt/$LIB:/c", {"/c"}},
  };
  for (const auto& [pathList, folders] : cases) EXPECT_EQ(platform::AbsoluteLibraryFolders(pathList), folders) << pathList;
}

TEST(LibrarySearch, LoaderConfigurationIsReadWithItsIncludes) {
  ScratchFolder config;
  fs::create_directory(config.path() / "conf.d");
  auto write = [&](const fs::path& file, const std::string& text) { std::ofstream(config.path() / file) << text; };
  write("main.conf", "# the loader's folders\ninclude conf.d/*.conf\n  /opt/a/  # trailing note\n"
                     "relative/dir\nhwcap 0 nosegneg\n/opt/a\n");
  write("conf.d/1.conf", "/opt/b\n");
  write("conf.d/2.conf", "/opt/c\ninclude 2.conf\n");  // includes itself
  EXPECT_EQ(platform::LoaderConfigFolders(config.path() / "main.conf"),
            (std::vector<std::string>{"/opt/b", "/opt/c", "/opt/a"}));
  EXPECT_TRUE(platform::LoaderConfigFolders(config.path() / "missing.conf").empty());
}

// Ten files that each include all ten, themselves too, through two names: read on every path
// to the include depth, they would be read about two billion times.
TEST(LibrarySearch, FilesThatIncludeEachOtherAreReadABoundedNumberOfTimes) {
  ScratchFolder config;
  fs::create_directory(config.path() / "conf.d");
  std::ofstream(config.path() / "main.conf") << "include conf.d/*.conf\n";
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) {
    expected.push_back("/opt/" + std::to_string(i));
    std::ofstream(config.path() / "conf.d" / (std::to_string(i) + ".conf"))
        << expected.back() << "\ninclude *.conf ../conf.d/" << i << ".conf\n";
  }
  EXPECT_EQ(platform::LoaderConfigFolders(config.path() / "main.conf"), expected);
}

TEST(LibrarySearch, SearchPathHasTheLibraryPathFirstAndNoRelativeFolder) {
  EnvironmentVariable path("LD_LIBRARY_PATH");
  path.Set(":/opt/first:.:relative:/opt/second");
  const std::vector<std::string> folders = platform::LibrarySearchPath();
  ASSERT_GE(folders.size(), 4u);
  EXPECT_EQ(folders[0], "/opt/first");
  EXPECT_EQ(folders[1], "/opt/second");
  for (const std::string& folder : folders) EXPECT_EQ(folder[0], '/') << folder;
  EXPECT_NE(std::find(folders.begin(), folders.end(), "/usr/lib"), folders.end());
}

}  // namespace
