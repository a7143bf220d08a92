/*
 * Runs an interval's clock and returns the part of a step's time that it did not need.
 */
#include "engine/core/ActionInterval.h"

#include "engine/core/Scheduler.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

double ActionInterval::step(double dt) {
  if (done_) return dt;
  if (!finishesWithin(dt)) {
    advance(dt);
    return 0;
  }
  const double remaining = duration_ - elapsed_;
  elapsed_ = duration_;
  done_ = true;
  update(1);
  // dt may fall short of remaining by up to kTimeEpsilon, which leaves nothing to return.
  return dt > remaining ? dt - remaining : 0;
}

}  // namespace engine
