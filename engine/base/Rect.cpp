/*
 * Tests and combines rectangles by their edges, then turns the resulting edges back into an origin
 * and a size.
 */
#include "engine/base/Rect.h"

#include <algorithm>

namespace engine {

bool Rect::containsPoint(Vec2 p) const {
  return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const {
  return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
           o.getMaxY() < getMinY());
}

Rect Rect::merge(const Rect& o) const {
  const float minX = std::min(getMinX(), o.getMinX());
  const float minY = std::min(getMinY(), o.getMinY());
  const float maxX = std::max(getMaxX(), o.getMaxX());
  const float maxY = std::max(getMaxY(), o.getMaxY());
  return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::intersection(const Rect& o) const {
  const float minX = std::max(getMinX(), o.getMinX());
  const float minY = std::max(getMinY(), o.getMinY());
  const float maxX = std::min(getMaxX(), o.getMaxX());
  const float maxY = std::min(getMaxY(), o.getMaxY());
  // Rectangles that only touch share no area, so they give the empty one although intersectsRect
  // is true: x 0..10 and 10..20 make minX and maxX both 10.
  if (maxX <= minX || maxY <= minY) return {};
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
