/*
 * Restarts an inner action each time it finishes, feeding the leftover time into the next round
 * within the same step. With rounds of 0.1, a dt of 0.25 completes two and leaves 0.05 for the
 * third.
 */
#include "engine/actions/RepeatActions.h"

#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
  if (!action) {
    Log::error("Repeat: no action to repeat");
    return nullptr;
  }
  return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

void Repeat::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  count_ = 0;
  // Zero repeats are done at once, with the inner action not started.
  done_ = times_ == 0;
  if (!done_) inner_->startWithTarget(target);
}

double Repeat::step(double dt) {
  while (!done_) {
    if (!canContinue()) return 0;
    dt = inner_->step(dt);
    if (!inner_->isDone()) return 0;
    inner_->stop();
    if (++count_ >= times_) {
      done_ = true;
      break;
    }
    // The round just ended may have cleared the target, so it is checked before restarting.
    if (!target_) return 0;
    inner_->startWithTarget(target_);
  }
  return dt;
}

void Repeat::stop() {
  // Once done_, the inner action was already stopped in step() or was not started.
  if (!done_) inner_->stop();
  FiniteTimeAction::stop();
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
  if (!action) {
    Log::error("RepeatForever: no action to repeat");
    return nullptr;
  }
  return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

double RepeatForever::step(double dt) {
  while (canContinue()) {
    dt = inner_->step(dt);
    if (!inner_->isDone()) return 0;
    inner_->stop();
    if (!target_) return 0;
    inner_->startWithTarget(target_);
    // Such a round uses up no dt, so without this return the loop would not end.
    if (inner_->getDuration() < kTimeEpsilon) return 0;
  }
  return 0;
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

}  // namespace engine
