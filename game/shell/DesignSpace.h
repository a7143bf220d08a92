#pragma once
// The game's 1024 x 768 design space on the visible area: layout points are placed at
// (x * scaleX, y * scaleY), full-screen pictures are stretched by (scaleX, scaleY), and buttons,
// cards and pop-up pictures are scaled by the uniform scale, the smaller of the two.
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace game {

struct DesignSpace {
  static constexpr float kWidth = 1024;
  static constexpr float kHeight = 768;

  float scaleX = 1;
  float scaleY = 1;
  float uniformScale = 1;

  static DesignSpace forVisibleSize(const engine::Size& visible);
  // The director's current visible size.
  static DesignSpace fromVisibleSize();

  engine::Vec2 point(float x, float y) const { return {x * scaleX, y * scaleY}; }
  // Where full-screen pictures and centred cards stand.
  engine::Vec2 centre() const { return point(kWidth / 2, kHeight / 2); }
  // A scene point back in design coordinates (the automation runner's inverse mapping).
  engine::Vec2 toDesign(const engine::Vec2& scenePoint) const {
    return {scenePoint.x / scaleX, scenePoint.y / scaleY};
  }
};

}  // namespace game
