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
  states_.assign(actions_.size(), PartState{});
  for (auto& action : actions_) action->startWithTarget(target);
  done_ = actions_.empty();
}

double Spawn::step(double dt) {
  // The spawn ends with its last part, so the time left is the least left by any part.
  double left = dt;
  bool allDone = true;
  for (size_t i = 0; i < actions_.size(); ++i) {
    PartState& state = states_[i];
    if (state.finished) continue;
    if (!canContinue()) return 0;
    // Where the part's running interval does not finish, the composites above it would only
    // check that the node still runs (done just above) and hand dt down: advance it directly,
    // as the action manager does for the actions it holds.
    ActionInterval* running = state.running;
    if (running && running->getTarget() == target_ && !running->finishesWithin(dt)) {
      running->advance(dt);
      allDone = false;
      continue;
    }
    const double rest = actions_[i]->step(dt);
    // Looked up again: the part's step may have stopped or restarted the spawn.
    states_[i].running = actions_[i]->activeInterval();
    if (actions_[i]->isDone()) {
      actions_[i]->stop();
      states_[i].finished = true;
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
    if (i < states_.size() && !states_[i].finished) actions_[i]->stop();
  }
  states_.assign(actions_.size(), PartState{.finished = true});
  FiniteTimeAction::stop();
}

}  // namespace engine
