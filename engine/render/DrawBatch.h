#pragma once
// What a backend draws in one call: indexed triangles sharing a texture, a blend mode and a clip
// rectangle. The spans are valid only for the duration of the call.
#include <optional>
#include <span>

#include "engine/base/Rect.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture;

struct DrawBatch {
  const Texture* texture = nullptr;  // null: untextured (vertex colour only)
  BlendMode blend = BlendMode::Normal;
  std::optional<Rect> clip;  // scene space pixels of the current target; none: no clipping
  std::span<const Vertex> vertices;
  std::span<const int> indices;  // three per triangle, into vertices
  // Only quads: the indices are 0, 1, 2, 0, 2, 3 for every four vertices in turn, so a backend
  // may use an index buffer of that pattern made once instead.
  bool quads = false;
  // Every pixel drawn is fully opaque (an opaque picture, or none, at full opacity, in the
  // normal mode): drawn without blending it gives the same pixels, without reading the target.
  bool opaque = false;
};

}  // namespace engine
