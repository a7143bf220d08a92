/*
 * Blends a bar's percentage linearly: from 20 to 80, progress 0.5 sets 50.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/scene/ProgressBar.h"

namespace engine {

RefPtr<ProgressTo> ProgressTo::create(double duration, float percentage) {
  return RefPtr<ProgressTo>(new ProgressTo(duration, percentage));
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Another node type leaves bar_ null, so update() does nothing while the duration still runs.
  bar_ = dynamic_cast<ProgressBar*>(target);
  if (bar_) start_ = bar_->getPercentage();
}

void ProgressTo::update(float t) {
  if (bar_ && target_) bar_->setPercentage(start_ + (end_ - start_) * t);
}

}  // namespace engine
