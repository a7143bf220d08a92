// Sine and cosine in degrees: exact at quarter turns, within a float rounding elsewhere, at any
// number of turns either way, and NaN for angles that are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/base/Angle.h"

namespace engine {
namespace {

TEST(AngleTest, QuarterTurnsAreExact) {
  struct Case {
    float degrees, sin, cos;
  } const cases[] = {{0, 0, 1},     {90, 1, 0},      {180, 0, -1},  {270, -1, 0},
                     {360, 0, 1},   {-90, -1, 0},    {-180, 0, -1}, {450, 1, 0},
                     {-3600, 0, 1}, {1080000, 0, 1}, {3.6e9f, 0, 1}};  // 3,000 and 10 million turns
  for (const Case& c : cases) {
    const SinCos r = sinCosDegrees(c.degrees);
    EXPECT_EQ(r.sin, c.sin) << c.degrees;
    EXPECT_EQ(r.cos, c.cos) << c.degrees;
  }
}

TEST(AngleTest, EveryAngleIsWithinAFloatRoundingOfTheTrueValue) {
  for (float degrees = -20000; degrees <= 20000; degrees += 0.37f) {
    const double radians = double(degrees) * std::numbers::pi / 180;
    const SinCos r = sinCosDegrees(degrees);
    ASSERT_NEAR(r.sin, std::sin(radians), 2e-7) << degrees;
    ASSERT_NEAR(r.cos, std::cos(radians), 2e-7) << degrees;
  }
}

TEST(AngleTest, AnglesThatAreNotNumbersGiveNaN) {
  for (float degrees :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()}) {
    const SinCos r = sinCosDegrees(degrees);
    EXPECT_TRUE(std::isnan(r.sin) && std::isnan(r.cos)) << degrees;
  }
}

}  // namespace
}  // namespace engine
