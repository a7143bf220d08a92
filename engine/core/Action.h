#pragma once
// The base of every action. An action changes its target node over time; the ActionManager steps
// it each frame with the frame's dt.
//
// Exact time: step(dt) consumes at most the time the action still needs and returns the rest,
// which a Sequence or Repeat hands to the next step at once. So a sequence of waits ends in the
// frame where the sum of its durations is reached, at any frame rate, instead of losing part of a
// frame at every step.
//
// Single use: an action runs on one node, once. Build a new one for each run (the factories are
// cheap); composites restart their children themselves.
#include <iterator>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/SmallObjectPool.h"
#include "engine/core/Node.h"

namespace engine {

class ActionInterval;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;
  // From the small-object pool: a node's actions, made together, sit together.
  static void* operator new(size_t size) { return allocatePooled(size); }
  static void operator delete(void* block, size_t size) { deallocatePooled(block, size); }

  // Called by the manager before the first step. Composites start their children.
  virtual void startWithTarget(Node* target) { target_ = target; }
  // Advances by dt seconds; returns the part of dt not needed (> 0 only once done).
  virtual double step(double dt) = 0;
  // Not virtual: composites ask after every step of a part.
  bool isDone() const { return done_; }
  // Called once when the action finishes or is removed; the target is forgotten.
  virtual void stop() { target_ = nullptr; }
  // The interval action that a step of this one only advances, as long as that interval does not
  // finish in the step: the action itself for an interval, the running part of a sequence or
  // repeat. Null when a step may do more (instant actions, spawns, a part not started yet). The
  // manager advances that interval itself in such frames, which spares the walk down the
  // composites and gives the same result.
  virtual ActionInterval* activeInterval() { return nullptr; }

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  // Whether a composite may go on stepping its parts in this frame: a part may have stopped the
  // action, or taken its node out of the running scene or paused it; the rest then waits.
  // Inline: composites ask before every part's step, every frame.
  bool canContinue() const { return target_ && target_->isRunning() && !target_->isPaused(); }
  // Not owned: actions are removed from the manager before their target is destroyed.
  Node* target_ = nullptr;
  // Set by the action itself when it has finished (never, for actions that repeat forever).
  bool done_ = false;

 private:
  int tag_ = kInvalidTag;
};

// An action with a known duration (instant actions have 0).
class FiniteTimeAction : public Action {
 public:
  double getDuration() const { return duration_; }

 protected:
  explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
  double duration_;
};

// The parts of a composite, stored beside the actions themselves.
using ActionParts = std::vector<RefPtr<FiniteTimeAction>, PoolAllocator<RefPtr<FiniteTimeAction>>>;

}  // namespace engine
