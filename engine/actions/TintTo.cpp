/*
 * Blends each colour channel separately from the colour read at start to end_.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

RefPtr<TintTo> TintTo::create(double duration, Color3B color) {
  return RefPtr<TintTo>(new TintTo(duration, color));
}

RefPtr<TintTo> TintTo::create(double duration, uint8_t r, uint8_t g, uint8_t b) {
  return create(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  const auto mix = [t](uint8_t from, uint8_t to) {
    // Rounds to the nearest value: 200 to 100 at progress 0.333 is 166.7, stored as 167, where a
    // plain cast would give 166.
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
  };
  target_->setColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)});
}

}  // namespace engine
