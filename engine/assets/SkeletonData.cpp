/*
 * Finds animations, bones and slots by name with a linear scan that returns the first match.
 */
#include "engine/assets/SkeletonData.h"

namespace engine {

namespace {

template <typename T>
int indexByName(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

const SkeletonAnimation* SkeletonData::findAnimation(std::string_view name) const {
  const int index = indexByName(animations, name);
  // Points into the animations vector, so it stays valid only while that vector is neither changed
  // nor destroyed.
  return index < 0 ? nullptr : &animations[static_cast<size_t>(index)];
}

int SkeletonData::findBone(std::string_view name) const { return indexByName(bones, name); }
int SkeletonData::findSlot(std::string_view name) const { return indexByName(slots, name); }

}  // namespace engine
