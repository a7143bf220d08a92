#pragma once
// The dotted numerals 1..9: their dots in drawing order (design points; the last dot closes the
// outline on or next to the first), how many segments the child draws, how many of them have a
// line picture (the 6 closes with a segment of no length) and where the numeral's character
// stands once the outline is closed.
#include <vector>

#include "engine/base/Vec2.h"

namespace game::dot_shapes {

inline constexpr int kFirstNumeral = 1;
inline constexpr int kLastNumeral = 9;

struct DotShape {
  int segmentCount = 0;
  int DotedLineNo = 0;
  engine::Vec2 characterPosition;
  std::vector<engine::Vec2> dots;  // segmentCount + 1 entries
};

// The shape of numeral 1..9.
const DotShape& shapeOf(int numeral);

}  // namespace game::dot_shapes
