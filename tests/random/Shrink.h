// Delta debugging: the shortest list found that still fails, by removing chunks of halving size
// and then single items, keeping each removal after which the list still fails.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace random_use {

// `fails` replays a candidate list; `budget` bounds the number of replays.
template <class T>
std::vector<T> Shrink(std::vector<T> failing, const std::function<bool(const std::vector<T>&)>& fails,
                      int budget = 400) {
  auto without = [](const std::vector<T>& list, std::size_t begin, std::size_t end) {
    std::vector<T> rest(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(begin));
    rest.insert(rest.end(), list.begin() + static_cast<std::ptrdiff_t>(end), list.end());
    return rest;
  };
  std::size_t chunk = failing.size() / 2;
  while (chunk >= 1 && budget > 0) {
    bool removed = false;
    for (std::size_t begin = 0; begin < failing.size() && budget > 0;) {
      std::vector<T> candidate = without(failing, begin, std::min(begin + chunk, failing.size()));
      --budget;
      if (!candidate.empty() && fails(candidate)) {
        failing = std::move(candidate);
        removed = true;
      } else {
        begin += chunk;
      }
    }
    // Single items go on until a pass removes nothing; larger chunks halve after each pass.
    if (chunk == 1 && !removed) break;
    if (chunk > 1) chunk /= 2;
  }
  return failing;
}

}  // namespace random_use
