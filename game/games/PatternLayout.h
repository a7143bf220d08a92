#pragma once
// Where the complete-the-pattern activity puts things, in design points (1024 x 768) unless said
// otherwise, and how fast its characters move.
#include <array>

#include "engine/base/Vec2.h"

namespace game::pattern_layout {

inline constexpr int kBoards = 5;

inline constexpr std::array<engine::Vec2, kBoards> kBoardPositions = {
    engine::Vec2{116, 543}, {314, 543}, {510, 543}, {705, 543}, {898, 543}};
// The invisible drop areas of the gaps, above the boards.
inline constexpr std::array<engine::Vec2, kBoards> kGapTargets = {
    engine::Vec2{113, 619}, {314, 619}, {510, 619}, {704, 619}, {896, 619}};

// On a board, in its own pixels. The 10 is two characters side by side: smaller, and its 0 right
// of the centre, so that the pair (about 486 skeleton units across) stays on the 112-pixel board.
inline constexpr engine::Vec2 kCharacterOnBoard{56, 49};
inline constexpr float kBoardCharacterScale = 0.35f;
inline constexpr engine::Vec2 kTenOnBoard{80, 49};
inline constexpr float kTenBoardScale = 0.21f;
// In the 10's own (skeleton) coordinates.
inline constexpr engine::Vec2 kTensOne{-244, -4};

// Floating characters drift from the right edge to the left one along the bottom; right ones
// drift a little above wrong ones.
inline constexpr float kFloatScale = 0.5f;
inline constexpr float kFloatStartX = 1200;
inline constexpr float kFloatEndX = -300;
inline constexpr float kWrongFloatY = 100;
inline constexpr float kRightFloatY = 130;
inline constexpr double kFloatSeconds = 10.0;
// A released character falls to this height.
inline constexpr float kFallY = -500;

// The extra wait after a flip before the character idles again, by board.
inline constexpr std::array<double, kBoards> kFlipRestSeconds = {0.5, 0.4, 0.7, 0.8, 0.11};

}  // namespace game::pattern_layout
