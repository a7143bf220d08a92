#pragma once
// An action spread over a duration. Subclasses implement update(progress) for progress 0..1;
// the base keeps the clock. A zero duration completes in its first step with update(1).
#include "engine/core/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  double step(double dt) override;

  // progress: 0 at the start, 1 at the end.
  virtual void update(float progress) = 0;

 protected:
  explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}

 private:
  double elapsed_ = 0;
};

}  // namespace engine
