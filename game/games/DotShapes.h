#pragma once
// The dotted numerals 1..9: their dots in drawing order (design points; the last dot closes the
// outline on or next to the first), how many segments the child draws, how many of them have a
// line picture (the 6 closes with a segment of no length).
#include <vector>

#include "engine/base/Vec2.h"

namespace game::dot_shapes {

inline constexpr int kFirstNumeral = 1;
inline constexpr int kLastNumeral = 9;

struct DotShape {
  int DotedLineNo = 0;
  std::vector<engine::Vec2> dots;  // segmentCount() + 1 entries

  int segmentCount() const { return static_cast<int>(dots.size()) - 1; }
};

// The shape of numeral 1..9.
const DotShape& shapeOf(int numeral);

// The centre of the box round the shape's dots: where the numeral's character is centred once
// the outline is closed, so that it takes the outline's place whatever its skeleton's origin.
engine::Vec2 outlineCentre(const DotShape& shape);

}  // namespace game::dot_shapes
