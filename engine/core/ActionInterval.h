#pragma once
// An action spread over a duration. Subclasses implement update(progress) for progress 0..1;
// the base keeps the clock. A zero duration completes in its first step with update(1).
#include "engine/core/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  // Final: the manager may advance an interval without calling it (activeInterval).
  double step(double dt) final;
  ActionInterval* activeInterval() override { return done_ ? nullptr : this; }
  // Whether a step of dt would finish the action.
  bool finishesWithin(double dt) const {
    const double remaining = duration_ - elapsed_;
    return dt >= remaining - kTimeEpsilon;
  }
  // A step of dt that does not finish the action (finishesWithin(dt) is false).
  void advance(double dt) {
    elapsed_ += dt;
    update(static_cast<float>(elapsed_ / duration_));
  }

  // progress: 0 at the start, 1 at the end.
  virtual void update(float progress) = 0;

 protected:
  explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}

 private:
  double elapsed_ = 0;
};

}  // namespace engine
