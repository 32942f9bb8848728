// Files compiled into the program as bytes, found by name.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

struct TResource {
  const unsigned char* Data;
  std::size_t Size;
};

bool RegisterResource(const char* name, const unsigned char* data, std::size_t size);
const TResource* FindResource(std::string_view name);
// Every registered resource, in the order of their names.
std::vector<TResource> AllResources();

}  // namespace platform
