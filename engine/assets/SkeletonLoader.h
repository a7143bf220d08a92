#pragma once
// Reads a skeleton JSON document ("%d_ani.json", docs/skeleton-format.md) against its atlas into
// SkeletonData. Lengths (bone and attachment positions, sizes, translate keys) are multiplied by
// the load scale.
#include <optional>
#include <string_view>

#include "engine/assets/Atlas.h"
#include "engine/assets/SkeletonData.h"

namespace engine {

class SkeletonLoader {
 public:
  // Broken JSON, a missing required member, a bone whose parent is not an earlier bone, or a
  // reference to an unknown bone/slot/attachment: one log line and nullopt. An attachment whose
  // atlas region is missing is logged and dropped, so the rest of the character still shows.
  static std::optional<SkeletonData> parse(std::string_view json, const Atlas& atlas, float scale,
                                           std::string_view source);
};

}  // namespace engine
