#pragma once
// Where the counting activity puts things, in design points (1024 x 768) unless said otherwise.
#include <array>
#include <span>

#include "engine/base/Vec2.h"

namespace game::counting_layout {

// Slot 0..4 of the boards, left to right.
inline constexpr std::array<engine::Vec2, 5> kBoardSlots = {
    engine::Vec2{127, 126}, {312, 126}, {515, 126}, {709, 126}, {897, 126}};

inline constexpr engine::Vec2 kGrass{508, 320};

// On the board, in its own pixels.
inline constexpr engine::Vec2 kCharacter{56, 15};
inline constexpr float kCharacterScale = 0.35f;
// The ten stands as its 1 and its 0 side by side, smaller than a single numeral and closer than
// elsewhere (the 0's hand tucks behind the 1's foot), so that the pair, arms and all, stays on
// its board.
inline constexpr engine::Vec2 kTen{80, 25};
inline constexpr engine::Vec2 kTensOne{29, 25};
inline constexpr float kTenScale = 0.25f;

// The branches of count flowers (1..10), flower n on branch n. Six or more stand in two rows,
// the upper row first.
std::span<const engine::Vec2> flowerPositions(int count);

}  // namespace game::counting_layout
