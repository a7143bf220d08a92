/*
 * Turns a node by blending from the angles read at start. RotateTo works out a signed turn for
 * each axis separately, while RotateBy adds its angle as given. Both write absolute angles, so a
 * rotation set by other code meanwhile is overwritten at the next update.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {

// The turn from `from` to `to` the shorter way round; from is brought into (-360, 360).
float shortestTurn(float& from, float to) {
  // From 350 to 10 the difference is -340, so 360 is added: the node turns by 20 and ends at 370.
  from = std::fmod(from, 360.0f);
  float diff = std::fmod(to, 360.0f) - from;
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  return diff;
}

}  // namespace

RefPtr<RotateTo> RotateTo::create(double duration, float degrees) {
  return create(duration, degrees, degrees);
}

RefPtr<RotateTo> RotateTo::create(double duration, float degreesX, float degreesY) {
  return RefPtr<RotateTo>(new RotateTo(duration, degreesX, degreesY));
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getRotationX();
  startY_ = target->getRotationY();
  // This also rewrites startX_ to its reduced angle, which the turn is measured from; update()
  // needs the two as a pair.
  diffX_ = shortestTurn(startX_, endX_);
  diffY_ = shortestTurn(startY_, endY_);
}

void RotateTo::update(float t) {
  if (!target_) return;
  target_->setRotationX(startX_ + diffX_ * t);
  target_->setRotationY(startY_ + diffY_ * t);
}

RefPtr<RotateBy> RotateBy::create(double duration, float degrees) {
  return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
