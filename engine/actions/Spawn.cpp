#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

RefPtr<Spawn> Spawn::createWithVector(std::vector<RefPtr<FiniteTimeAction>> actions) {
  std::erase(actions, nullptr);
  double duration = 0;
  for (const auto& action : actions) duration = std::max(duration, action->getDuration());
  return RefPtr<Spawn>(new Spawn(std::move(actions), duration));
}

void Spawn::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto& action : actions_) action->startWithTarget(target);
  done_ = actions_.empty();
}

double Spawn::step(double dt) {
  // The spawn ends with its last part, so the time left is the least left by any part.
  double left = dt;
  bool allDone = true;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    if (!canContinue()) return 0;
    const double rest = actions_[i]->step(dt);
    if (actions_[i]->isDone()) {
      actions_[i]->stop();
      finished_[i] = true;
      left = std::min(left, rest);
    } else {
      allDone = false;
    }
  }
  if (!allDone) return 0;
  done_ = true;
  return left;
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
  }
  finished_.assign(actions_.size(), true);
  FiniteTimeAction::stop();
}

}  // namespace engine
