/*
 * Turns elapsed time into progress and returns the time past the end, so 0.3 against a remaining
 * 0.2 gives back 0.1.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/core/Scheduler.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

double ActionInterval::step(double dt) {
  if (done_) return dt;
  const double remaining = duration_ - elapsed_;
  // A zero duration ends here, before the division below.
  if (dt >= remaining - kTimeEpsilon) {
    elapsed_ = duration_;
    done_ = true;
    update(1);
    return dt > remaining ? dt - remaining : 0;
  }
  elapsed_ += dt;
  update(static_cast<float>(elapsed_ / duration_));
  return 0;
}

}  // namespace engine
