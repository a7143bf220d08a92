/*
 * Blends opacity from the value read at start to end_; FadeIn and FadeOut only fix that end value.
 */
#include "engine/actions/FadeActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

RefPtr<FadeTo> FadeTo::create(double duration, uint8_t opacity) {
  return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  // Computed in float and rounded to the nearest step: 255 to 0 at progress 0.5 is 127.5, which is
  // set as 128.
  const float value = start_ + (static_cast<float>(end_) - start_) * t;
  target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

RefPtr<FadeIn> FadeIn::create(double duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }

RefPtr<FadeOut> FadeOut::create(double duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }

}  // namespace engine
