#pragma once
// One corner of a drawn triangle. position: scene space pixels (origin bottom left, y up);
// texCoord: 0..1 across the texture with (0, 0) at its top-left pixel; color: tint and opacity,
// straight alpha, multiplied with the texture colour.
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Vertex {
  Vec2 position;
  Color4B color;
  Vec2 texCoord;
};

}  // namespace engine
