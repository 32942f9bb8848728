// Dynamic libraries, loaded by bare file name from the system's search path.
#pragma once

#include <string>
#include <vector>

namespace platform {

using HMODULE = void*;

// Null when the library cannot be loaded. Only a bare file name is accepted; it is looked for
// in the folders of LibrarySearchPath, in order, and the first file there that loads is loaded
// by its absolute path. The current folder is never searched.
HMODULE LoadLibrary(const std::string& fileName);
// Null when the library does not export the name.
void* GetProcAddress(HMODULE library, const std::string& name);
// The platform's file name for a library stem: "ZELWDM" -> "libZELWDM.so".
std::string LibraryFileName(const std::string& stem);

// The folders LoadLibrary searches, in order, each once: the absolute entries of
// LD_LIBRARY_PATH (none in a set-user-ID program), the folders of the loader's configuration
// /etc/ld.so.conf with the files it includes, then the system's own library folders.
std::vector<std::string> LibrarySearchPath();
// The absolute folders of a LD_LIBRARY_PATH value, in order. Empty entries, ".", relative
// folders and entries with loader variables ("$ORIGIN") are dropped: the loader would take the
// first three as the current folder, and we do not expand the last.
std::vector<std::string> AbsoluteLibraryFolders(const std::string& pathList);
// The absolute folders named by a loader configuration file and the files that its "include"
// lines name, in order; nothing for a file that cannot be read.
std::vector<std::string> LoaderConfigFolders(const std::string& configFile);

}  // namespace platform
