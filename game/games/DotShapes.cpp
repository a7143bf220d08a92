/*
 * Hands out the dot shape of a numeral from a table built once, on the first call, and finds the
 * middle of a shape's dots.
 */
#include "game/games/DotShapes.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/base/Log.h"

namespace game::dot_shapes {

namespace {

const std::array<DotShape, kLastNumeral>& shapes() {
  // tables/dot_numerals.json, which the asset generator draws the outlines and lines from.
  static const auto table = std::to_array<DotShape>({
#include "game/games/tables/dot_numerals.inc"
  });
  static_assert(std::tuple_size_v<decltype(table)> == kLastNumeral, "one shape per numeral");
  return table;
}

}  // namespace

const DotShape& shapeOf(int numeral) {
  if (numeral < kFirstNumeral || numeral > kLastNumeral) {
    engine::Log::warning("join the dots: no shape for numeral %d, showing %d", numeral,
                         kFirstNumeral);
    // Falling back keeps the index below inside the table.
    numeral = kFirstNumeral;
  }
  return shapes()[static_cast<size_t>(numeral - kFirstNumeral)];
}

// Takes the midpoint of the extremes, not the mean: x values 10, 20 and 90 give 50, not 40. The
// shape needs at least one dot, since the iterators found are dereferenced.
engine::Vec2 outlineCentre(const DotShape& shape) {
  const auto byX = [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; };
  const auto byY = [](engine::Vec2 a, engine::Vec2 b) { return a.y < b.y; };
  const auto [left, right] = std::minmax_element(shape.dots.begin(), shape.dots.end(), byX);
  const auto [bottom, top] = std::minmax_element(shape.dots.begin(), shape.dots.end(), byY);
  return {(left->x + right->x) / 2, (bottom->y + top->y) / 2};
}

}  // namespace game::dot_shapes
