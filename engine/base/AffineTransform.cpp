/*
 * Maps a rectangle to the box around its four moved corners, since a turn can make any corner the
 * outermost, and inverts a map through its determinant.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::apply(const Rect& r) const {
  const Vec2 p0 = apply(Vec2{r.getMinX(), r.getMinY()});
  const Vec2 p1 = apply(Vec2{r.getMaxX(), r.getMinY()});
  const Vec2 p2 = apply(Vec2{r.getMinX(), r.getMaxY()});
  const Vec2 p3 = apply(Vec2{r.getMaxX(), r.getMaxY()});
  const float minX = std::min({p0.x, p1.x, p2.x, p3.x});
  const float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
  const float minY = std::min({p0.y, p1.y, p2.y, p3.y});
  const float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::invert() const {
  const float det = a * d - b * c;
  if (det == 0) return identity();
  const float k = 1.0f / det;
  // Scale 2 with tx 10 has k = 0.25 and inverts to scale 0.5 with tx -5, taking 16 back to 3.
  return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace engine
