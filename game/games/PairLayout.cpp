/*
 * Gives the places and the scale of the objects on a board from their count; both lookups are
 * independent and keep no state.
 */
#include "game/games/PairLayout.h"

#include <vector>

namespace game::pair_layout {

namespace {

using engine::Vec2;

// Row count - 1 holds exactly count points, so a changed row must keep its length.
const std::array<std::vector<Vec2>, 10> kObjectPositions = {{
    {{119, 225}},
    {{73, 212}, {170, 212}},
    {{75, 258}, {170, 258}, {122, 171}},
    {{73, 261}, {170, 261}, {73, 170}, {170, 170}},
    {{65, 291}, {170, 291}, {65, 214}, {170, 214}, {118, 159}},
    {{55, 248}, {124, 248}, {194, 248}, {55, 178}, {124, 178}, {194, 178}},
    {{52, 295}, {121, 295}, {193, 295}, {52, 228}, {121, 228}, {193, 228}, {121, 160}},
    {{52, 295}, {121, 295}, {193, 295}, {52, 228}, {121, 228}, {193, 228}, {82, 160}, {158, 160}},
    {{52, 295},
     {121, 295},
     {193, 295},
     {52, 228},
     {121, 228},
     {193, 228},
     {52, 160},
     {121, 160},
     {193, 160}},
    {{55, 303},
     {124, 303},
     {190, 303},
     {55, 248},
     {124, 248},
     {190, 248},
     {55, 193},
     {124, 193},
     {190, 193},
     {55, 132}},
}};

}  // namespace

std::span<const Vec2> objectPositions(int count) {
  // Zero, negative and counts above 10 give an empty span instead of reading outside the table.
  if (count < 1 || count > static_cast<int>(kObjectPositions.size())) return {};
  return kObjectPositions[static_cast<size_t>(count - 1)];
}

float objectScale(int count) {
  // Tested from the largest down, so the first match decides: 7 fails the first test, passes the
  // second and gets 0.5.
  if (count >= 10) return 0.4f;
  if (count >= 6) return 0.5f;
  if (count >= 2) return 0.6f;
  return 1.0f;
}

}  // namespace game::pair_layout
