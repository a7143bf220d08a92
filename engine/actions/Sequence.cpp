/*
 * Walks through its parts with one index, passing the unused dt along, so several short parts can
 * finish in one step.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

RefPtr<Sequence> Sequence::createWithVector(std::vector<RefPtr<FiniteTimeAction>> actions) {
  std::erase(actions, nullptr);
  double duration = 0;
  for (const auto& action : actions) duration += action->getDuration();
  return RefPtr<Sequence>(new Sequence(std::move(actions), duration));
}

void Sequence::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  index_ = 0;
  currentStarted_ = false;
  done_ = actions_.empty();
}

double Sequence::step(double dt) {
  while (index_ < actions_.size()) {
    if (!canContinue()) return 0;
    FiniteTimeAction& action = *actions_[index_];
    // Started only when its turn comes, so it reads the node as the earlier parts left it.
    if (!currentStarted_) {
      action.startWithTarget(target_);
      currentStarted_ = true;
    }
    dt = action.step(dt);
    if (!action.isDone()) return 0;
    action.stop();
    ++index_;
    currentStarted_ = false;
  }
  done_ = true;
  return dt;
}

void Sequence::stop() {
  // Only a part in progress is stopped here; step() has already stopped the finished ones.
  if (currentStarted_ && index_ < actions_.size()) actions_[index_]->stop();
  currentStarted_ = false;
  FiniteTimeAction::stop();
}

}  // namespace engine
