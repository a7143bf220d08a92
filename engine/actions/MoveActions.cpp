/*
 * Drives positions from progress while tolerating other movers. Each action remembers in previous_
 * the position it last set; at the next update the difference from the node's real position is
 * what others added, and the path shifts by it.
 */
#include "engine/actions/MoveActions.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

RefPtr<MoveTo> MoveTo::create(double duration, const Vec2& position) {
  return RefPtr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Both begin at the current position, so the first update sees no shift.
  start_ = previous_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (!target_) return;
  // Moves made meanwhile by other actions or code are kept: they shift the path.
  const Vec2 offset = target_->getPosition() - previous_;
  // On a path from 0 to 10, the node is set to 5 and other code moves it to 8: the path becomes 3
  // to 13.
  start_ += offset;
  end_ += offset;
  previous_ = start_.lerp(end_, t);
  target_->setPosition(previous_);
}

RefPtr<MoveBy> MoveBy::create(double duration, const Vec2& delta) {
  return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // Only the start needs shifting, since the end is relative to it.
  start_ += target_->getPosition() - previous_;
  previous_ = start_ + delta_ * t;
  target_->setPosition(previous_);
}

RefPtr<JumpTo> JumpTo::create(double duration, const Vec2& position, float height, int jumps) {
  return RefPtr<JumpTo>(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void JumpTo::update(float t) {
  if (!target_) return;
  // Each hop is a parabola 0 -> height -> 0 over its share of the time.
  const float hop = t >= 1 ? 0 : std::fmod(t * jumps_, 1.0f);
  // The factor 4 makes the peak equal height_: with 2 jumps, progress 0.25 gives hop 0.5 and the
  // full lift.
  const float lift = height_ * 4 * hop * (1 - hop);
  const Vec2 offset = target_->getPosition() - previous_;
  start_ += offset;
  end_ += offset;
  // The lift is part of previous_; otherwise the next update would take it for another mover's
  // shift.
  previous_ = start_.lerp(end_, t) + Vec2{0, lift};
  target_->setPosition(previous_);
}

}  // namespace engine
