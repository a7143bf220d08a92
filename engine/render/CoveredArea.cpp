#include "engine/render/CoveredArea.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// A triangle clipped by the four sides of a rectangle has at most seven corners.
struct Polygon {
  std::array<Vec2, 8> corners;
  size_t count = 0;
};

// The part of polygon on the inner side of one edge (Sutherland-Hodgman): inside(p) >= 0 there,
// and the crossing point is found along the same measure.
template <class Measure>
Polygon clip(const Polygon& polygon, Measure inside) {
  Polygon out;
  for (size_t i = 0; i < polygon.count; ++i) {
    const Vec2 a = polygon.corners[i], b = polygon.corners[(i + 1) % polygon.count];
    const float da = inside(a), db = inside(b);
    if (da >= 0) out.corners[out.count++] = a;
    if ((da >= 0) != (db >= 0)) {
      const float t = da / (da - db);
      out.corners[out.count++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
  }
  return out;
}

double area(const Polygon& polygon) {
  double twice = 0;
  for (size_t i = 0; i < polygon.count; ++i) {
    const Vec2 a = polygon.corners[i], b = polygon.corners[(i + 1) % polygon.count];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::abs(twice) / 2;
}

}  // namespace

double coveredArea(std::span<const Vertex> vertices, std::span<const int> indices,
                   const Rect& bounds) {
  const float left = bounds.getMinX(), right = bounds.getMaxX();
  const float bottom = bounds.getMinY(), top = bounds.getMaxY();
  double total = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Polygon polygon;
    for (size_t k = 0; k < 3; ++k) {
      polygon.corners[polygon.count++] = vertices[size_t(indices[i + k])].position;
    }
    polygon = clip(polygon, [&](Vec2 p) { return p.x - left; });
    polygon = clip(polygon, [&](Vec2 p) { return right - p.x; });
    polygon = clip(polygon, [&](Vec2 p) { return p.y - bottom; });
    polygon = clip(polygon, [&](Vec2 p) { return top - p.y; });
    total += area(polygon);
  }
  return total;
}

}  // namespace engine
