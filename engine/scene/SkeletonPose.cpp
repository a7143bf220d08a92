/*
 * Turns skeleton data, an animation and a time into bone transforms and slot states, from which
 * corners and bounds are worked out on demand. apply() starts again from the setup pose, lets the
 * timelines change the local bone values and the slots, then combines the bones with their
 * parents. Its result therefore depends on its arguments alone, and time may jump in either
 * direction. corners() and bounds() read what the last apply() left; the constructor runs one, so
 * there is a pose from the start.
 */
#include "engine/scene/SkeletonPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Index of the last key at or before `time`, or -1 when time is before the first key.
template <typename Key>
int keyBefore(const std::vector<Key>& keys, float time) {
  // Finds the first key later than time and steps back one, so the keys must be sorted by time.
  // With keys at 0, 1, 1 and 2, time 1 gives index 2, the later of the equal pair.
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const Key& key) { return t < key.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// Writes `count` interpolated values of a non-empty timeline into out.
void sample(const std::vector<TimelineKey>& keys, float time, int count, float* out) {
  const int i = keyBefore(keys, time);
  if (i < 0) {
    std::copy_n(keys.front().v, count, out);
    return;
  }
  const TimelineKey& from = keys[static_cast<size_t>(i)];
  // The last key has no successor, so this return also guards the read of key i + 1 below.
  if (static_cast<size_t>(i) + 1 == keys.size() || from.curve == KeyCurve::Stepped) {
    std::copy_n(from.v, count, out);
    return;
  }
  const TimelineKey& to = keys[static_cast<size_t>(i) + 1];
  const float span = to.time - from.time;
  // With 10 at 1 s and 20 at 3 s, time 1.5 gives t = 0.25 and the value 12.5.
  const float t = span > 0 ? (time - from.time) / span : 1.0f;
  for (int k = 0; k < count; ++k) out[k] = from.v[k] + (to.v[k] - from.v[k]) * t;
}

}  // namespace

SkeletonPose::SkeletonPose(const SkeletonData& data)
    : data_(data), local_(data.bones.size()), world_(data.bones.size()), slots_(data.slots.size()) {
  apply(nullptr, 0);
}

void SkeletonPose::apply(const SkeletonAnimation* animation, float time) {
  // The bone timelines below add to and multiply these values, so without a fresh start the
  // changes would pile up from call to call.
  for (size_t i = 0; i < data_.bones.size(); ++i) {
    const BoneData& bone = data_.bones[i];
    local_[i] = {bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY};
  }
  for (size_t i = 0; i < data_.slots.size(); ++i) {
    slots_[i] = {data_.slots[i].attachment, data_.slots[i].color};
  }
  if (animation) {
    for (const BoneTimeline& timeline : animation->bones) {
      Local& local = local_[static_cast<size_t>(timeline.bone)];
      float v[4];
      if (!timeline.rotate.empty()) {
        sample(timeline.rotate, time, 1, v);
        local.rotation += v[0];
      }
      if (!timeline.translate.empty()) {
        sample(timeline.translate, time, 2, v);
        local.x += v[0];
        local.y += v[1];
      }
      if (!timeline.scale.empty()) {
        sample(timeline.scale, time, 2, v);
        local.scaleX *= v[0];
        local.scaleY *= v[1];
      }
    }
    for (const SlotTimeline& timeline : animation->slots) {
      SlotPose& slot = slots_[static_cast<size_t>(timeline.slot)];
      if (!timeline.attachment.empty()) {
        // Attachments switch at their keys and are not blended. Before the first key the index is
        // -1, which the max turns into 0, so the first key's attachment shows.
        const int i = keyBefore(timeline.attachment, time);
        slot.attachment = timeline.attachment[static_cast<size_t>(std::max(i, 0))].attachment;
      }
      if (!timeline.color.empty()) {
        float v[4];
        sample(timeline.color, time, 4, v);
        // Unlike the bone timelines, a colour key replaces the setup colour.
        slot.color = {v[0], v[1], v[2], v[3]};
      }
    }
  }
  // Parents come before their children, so one pass resolves every bone.
  for (size_t i = 0; i < local_.size(); ++i) {
    const Local& l = local_[i];
    const float cosR = std::cos(l.rotation * kDegrees);
    const float sinR = std::sin(l.rotation * kDegrees);
    // Scales first, then rotates, then moves. With scaleX 2 and a rotation of 90 degrees, the
    // point (1, 0) goes to (0, 2) before x and y are added.
    const BoneTransform own{
        cosR * l.scaleX, -sinR * l.scaleY, sinR * l.scaleX, cosR * l.scaleY, l.x, l.y};
    const int parent = data_.bones[i].parent;
    if (parent < 0) {
      world_[i] = own;
      continue;
    }
    const BoneTransform& p = world_[static_cast<size_t>(parent)];
    // The bone's own transform is applied first, then its parent's. A child at (5, 0) under a root
    // at (10, 0) turned by 90 degrees lands at (10, 5).
    world_[i] = {p.a * own.a + p.b * own.c,          p.a * own.b + p.b * own.d,
                 p.c * own.a + p.d * own.c,          p.c * own.b + p.d * own.d,
                 p.a * own.tx + p.b * own.ty + p.tx, p.c * own.tx + p.d * own.ty + p.ty};
  }
}

bool SkeletonPose::corners(size_t slot, std::array<float, 8>& out) const {
  const int index = slots_[slot].attachment;
  const SlotData& data = data_.slots[slot];
  // A negative index means that nothing is shown, and one past the end of the list is treated
  // alike. In both cases out is left untouched.
  if (index < 0 || static_cast<size_t>(index) >= data.attachments.size()) return false;
  const RegionAttachment& region = data.attachments[static_cast<size_t>(index)];
  const BoneTransform& bone = world_[static_cast<size_t>(data.bone)];
  const float cosR = std::cos(region.rotation * kDegrees);
  const float sinR = std::sin(region.rotation * kDegrees);
  const float hw = region.width / 2, hh = region.height / 2;
  // Offsets from the region's centre, so the region turns about its own middle. Unrotated, a 4 by
  // 2 region at (10, 0) has its bottom left at (8, -1) in bone space.
  const float local[8] = {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
  for (int k = 0; k < 4; ++k) {
    const float x = region.x + cosR * local[k * 2] - sinR * local[k * 2 + 1];
    const float y = region.y + sinR * local[k * 2] + cosR * local[k * 2 + 1];
    out[static_cast<size_t>(k * 2)] = bone.a * x + bone.b * y + bone.tx;
    out[static_cast<size_t>(k * 2 + 1)] = bone.c * x + bone.d * y + bone.ty;
  }
  return true;
}

SkeletonBox SkeletonPose::bounds() const {
  SkeletonBox box;
  std::array<float, 8> c;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].color.a <= 0 || !corners(i, c)) continue;
    for (int k = 0; k < 4; ++k) {
      const float x = c[static_cast<size_t>(k * 2)], y = c[static_cast<size_t>(k * 2 + 1)];
      // The first corner replaces the box outright. Growing it from its zero defaults would draw
      // the origin in: a region spanning 5 to 7 would get a minimum of 0.
      if (box.empty) {
        box = {x, y, x, y, false};
        continue;
      }
      box.minX = std::min(box.minX, x);
      box.minY = std::min(box.minY, y);
      box.maxX = std::max(box.maxX, x);
      box.maxY = std::max(box.maxY, y);
    }
  }
  return box;
}

}  // namespace engine
