#pragma once
// A run of queued triangles that share a depth, a texture, a blend mode and a clip: what the
// renderer keeps of the draws of a frame, in the order the nodes made them.
#include <cstdint>

#include "engine/render/BlendMode.h"

namespace engine {

class Texture;

struct DrawCommand {
  float globalZ;
  const Texture* texture;
  BlendMode blend;
  int clip;                                                   // into the frame's clips; -1: none
  uint32_t firstVertex, vertexCount, firstIndex, indexCount;  // indices count from firstVertex
  // Only quads so far: their indices follow one pattern and are not stored.
  bool quadsOnly;

  bool joins(float z, const Texture* t, BlendMode b, int c) const {
    return globalZ == z && texture == t && blend == b && clip == c;
  }
  bool operator==(const DrawCommand&) const = default;
};

}  // namespace engine
