#pragma once
// Where the count-and-pair activity puts things, in design points (1024 x 768) unless said
// otherwise.
#include <array>
#include <span>

#include "engine/base/Vec2.h"

namespace game::pair_layout {

inline constexpr int kBoards = 4;

inline constexpr std::array<engine::Vec2, kBoards> kBoardPositions = {
    engine::Vec2{137, 460}, {382, 460}, {630, 460}, {882, 460}};
// The invisible drop areas over the boards.
inline constexpr std::array<engine::Vec2, kBoards> kDropTargets = {
    engine::Vec2{133, 450}, {378, 450}, {622, 450}, {875, 450}};
// Bottom slots 1..4 of the characters, and the x a 10 stands at instead (its 1 is to its left).
inline constexpr std::array<engine::Vec2, kBoards> kBottomSlots = {
    engine::Vec2{93, 49}, {344, 49}, {594, 49}, {845, 49}};
inline constexpr std::array<float, kBoards> kTenSlotX = {135, 382, 629, 888};

inline constexpr float kCharacterScale = 0.35f;
// In the 10's own (skeleton) coordinates.
inline constexpr engine::Vec2 kTensOne{-244, -4};

// On a board, in its own pixels.
inline constexpr engine::Vec2 kNumeralSlot{120, 61};
// The hand sits this far below the centre of board 1's first object (in the object's pixels).
inline constexpr float kHandDrop = 20;

// The pictures "object_%d.png" a board draws from, both ends included.
struct PictureRange {
  int low, high;
};
inline constexpr std::array<PictureRange, kBoards> kObjectPictures = {
    PictureRange{1, 4}, {5, 8}, {9, 12}, {13, 18}};

// Objects of a board holding count (1..10), in the board's pixels.
std::span<const engine::Vec2> objectPositions(int count);
// 1.0 for one object, 0.6 for 2..5, 0.5 for 6..9, 0.4 for ten.
float objectScale(int count);

}  // namespace game::pair_layout
