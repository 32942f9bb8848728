/*
 * Keeps one process-wide table from name to byte span; registering a name again replaces its span,
 * and lookups return pointers into the table.
 */
#include "platform/system/Resources.h"

#include <map>
#include <string>

namespace platform {
namespace {
// Built on first call, so registrations made while other files' statics initialize still find it.
std::map<std::string, TResource, std::less<>>& Table() {
  static std::map<std::string, TResource, std::less<>> table;
  return table;
}
}  // namespace

bool RegisterResource(const char* name, const unsigned char* data, std::size_t size) {
  Table()[name] = TResource{data, size};
  return true;
}

const TResource* FindResource(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

std::vector<TResource> AllResources() {
  std::vector<TResource> all;
  for (const auto& entry : Table()) all.push_back(entry.second);
  return all;
}

}  // namespace platform
