#pragma once
// Sine and cosine of an angle in degrees, for node transforms: every turning node needs both in
// every frame. The angle is first brought exactly to within 45 degrees of a quarter turn (exact in
// degrees, where quarter turns are whole numbers, so they give exact 0 and 1), then short
// polynomials finish to within about a float rounding.
#include <cmath>
#include <limits>

namespace engine {

struct SinCos {
  float sin, cos;
};

inline SinCos sinCosDegrees(float degrees) {
  if (!std::isfinite(degrees)) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
  }
  // Beyond this the count of quarter turns would not fit an int; such angles carry no fraction
  // of a degree anyway.
  if (std::fabs(degrees) > 1e9f) degrees = std::fmod(degrees, 360.0f);
  const float turns = degrees * (1.0f / 90);
  const int quarter = static_cast<int>(turns + (turns < 0 ? -0.5f : 0.5f));
  // Exact: the two terms lie within a factor of two of each other (or the quarter is 0).
  constexpr float kRadians = 3.14159265358979f / 180;
  const float x = (degrees - static_cast<float>(quarter) * 90) * kRadians;  // |x| <= pi/4
  const float x2 = x * x;
  const float s =
      x * (1 + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
  const float c = 1 + x2 * (-0.5f + x2 * (1.0f / 24 + x2 * (-1.0f / 720 + x2 * (1.0f / 40320))));
  switch (quarter & 3) {
    case 0:
      return {s, c};
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    default:
      return {-c, s};
  }
}

}  // namespace engine
