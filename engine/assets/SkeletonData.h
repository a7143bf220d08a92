#pragma once
// The immutable description of a skeletal character, as read from "%d_ani.json" and its atlas:
// bones, slots in draw order, region attachments and named animations. Shared by every node that
// shows the character; SkeletonPose evaluates it at a time. The file format is documented in
// docs/skeleton-format.md.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SkeletonColor {
  float r = 1, g = 1, b = 1, a = 1;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for the root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// A textured rectangle centred at (x, y) in its bone's space, turned by `rotation` degrees.
struct RegionAttachment {
  std::string name;
  float x = 0, y = 0, rotation = 0, width = 0, height = 0;
  // Texture coordinates of the atlas region on the page (0..1, v down).
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct SlotData {
  std::string name;
  int bone = 0;
  SkeletonColor color;
  int attachment = -1;  // index into `attachments` shown in the setup pose; -1 shows nothing
  std::vector<RegionAttachment> attachments;
};

enum class KeyCurve { Linear, Stepped };

// One key of a numeric timeline: rotate uses v[0]; translate and scale v[0], v[1]; colour all four.
struct TimelineKey {
  float time = 0;
  float v[4] = {0, 0, 0, 0};
  KeyCurve curve = KeyCurve::Linear;
};

struct AttachmentKey {
  float time = 0;
  int attachment = -1;  // index into the slot's attachments; -1 hides
};

struct BoneTimeline {
  int bone = 0;
  std::vector<TimelineKey> rotate, translate, scale;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<TimelineKey> color;
};

struct SkeletonAnimation {
  std::string name;
  float duration = 0;  // the time of its last key
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

struct SkeletonData {
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // in draw order, back to front
  std::vector<SkeletonAnimation> animations;
  std::string texturePage;  // file name of the atlas page picture

  const SkeletonAnimation* findAnimation(std::string_view name) const;
  int findBone(std::string_view name) const;  // -1 when absent
  int findSlot(std::string_view name) const;  // -1 when absent
};

}  // namespace engine
