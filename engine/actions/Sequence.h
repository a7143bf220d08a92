#pragma once
// Runs actions one after another. The time an action does not need goes straight to the next one,
// so the sequence lasts exactly the sum of its parts.
//   node->runAction(Sequence::create(DelayTime::create(2), CallFunc::create(...)));
// Null entries are skipped.
#include <vector>

#include "engine/core/Action.h"

namespace engine {

class Sequence : public FiniteTimeAction {
 public:
  static RefPtr<Sequence> createWithVector(std::vector<RefPtr<FiniteTimeAction>> actions);
  template <class... Actions>
  static RefPtr<Sequence> create(Actions... actions) {
    return createWithVector({RefPtr<FiniteTimeAction>(std::move(actions))...});
  }

  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void stop() override;
  ActionInterval* activeInterval() override {
    return currentStarted_ && index_ < actions_.size() ? actions_[index_]->activeInterval()
                                                       : nullptr;
  }

 private:
  explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, double duration)
      : FiniteTimeAction(duration),
        actions_(std::make_move_iterator(actions.begin()), std::make_move_iterator(actions.end())) {
  }
  ActionParts actions_;
  size_t index_ = 0;
  bool currentStarted_ = false;
};

}  // namespace engine
