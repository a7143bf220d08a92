#pragma once
// An action that happens at one moment: it acts in its first step and hands back the whole dt.
#include "engine/core/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  double step(double dt) override;

 protected:
  ActionInstant() : FiniteTimeAction(0) {}
  virtual void execute() = 0;

 private:
};

}  // namespace engine
