/*
 * Blends each axis from the scale read at start to its end value.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/core/Node.h"

namespace engine {

RefPtr<ScaleTo> ScaleTo::create(double duration, float scale) {
  return RefPtr<ScaleTo>(new ScaleTo(duration, scale, scale));
}

RefPtr<ScaleTo> ScaleTo::create(double duration, float scaleX, float scaleY) {
  return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

// From 1 to 3, progress 0.5 sets 2. The value is absolute, so scale changes made by others
// meanwhile are overwritten.
void ScaleTo::update(float t) {
  if (target_) target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
