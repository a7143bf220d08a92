/*
 * Computes an offset along one axis from finger deltas and elapsed time. dragBy moves finger_, the
 * position without resistance, and derives offset_ from it; endDrag turns recent samples into a
 * velocity, and advance steps the physics until it rests. advance must also run during a drag,
 * since its clock stamps the samples.
 */
#include "engine/ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kStep = 1.0f / 240;
constexpr double kSpeedWindow = 0.1;         // seconds of finger movement that set the flick speed
constexpr float kShortestFlick = 1.0f / 60;  // moves within one frame count as one frame long
constexpr float kMaxSpeed = 6000;      // px/s, so a glitching touch cannot throw the list away
constexpr float kRestSpeed = 4;        // px/s below which coasting stops
constexpr float kRestDistance = 0.5f;  // px from the bound at which the spring settles

}  // namespace

void ScrollMotion::setRange(float minimum, float maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  // Content left outside the new range starts to move back by itself; during a drag endDrag makes
  // that decision.
  if (!dragging_ && !inRange(offset_)) moving_ = true;
}

void ScrollMotion::jumpTo(float offset) {
  offset_ = finger_ = std::clamp(offset, minimum_, maximum_);
  velocity_ = 0;
  moving_ = dragging_ = false;
  samples_.clear();
}

float ScrollMotion::nearestBound(float offset) const {
  return std::clamp(offset, minimum_, maximum_);
}

float ScrollMotion::dragged(float finger) const {
  const float bound = nearestBound(finger);
  if (!desc_.bounce) return bound;
  // With range [-300, 0] and resistance 0.5, a finger at 40 puts the content at 20.
  return bound + (finger - bound) * desc_.dragResistance;
}

void ScrollMotion::beginDrag() {
  // The inverse of dragged: content caught at 20 gives a finger position of 40, so grabbing it
  // mid-spring causes no jump.
  const float bound = nearestBound(offset_);
  // Where the finger would have to be for the content to sit where it is now.
  finger_ = desc_.dragResistance > 0 ? bound + (offset_ - bound) / desc_.dragResistance : bound;
  velocity_ = 0;
  moving_ = false;
  dragging_ = true;
  samples_.assign(1, {now_, finger_});
}

void ScrollMotion::dragBy(float delta) {
  if (!dragging_ || !std::isfinite(delta)) return;
  finger_ += delta;
  offset_ = dragged(finger_);
  samples_.push_back({now_, finger_});
  while (samples_.size() > 2 && now_ - samples_[1].time > kSpeedWindow) samples_.pop_front();
}

void ScrollMotion::endDrag() {
  if (!dragging_) return;
  dragging_ = false;
  // This sample has age zero, so the search below always finds one. After a pause longer than the
  // window it is the one found, and the speed is 0.
  samples_.push_back({now_, finger_});
  const auto reference = std::find_if(samples_.begin(), samples_.end(), [&](const Sample& s) {
    return now_ - s.time <= kSpeedWindow + 1e-9;
  });
  // A 30 px move within one instant counts as 1/60 s, giving 1800 px/s rather than a division by
  // zero.
  const float span = std::max(static_cast<float>(now_ - reference->time), kShortestFlick);
  velocity_ = std::clamp((finger_ - reference->finger) / span, -kMaxSpeed, kMaxSpeed);
  samples_.clear();
  moving_ = std::abs(velocity_) >= kRestSpeed || !inRange(offset_);
  if (!moving_) velocity_ = 0;
}

void ScrollMotion::advance(float dt) {
  if (!(dt > 0)) return;
  now_ += dt;
  if (dragging_ || !moving_) return;
  pending_ += dt;
  // A frame of 1/60 s runs four steps; the small tolerance keeps rounding from delaying the last
  // one.
  while (moving_ && pending_ >= kStep - 1e-7) {
    pending_ -= kStep;
    stepPhysics(kStep);
  }
  if (!moving_) pending_ = 0;
}

void ScrollMotion::stepPhysics(float h) {
  const float bound = nearestBound(offset_);
  if (!desc_.bounce) {
    velocity_ *= std::exp(-desc_.friction * h);
    offset_ = nearestBound(offset_ + velocity_ * h);
    if (offset_ == minimum_ || offset_ == maximum_) velocity_ = 0;
  } else if (offset_ != bound) {
    const float w = desc_.springRate;
    // At 10 px past the bound, at rest and with rate 12, the pull is -1440 px/s², or -6 px/s after
    // one step.
    velocity_ += (-w * w * (offset_ - bound) - 2 * w * velocity_) * h;
    offset_ += velocity_ * h;
    if (std::abs(offset_ - bound) < kRestDistance && std::abs(velocity_) < w * kRestDistance * 4) {
      offset_ = bound;
      velocity_ = 0;
    }
  } else {
    velocity_ *= std::exp(-desc_.friction * h);
    offset_ += velocity_ * h;
  }
  if (std::abs(velocity_) < kRestSpeed && inRange(offset_)) {
    velocity_ = 0;
    moving_ = false;
  }
  finger_ = offset_;
}

}  // namespace engine
