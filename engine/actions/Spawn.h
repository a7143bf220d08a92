#pragma once
// Runs actions at the same time; done when the longest is done. Null entries are skipped.
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/ActionInterval.h"

namespace engine {

class Spawn : public FiniteTimeAction {
 public:
  static RefPtr<Spawn> createWithVector(std::vector<RefPtr<FiniteTimeAction>> actions);
  template <class... Actions>
  static RefPtr<Spawn> create(Actions... actions) {
    return createWithVector({RefPtr<FiniteTimeAction>(std::move(actions))...});
  }

  void startWithTarget(Node* target) override;
  double step(double dt) override;
  void stop() override;

 private:
  Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, double duration)
      : FiniteTimeAction(duration),
        actions_(std::make_move_iterator(actions.begin()), std::make_move_iterator(actions.end())) {
  }
  // What the spawn knows of each of its parts between steps.
  struct PartState {
    bool finished = false;
    ActionInterval* running = nullptr;  // the part's activeInterval() after its last step
  };
  ActionParts actions_;
  std::vector<PartState> states_;
};

}  // namespace engine
