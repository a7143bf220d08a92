/*
 * Guards execute() with done_, so it runs at most once per start and only with a target.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

double ActionInstant::step(double dt) {
  if (!done_) {
    done_ = true;
    if (target_) execute();
  }
  return dt;
}

}  // namespace engine
