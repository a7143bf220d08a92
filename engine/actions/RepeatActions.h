#pragma once
// Repeat runs an action a number of times back to back, RepeatForever until it is stopped. Each
// round starts with the time the previous one left over, so n rounds last exactly n durations.
#include "engine/core/Action.h"

namespace engine {

class Repeat : public FiniteTimeAction {
 public:
  static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void stop() override;
  ActionInterval* activeInterval() override { return done_ ? nullptr : inner_->activeInterval(); }

 private:
  Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
      : FiniteTimeAction(action->getDuration() * times), inner_(std::move(action)), times_(times) {}
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_, count_ = 0;
};

// A round that takes no time runs once per frame, never in a tight loop.
class RepeatForever : public Action {
 public:
  static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void stop() override;
  ActionInterval* activeInterval() override { return inner_->activeInterval(); }

 private:
  explicit RepeatForever(RefPtr<FiniteTimeAction> action) : inner_(std::move(action)) {}
  RefPtr<FiniteTimeAction> inner_;
};

}  // namespace engine
