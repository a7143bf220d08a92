#pragma once
// Evaluates a SkeletonData at one moment: the setup pose with an animation's timelines applied at
// a time, then the bones' transforms in skeleton space and the visible attachments' corners.
// Bone timelines are relative to the setup pose: rotate adds degrees, translate adds, scale
// multiplies. Keys interpolate linearly unless the earlier key is stepped; before the first key a
// timeline holds its first value, after the last key its last value. Rotation is counter-clockwise
// in the skeleton's y-up space.
#include <array>
#include <vector>

#include "engine/assets/SkeletonData.h"

namespace engine {

// Maps bone space into skeleton space: (a x + b y + tx, c x + d y + ty).
struct BoneTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

struct SlotPose {
  int attachment = -1;
  SkeletonColor color;
};

struct SkeletonBox {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty = true;
};

class SkeletonPose {
 public:
  // `data` must outlive the pose (the node holding both shares ownership of the data).
  explicit SkeletonPose(const SkeletonData& data);

  // Poses the skeleton: setup pose, then `animation` at `time` seconds (nullptr: setup only).
  void apply(const SkeletonAnimation* animation, float time);

  const std::vector<BoneTransform>& bones() const { return world_; }
  const std::vector<SlotPose>& slots() const { return slots_; }

  // Corners (x0 y0 .. x3 y3: bottom left, bottom right, top right, top left of the region) of a
  // slot's shown attachment in skeleton space; false when the slot shows nothing.
  bool corners(size_t slot, std::array<float, 8>& out) const;
  // The box around every shown attachment whose colour is not fully transparent.
  SkeletonBox bounds() const;

 private:
  struct Local {
    float x, y, rotation, scaleX, scaleY;
  };
  const SkeletonData& data_;
  std::vector<Local> local_;
  std::vector<BoneTransform> world_;
  std::vector<SlotPose> slots_;
};

}  // namespace engine
