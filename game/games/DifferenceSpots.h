#pragma once
// Where the ten differences of each find-the-difference picture pair sit, in design units. The
// table is tied to the pictures: a new pair needs its own ten spots (the activity's touch-ended log
// line prints a tapped point in this form).
#include <array>

#include "engine/base/Vec2.h"

namespace game {

struct DifferenceSpot {
  engine::Vec2 left;   // in the left picture
  engine::Vec2 right;  // the same difference in the right picture
};

inline constexpr int kDifferencePairs = 9;
inline constexpr int kDifferencesPerPair = 10;

using DifferenceSpots = std::array<DifferenceSpot, kDifferencesPerPair>;

// The spots of pair 1..kDifferencePairs, difference 1 first; pair 1's for a number out of range.
const DifferenceSpots& differenceSpots(int pair);

}  // namespace game
