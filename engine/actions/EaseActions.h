#pragma once
// Easing wrappers: they run an interval action with its progress reshaped.
//   EaseInOut(rate): slow start and end (rate 2 is quadratic).
//   EaseBackOut: overshoots the end a little and settles back (pop-up entrances).
#include "engine/core/ActionInterval.h"

namespace engine {

class EaseInOut : public ActionInterval {
 public:
  static RefPtr<EaseInOut> create(RefPtr<ActionInterval> action, float rate);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;

 private:
  EaseInOut(RefPtr<ActionInterval> action, float rate);
  RefPtr<ActionInterval> inner_;
  float rate_;
};

class EaseBackOut : public ActionInterval {
 public:
  static RefPtr<EaseBackOut> create(RefPtr<ActionInterval> action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;

 private:
  explicit EaseBackOut(RefPtr<ActionInterval> action);
  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
