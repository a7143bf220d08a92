#pragma once
// An axis-aligned rectangle: origin is the bottom-left corner in scene space (y up), or the
// top-left corner when it names a region of a texture (texture rows go top down).
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width / 2; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height / 2; }
  constexpr bool operator==(const Rect&) const = default;

  // Edges count as inside.
  bool containsPoint(Vec2 point) const;
  // Touching edges count as intersecting.
  bool intersectsRect(const Rect& other) const;
  // The smallest rectangle holding both.
  Rect merge(const Rect& other) const;
  // The overlap, or an empty rectangle at the origin when there is none.
  Rect intersection(const Rect& other) const;
};

}  // namespace engine
