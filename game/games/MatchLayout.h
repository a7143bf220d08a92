#pragma once
// The memory match's boards: the design positions of each size's slots, row by row from the top,
// and the extra card scale of the crowded boards.
#include <span>

#include "engine/base/Vec2.h"

namespace game::match_layout {

inline constexpr int kMaxCards = 16;
inline constexpr int kMaxPairs = kMaxCards / 2;

// The slots of a board of cards cards (4, 6, 8, 12 or 16); empty for any other count.
std::span<const engine::Vec2> slots(int cards);
// Times the uniform scale: 0.9 for 12 cards, 0.8 for 16, else 1.
float cardScale(int cards);
// The board size after cards (4 6 8 12 16 -> 6 8 12 16 6); 0 after 16, when the picker follows.
int nextSize(int cards);

}  // namespace game::match_layout
