#pragma once
// The small looping motions the front screens give their buttons and pictures, built from the
// engine's timed actions. Scales are absolute: callers pass the node's resting scale.
#include "engine/core/Action.h"

namespace game::motion {

// For ever: rotate to right degrees, back to 0, to -left degrees, back to 0, each step long.
engine::RefPtr<engine::Action> swayForever(float right, float left, float stepSeconds);
// Scale to factor x rest and back to rest, each step long (the press of a side button).
engine::RefPtr<engine::FiniteTimeAction> pressPulse(float rest, float factor = 1.05f,
                                                    float stepSeconds = 0.2f);
// For ever: a full clockwise turn every period.
engine::RefPtr<engine::Action> spinForever(float periodSeconds);

}  // namespace game::motion
