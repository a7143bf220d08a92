#include "game/games/DotShapes.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"

namespace game::dot_shapes {

namespace {

const std::array<DotShape, kLastNumeral>& shapes() {
  static const std::array<DotShape, kLastNumeral> table = {{
      {8,
       8,
       {{445.1f, 210.3f},
        {467.1f, 334.1f},
        {463.1f, 437.9f},
        {415.2f, 478.8f},
        {545.9f, 565.7f},
        {609.8f, 454.9f},
        {599.9f, 347.1f},
        {593.9f, 196.3f},
        {446.1f, 210.3f}}},
      {12,
       12,
       {{353.3f, 452.9f},
        {449.1f, 566.7f},
        {596.9f, 564.7f},
        {652.8f, 429.9f},
        {552.9f, 290.2f},
        {658.8f, 290.2f},
        {689.7f, 230.3f},
        {547.9f, 207.3f},
        {422.1f, 238.2f},
        {487, 331.1f},
        {533, 446.9f},
        {446.1f, 385},
        {353.3f, 452.9f}}},
      {11,
       11,
       {{397.2f, 560.7f},
        {544.9f, 556.7f},
        {641.8f, 465.9f},
        {592.9f, 344.1f},
        {606.8f, 251.2f},
        {515, 201.3f},
        {384.2f, 237.2f},
        {509, 306.1f},
        {423.1f, 363},
        {537, 432.9f},
        {424.1f, 469.9f},
        {396.2f, 558.7f}}},
      {9,
       9,
       {{511, 561.7f},
        {585.9f, 475.9f},
        {588.9f, 372},
        {672.7f, 345.1f},
        {595.9f, 275.2f},
        {559.9f, 203.3f},
        {510, 266.2f},
        {351.3f, 330.1f},
        {416.2f, 461.9f},
        {511, 561.7f}}},
      {13,
       13,
       {{399.2f, 530.8f},
        {508, 563.7f},
        {615.8f, 580.7f},
        {634.8f, 491.8f},
        {475.1f, 449.9f},
        {600.9f, 415},
        {628.8f, 292.2f},
        {528, 189.3f},
        {384.2f, 238.2f},
        {396.2f, 306.1f},
        {498, 265.2f},
        {531, 356},
        {403.2f, 380},
        {399.2f, 530.8f}}},
      {9,
       8,
       {{653.8f, 482.8f},
        {544.9f, 569.7f},
        {392.2f, 499.8f},
        {371.2f, 366},
        {406.2f, 246.2f},
        {541, 211.3f},
        {625.8f, 295.1f},
        {587.9f, 415},
        {478.1f, 447.9f},
        {478.1f, 447.9f}}},
      {14,
       14,
       {{361.2f, 553.7f},
        {498, 578.7f},
        {636.8f, 563.7f},
        {610.8f, 415.9f},
        {642.8f, 343.1f},
        {595.9f, 290.2f},
        {606.8f, 211.3f},
        {534, 195.3f},
        {521, 255.2f},
        {494, 305.1f},
        {530, 351.1f},
        {500, 402},
        {519, 453.9f},
        {400.2f, 460.9f},
        {360.3f, 552.7f}}},
      {10,
       10,
       {{458.1f, 558.7f},
        {601.9f, 555.7f},
        {647.8f, 485.8f},
        {601.9f, 399},
        {651.8f, 309.1f},
        {603.9f, 219.3f},
        {422.1f, 211.3f},
        {373.2f, 313.1f},
        {442.1f, 404},
        {412.2f, 488.8f},
        {458.1f, 559.7f}}},
      {10,
       10,
       {{569.9f, 568.7f},
        {656.8f, 455.9f},
        {643.8f, 328.1f},
        {575.9f, 210.3f},
        {429.1f, 213.3f},
        {370.2f, 285.2f},
        {531, 312.1f},
        {401.2f, 349.1f},
        {367.2f, 463.9f},
        {422.1f, 560.7f},
        {568.9f, 566.7f}}},
  }};
  return table;
}

}  // namespace

const DotShape& shapeOf(int numeral) {
  if (numeral < kFirstNumeral || numeral > kLastNumeral) {
    engine::Log::warning("join the dots: no shape for numeral %d, showing %d", numeral,
                         kFirstNumeral);
    numeral = kFirstNumeral;
  }
  return shapes()[static_cast<size_t>(numeral - kFirstNumeral)];
}

engine::Vec2 outlineCentre(const DotShape& shape) {
  const auto byX = [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; };
  const auto byY = [](engine::Vec2 a, engine::Vec2 b) { return a.y < b.y; };
  const auto [left, right] = std::minmax_element(shape.dots.begin(), shape.dots.end(), byX);
  const auto [bottom, top] = std::minmax_element(shape.dots.begin(), shape.dots.end(), byY);
  return {(left->x + right->x) / 2, (bottom->y + top->y) / 2};
}

}  // namespace game::dot_shapes
