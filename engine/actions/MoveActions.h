#pragma once
// Moves of a node's position: straight to a point, by an offset, or in hops to a point.
// Moves add up: a move made by another action (or by code) while one runs shifts its path, so a
// move along x and one along y on the same node give a diagonal.
#include "engine/core/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

class MoveTo : public ActionInterval {
 public:
  static RefPtr<MoveTo> create(double duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  MoveTo(double duration, const Vec2& position) : ActionInterval(duration), end_(position) {}
  Vec2 start_, end_, previous_;
};

class MoveBy : public ActionInterval {
 public:
  static RefPtr<MoveBy> create(double duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  MoveBy(double duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
  Vec2 start_, previous_, delta_;
};

// Moves to position in `jumps` parabolic hops of the given height.
class JumpTo : public ActionInterval {
 public:
  static RefPtr<JumpTo> create(double duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 private:
  JumpTo(double duration, const Vec2& position, float height, int jumps)
      : ActionInterval(duration), end_(position), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
  Vec2 start_, end_, previous_;
  float height_;
  int jumps_;
};

}  // namespace engine
