// Files compiled into the program as bytes, found by name.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

struct TResource {
  const unsigned char* Data;
  std::size_t Size;
};

bool RegisterResource(const char* name, const unsigned char* data, std::size_t size);
const TResource* FindResource(std::string_view name);

}  // namespace platform
