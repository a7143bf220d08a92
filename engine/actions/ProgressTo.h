#pragma once
// Moves a ProgressBar's percentage to a value over a duration, from the percentage it has when
// the action starts. On any other node it does nothing.
#include "engine/core/ActionInterval.h"

namespace engine {

class ProgressBar;

class ProgressTo : public ActionInterval {
 public:
  static RefPtr<ProgressTo> create(double duration, float percentage);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  ProgressTo(double duration, float percentage) : ActionInterval(duration), end_(percentage) {}
  ProgressBar* bar_ = nullptr;  // the target, when it is a bar
  float start_ = 0, end_;
};

}  // namespace engine
