#pragma once
// A 2D affine map:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
// Node transforms compose child-to-parent: world = concat(local, parentWorld) applies local first.
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform identity() { return {}; }

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The axis-aligned box around the transformed rectangle.
  Rect apply(const Rect& r) const;
  // first, then second. Inline: every node pays it on every frame.
  static AffineTransform concat(const AffineTransform& first, const AffineTransform& second) {
    return {first.a * second.a + first.b * second.c,
            first.a * second.b + first.b * second.d,
            first.c * second.a + first.d * second.c,
            first.c * second.b + first.d * second.d,
            first.tx * second.a + first.ty * second.c + second.tx,
            first.tx * second.b + first.ty * second.d + second.ty};
  }
  // The inverse; identity for a degenerate map (scale 0), so callers never see NaN.
  AffineTransform invert() const;
  bool operator==(const AffineTransform&) const = default;
};

}  // namespace engine
