/*
 * Looks up, from the card count alone, where the cards of a memory board stand, how much they
 * shrink and which size comes next. The slot tables are compile-time constants, so a returned span
 * stays valid for the whole run and no call depends on an earlier one. A new size needs a table, a
 * case in the slot lookup and a place in the size chain.
 */
#include "game/games/MatchLayout.h"

#include <array>

namespace game::match_layout {

namespace {

constexpr std::array<engine::Vec2, 4> kFour{{{384, 506}, {640, 506}, {384, 270}, {640, 270}}};
constexpr std::array<engine::Vec2, 6> kSix{
    {{270, 506}, {512, 506}, {755, 506}, {270, 270}, {512, 270}, {755, 270}}};
constexpr std::array<engine::Vec2, 8> kEight{{{167, 506},
                                              {399, 506},
                                              {627, 506},
                                              {856, 506},
                                              {167, 270},
                                              {399, 270},
                                              {627, 270},
                                              {856, 270}}};

// Fills row by row, so slot = row * Columns + column: in kTwelve, slot 5 is row 1, column 1, at
// (411, 387).
template <size_t Columns, size_t Rows>
constexpr std::array<engine::Vec2, Columns * Rows> grid(const std::array<float, Columns>& x,
                                                        const std::array<float, Rows>& y) {
  std::array<engine::Vec2, Columns * Rows> slots{};
  for (size_t row = 0; row < Rows; ++row) {
    for (size_t column = 0; column < Columns; ++column)
      slots[row * Columns + column] = {x[column], y[row]};
  }
  return slots;
}

constexpr auto kTwelve = grid<4, 3>({202, 411, 616, 819}, {595, 387, 184});
constexpr auto kSixteen = grid<4, 4>({232, 421, 605, 795}, {635, 472, 306, 141});

}  // namespace

std::span<const engine::Vec2> slots(int cards) {
  switch (cards) {
    case 4:
      return kFour;
    case 6:
      return kSix;
    case 8:
      return kEight;
    case 12:
      return kTwelve;
    case 16:
      return kSixteen;
    // An unknown count gives an empty span, so check the size before indexing.
    default:
      return {};
  }
}

float cardScale(int cards) {
  if (cards == 12) return 0.9f;
  if (cards == 16) return 0.8f;
  return 1.0f;
}

int nextSize(int cards) {
  switch (cards) {
    case 4:
      return 6;
    case 6:
      return 8;
    case 8:
      return 12;
    case 12:
      return 16;
    default:
      return 0;
  }
}

}  // namespace game::match_layout
