// The dotted numerals as the game holds them: a line picture per segment, except the 6, whose
// closing segment has no length.
#include <gtest/gtest.h>

#include <string>

#include "game/games/DotShapes.h"

namespace {

namespace shapes = game::dot_shapes;

TEST(DotShapes, EveryNumeralHasALinePicturePerSegment) {
  for (int numeral = shapes::kFirstNumeral; numeral <= shapes::kLastNumeral; ++numeral) {
    SCOPED_TRACE("numeral " + std::to_string(numeral));
    const shapes::DotShape& shape = shapes::shapeOf(numeral);
    ASSERT_GE(shape.dots.size(), 3u);
    EXPECT_EQ(shape.DotedLineNo, numeral == 6 ? 8 : shape.segmentCount());
  }
  EXPECT_EQ(shapes::shapeOf(6).dots.back(), shapes::shapeOf(6).dots[8]);
}

TEST(DotShapes, UnknownNumeralFallsBackToOne) {
  // Addresses are compared, so the fallback has to be the very shape of 1 and not an equal copy.
  EXPECT_EQ(&shapes::shapeOf(0), &shapes::shapeOf(1));
  EXPECT_EQ(&shapes::shapeOf(10), &shapes::shapeOf(1));
}

}  // namespace
