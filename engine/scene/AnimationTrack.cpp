#include "engine/scene/AnimationTrack.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bounds the count of an absurd step (a stalled clock) so it stays a valid int.
constexpr float kMaxCyclesPerStep = 1e6f;
}  // namespace

void AnimationTrack::set(const SkeletonAnimation* animation, bool loop) {
  animation_ = animation;
  loop_ = loop;
  finished_ = false;
  time_ = 0;
}

void AnimationTrack::clear() { set(nullptr, false); }

int AnimationTrack::advance(float dt) {
  if (!animation_ || finished_ || !(dt > 0)) return 0;
  const float duration = animation_->duration;
  if (duration <= 0) {
    finished_ = true;
    return 1;
  }
  const float reached = time_ + dt;
  if (!loop_) {
    if (reached < duration) {
      time_ = reached;
      return 0;
    }
    time_ = duration;
    finished_ = true;
    return 1;
  }
  // Whole cycles are counted in one step, so a long frame keeps the phase exact.
  const float cycles = std::floor(reached / duration);
  time_ = std::fmod(reached, duration);
  return static_cast<int>(std::min(cycles, kMaxCyclesPerStep));
}

}  // namespace engine
