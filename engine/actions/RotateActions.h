#pragma once
// Rotations in degrees, clockwise. RotateTo takes the shorter way round; RotateBy turns by the
// full angle given (720 is two turns). RotateTo with two angles turns the node's axes apart
// (Node::setRotationX/Y): (x 0, y 180) swings the x axis over while the y axis stays, the flat
// turn of a card.
#include "engine/core/ActionInterval.h"

namespace engine {

class RotateTo : public ActionInterval {
 public:
  static RefPtr<RotateTo> create(double duration, float degrees);
  static RefPtr<RotateTo> create(double duration, float degreesX, float degreesY);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  RotateTo(double duration, float x, float y) : ActionInterval(duration), endX_(x), endY_(y) {}
  float startX_ = 0, startY_ = 0, endX_, endY_, diffX_ = 0, diffY_ = 0;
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
