#pragma once
// The movement of a scroll view's content along one axis: following the finger, coasting after a
// flick, and springing back when it was pulled or thrown past either end.
//
// offset is the content position (the inner container's y); the range [minimum, maximum] is where
// it may rest. Outside the range a drag moves the content at half the finger's speed, and when
// the finger lets go a critically damped spring pulls it back without oscillating.
//
//   beginDrag()  dragBy(dy)...  endDrag()       // velocity = finger speed over the last 0.1 s
//   advance(dt) every frame                      // coasting decays by friction
//
// The physics runs in fixed steps of 1/240 s (the remainder carries over), so a flick ends at
// the same place at any frame rate.
#include <deque>

namespace engine {

struct ScrollMotionDesc {
  float friction = 3;          // 1/s: coasting speed falls by e every 1/friction seconds
  float springRate = 12;       // 1/s: angular rate of the spring outside the range
  float dragResistance = 0.5;  // share of the finger's movement beyond the range
  bool bounce = true;          // false: the content stops hard at both ends
};

class ScrollMotion {
 public:
  explicit ScrollMotion(ScrollMotionDesc desc = {}) : desc_(desc) {}

  // minimum <= maximum (a larger minimum is taken as both). Keeps the offset where it is.
  void setRange(float minimum, float maximum);
  float minimum() const { return minimum_; }
  float maximum() const { return maximum_; }
  void setBounce(bool bounce) { desc_.bounce = bounce; }

  float offset() const { return offset_; }
  float velocity() const { return velocity_; }
  // Places the content inside the range and stops it.
  void jumpTo(float offset);

  // The finger took hold: any coasting stops.
  void beginDrag();
  // The finger moved by delta pixels since the last call.
  void dragBy(float delta);
  // The finger let go: coasting starts at the finger's recent speed.
  void endDrag();
  bool isDragging() const { return dragging_; }
  // Coasting or springing back.
  bool isMoving() const { return moving_; }

  // Advances the clock by dt seconds (also while dragging, for the speed estimate).
  void advance(float dt);

 private:
  struct Sample {
    double time;
    float finger;
  };

  bool inRange(float offset) const { return offset >= minimum_ && offset <= maximum_; }
  float nearestBound(float offset) const;
  float dragged(float finger) const;
  void stepPhysics(float h);

  ScrollMotionDesc desc_;
  float minimum_ = 0, maximum_ = 0;
  float offset_ = 0, velocity_ = 0;
  float finger_ = 0;  // where the content would be without resistance
  bool dragging_ = false, moving_ = false;
  double now_ = 0, pending_ = 0;
  std::deque<Sample> samples_;
};

}  // namespace engine
