/*
 * Turns draws of the shared random source into bounded integers, and fills a span with them by
 * rejecting repeats.
 */
#include "game/games/RandomDraws.h"

#include <algorithm>

#include "engine/base/Random.h"

namespace game::draws {

int between(int low, int high) {
  // For 3..5 the span is 3, so a draw of 7 gives 3 + 1 = 4.
  const auto span = static_cast<uint32_t>(high - low + 1);
  return low + static_cast<int>(engine::Random::shared().next() % span);
}

void distinct(std::span<int> values, size_t filled, int low, int high) {
  while (filled < values.size()) {
    const int candidate = between(low, high);
    if (std::find(values.begin(), values.end(), candidate) == values.end())
      values[filled++] = candidate;
  }
}

}  // namespace game::draws
