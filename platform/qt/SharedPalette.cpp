#include "platform/qt/SharedPalette.h"

#include <algorithm>
#include <vector>

namespace platform {

QPalette SharedPalette(const QPalette& palette) {
  // A program has a handful of colour sets; a few more than that are kept, the latest used last.
  constexpr std::size_t kKept = 8;
  static std::vector<QPalette> kept;
  auto it = std::find(kept.begin(), kept.end(), palette);  // compares every colour of every group
  if (it == kept.end()) {
    if (kept.size() == kKept) kept.erase(kept.begin());
    kept.push_back(palette);
  } else {
    std::rotate(it, it + 1, kept.end());
  }
  QPalette shared = kept.back();
  shared.setCurrentColorGroup(palette.currentColorGroup());  // not part of the key
  return shared;
}

}  // namespace platform
