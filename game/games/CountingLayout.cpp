#include "game/games/CountingLayout.h"

#include <array>
#include <tuple>
#include <vector>

#include "game/shell/Answers.h"

namespace game::counting_layout {

namespace {

using engine::Vec2;

// Flower n of a count stands at entry n - 1 of the count's row (tables/counting_flowers.json, which
// the asset generator draws the bushes from).
const auto kFlowerPositions = std::to_array<std::vector<Vec2>>({
#include "game/games/tables/counting_flowers.inc"
});
static_assert(std::tuple_size_v<decltype(kFlowerPositions)> == kHighestNumber,
              "one row per count, 1 to kHighestNumber");

}  // namespace

std::span<const Vec2> flowerPositions(int count) {
  if (count < 1 || count > static_cast<int>(kFlowerPositions.size())) return {};
  return kFlowerPositions[static_cast<size_t>(count - 1)];
}

}  // namespace game::counting_layout
