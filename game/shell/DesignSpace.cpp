/*
 * Derives the two axis scales from the visible size; 2048 x 1152 gives scaleX 2, scaleY 1.5 and a
 * uniform scale of 1.5.
 */
#include "game/shell/DesignSpace.h"

#include <algorithm>

#include "engine/director/Director.h"

namespace game {

DesignSpace DesignSpace::forVisibleSize(const engine::Size& visible) {
  DesignSpace space;
  space.scaleX = visible.width / kWidth;
  space.scaleY = visible.height / kHeight;
  space.uniformScale = std::min(space.scaleX, space.scaleY);
  return space;
}

DesignSpace DesignSpace::fromVisibleSize() {
  return forVisibleSize(engine::Director::getInstance()->getVisibleSize());
}

}  // namespace game
