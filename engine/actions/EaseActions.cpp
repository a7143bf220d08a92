/*
 * Reshapes progress and feeds it to a wrapped action through update() alone. The wrapper's own
 * clock does the timing, so the inner action's step() is not used. Start and stop are passed on so
 * that the inner action can take and release the same target.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

// Reads the duration through action before the move; create() has already turned null away.
EaseInOut::EaseInOut(RefPtr<ActionInterval> action, float rate)
    : ActionInterval(action->getDuration()), inner_(std::move(action)), rate_(rate) {}

RefPtr<EaseInOut> EaseInOut::create(RefPtr<ActionInterval> action, float rate) {
  if (!action) {
    Log::error("EaseInOut: no action to ease");
    return nullptr;
  }
  return RefPtr<EaseInOut>(new EaseInOut(std::move(action), rate));
}

void EaseInOut::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseInOut::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// Two mirrored halves meet at 0.5. With rate 2, progress 0.25 becomes 0.125 and 0.75 becomes
// 0.875.
void EaseInOut::update(float t) {
  const float u = t * 2;
  const float eased = u < 1 ? 0.5f * std::pow(u, rate_) : 1 - 0.5f * std::pow(2 - u, rate_);
  inner_->update(eased);
}

EaseBackOut::EaseBackOut(RefPtr<ActionInterval> action)
    : ActionInterval(action->getDuration()), inner_(std::move(action)) {}

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<ActionInterval> action) {
  if (!action) {
    Log::error("EaseBackOut: no action to ease");
    return nullptr;
  }
  return RefPtr<EaseBackOut>(new EaseBackOut(std::move(action)));
}

void EaseBackOut::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseBackOut::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// Gives 0 at the start and 1 at the end, but about 1.09 at progress 0.5, so the inner update()
// must accept values above 1.
void EaseBackOut::update(float t) {
  constexpr float kOvershoot = 1.70158f;
  const float u = t - 1;
  inner_->update(u * u * ((kOvershoot + 1) * u + kOvershoot) + 1);
}

}  // namespace engine
