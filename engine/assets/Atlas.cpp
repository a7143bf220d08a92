/*
 * Finds a region by linear scan; the pointer aims into regions, so growing that vector can
 * invalidate it.
 */
#include "engine/assets/Atlas.h"

namespace engine {

const AtlasRegion* Atlas::find(std::string_view name) const {
  for (const AtlasRegion& region : regions) {
    if (region.name == name) return &region;
  }
  return nullptr;
}

}  // namespace engine
