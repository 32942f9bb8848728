#include "platform/system/Library.h"

#include <dlfcn.h>
#include <glob.h>
#include <sys/auxv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// "/usr/lib/" -> "/usr/lib"; empty for a folder we do not search.
std::string AbsoluteFolder(std::string folder) {
  if (folder.empty() || folder[0] != '/' || folder.find('$') != std::string::npos) return {};
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

void AddOnce(std::vector<std::string>& folders, const std::string& folder) {
  if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
    folders.push_back(folder);
}

// Included files may include further files, up to this depth.
constexpr int kMaxIncludeDepth = 8;

// A file's identity on disk, whatever the path that names it.
using FileId = std::pair<dev_t, ino_t>;

// `read` holds the depth at which each file was read. Files that include each other many times
// over would otherwise be read as often as there are paths through them; a file met again no
// nearer the top than before adds nothing, as all it reaches was reached then.
void ReadLoaderConfig(const std::string& configFile, int depth, std::map<FileId, int>& read,
                      std::vector<std::string>& folders) {
  if (depth > kMaxIncludeDepth) return;
  struct stat info {};
  if (stat(configFile.c_str(), &info) != 0) return;
  auto [earlier, first] = read.try_emplace({info.st_dev, info.st_ino}, depth);
  if (!first) {
    if (earlier->second <= depth) return;
    earlier->second = depth;
  }
  std::ifstream in(configFile);
  std::string line;
  while (std::getline(in, line)) {
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    bool include = line.compare(0, 7, "include") == 0 && line.size() > 7 && IsBlank(line[7]);
    bool hwcap = line.compare(0, 5, "hwcap") == 0 && line.size() > 5 && IsBlank(line[5]);
    if (hwcap) continue;
    if (!include) {
      AddOnce(folders, AbsoluteFolder(line));
      continue;
    }
    // Patterns of files to read in, relative ones from the including file's folder.
    std::istringstream patterns(line.substr(8));
    std::string pattern;
    while (patterns >> pattern) {
      if (pattern[0] != '/') {
        size_t slash = configFile.rfind('/');
        pattern = (slash == std::string::npos ? std::string(".") : configFile.substr(0, slash)) + "/" + pattern;
      }
      glob_t found{};
      if (glob(pattern.c_str(), 0, nullptr, &found) == 0) {
        for (size_t i = 0; i < found.gl_pathc; ++i) ReadLoaderConfig(found.gl_pathv[i], depth + 1, read, folders);
      }
      globfree(&found);
    }
  }
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> AbsoluteLibraryFolders(const std::string& pathList) {
  // The loader separates entries with colons and semicolons alike.
  std::vector<std::string> folders;
  size_t start = 0;
  while (start <= pathList.size()) {
    size_t end = pathList.find_first_of(":;", start);
    if (end == std::string::npos) end = pathList.size();
    AddOnce(folders, AbsoluteFolder(pathList.substr(start, end - start)));
    start = end + 1;
  }
  return folders;
}

std::vector<std::string> LoaderConfigFolders(const std::string& configFile) {
  std::vector<std::string> folders;
  std::map<FileId, int> read;
  ReadLoaderConfig(configFile, 0, read, folders);
  return folders;
}

std::vector<std::string> LibrarySearchPath() {
  std::vector<std::string> folders;
  // The loader ignores LD_LIBRARY_PATH in a program that runs with raised privileges.
  const char* pathList = getauxval(AT_SECURE) ? nullptr : std::getenv("LD_LIBRARY_PATH");
  if (pathList) folders = AbsoluteLibraryFolders(pathList);
  for (const std::string& folder : LoaderConfigFolders("/etc/ld.so.conf")) AddOnce(folders, folder);
#ifdef VELA_LIBRARY_ARCHITECTURE
  AddOnce(folders, "/lib/" VELA_LIBRARY_ARCHITECTURE);
  AddOnce(folders, "/usr/lib/" VELA_LIBRARY_ARCHITECTURE);
#endif
  AddOnce(folders, "/lib");
  AddOnce(folders, "/usr/lib");
  return folders;
}

HMODULE LoadLibrary(const std::string& fileName) {
  // A name with a folder in it would load from there; only bare names go to the search path.
  if (fileName.empty() || fileName == "." || fileName == ".." ||
      fileName.find_first_of(std::string("/\0", 2)) != std::string::npos)
    return nullptr;
  // The bare name never reaches dlopen, which would search LD_LIBRARY_PATH as it stood at
  // start, empty entries and "." (the current folder) included. As the loader does, a file
  // that does not load (another architecture, say) does not end the search.
  for (const std::string& folder : LibrarySearchPath()) {
    std::string path = (folder == "/" ? folder : folder + "/") + fileName;
    if (!IsRegularFile(path)) continue;
    if (HMODULE library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
  }
  return nullptr;
}

void* GetProcAddress(HMODULE library, const std::string& name) {
  if (!library || name.empty()) return nullptr;
  return dlsym(library, name.c_str());
}

std::string LibraryFileName(const std::string& stem) { return "lib" + stem + ".so"; }

}  // namespace platform
