#pragma once
// The playing state of one animation track of a skeleton: which animation, how far into it, looped
// or once. SkeletonNode owns one (track 0) and poses its skeleton at poseTime() every frame.
//
// A looped animation wraps around and completes at the end of every cycle; a played-once animation
// completes when it reaches its end and then holds its last pose. An animation of zero length
// completes on its first step and holds, looped or not (it has no cycle to repeat).
#include "engine/assets/SkeletonData.h"

namespace engine {

class AnimationTrack {
 public:
  // Starts `animation` (not owned; it lives in the skeleton's data) from its beginning.
  void set(const SkeletonAnimation* animation, bool loop);
  void clear();

  // Moves the track on by dt seconds (negative dt counts as 0). Returns how many times it completed
  // during this step: cycles ended for a loop, 0 or 1 for a played-once animation.
  int advance(float dt);

  const SkeletonAnimation* animation() const { return animation_; }
  bool isLooping() const { return loop_; }
  // Seconds into the current cycle: the time at which to pose the skeleton.
  float poseTime() const { return time_; }
  // A played-once animation that has reached its end.
  bool isFinished() const { return finished_; }

 private:
  const SkeletonAnimation* animation_ = nullptr;
  bool loop_ = false;
  bool finished_ = false;
  float time_ = 0;
};

}  // namespace engine
