#pragma once
// Rotations in degrees, clockwise. RotateTo takes the shorter way round; RotateBy turns by the
// full angle given (720 is two turns).
#include "engine/actions/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
 public:
  static RefPtr<RotateTo> create(double duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  RotateTo(double duration, float degrees) : ActionInterval(duration), end_(degrees) {}
  float start_ = 0, end_, diff_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RefPtr<RotateBy> create(double duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  RotateBy(double duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
  float start_ = 0, delta_;
};

}  // namespace engine
