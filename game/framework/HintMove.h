#pragma once
#include "engine/base/Vec2.h"

namespace game {

// The move the hint shows, in the activity layer's space: from the piece to its place, or
// from == to for a spot to touch. drift: how far the piece travels on its own each second, so
// that the hand rides on it until it sets off.
struct HintMove {
  engine::Vec2 from;
  engine::Vec2 to;
  engine::Vec2 drift{};
};

}  // namespace game
