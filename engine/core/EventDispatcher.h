#pragma once
// Delivers touches and keys from the backend to listeners, in rank order:
//
//   1. fixed priority < 0, lowest number first
//   2. listeners attached to nodes, topmost drawn first (higher global z, then later in the visit)
//   3. fixed priority > 0, lowest number first
//
// For touches the one-by-one listeners go through that order first; a claimed touch that is
// swallowed stops there. The all-at-once listeners then get the touches that are left, together.
// Keys go to every keyboard listener in the same order, up to one that swallows keys.
//
// A listener hears nothing while it is disabled, or while its node is outside the running scene
// or paused, or while input is blocked (the Director blocks it during a scene transition).
// The order is taken when an event arrives, so listeners added by a handler hear the next event;
// removing any listener or node from inside a handler, even its own, is safe: it is not called
// again. A node's listeners are removed when the node is destroyed.
//
// Main thread only. Locations are scene space (origin bottom left, y up).
#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"

namespace engine {

class Node;

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // --- Listeners ----------------------------------------------------------------------------
  // Ranks listener by node's place in the drawing order. False with a log line when the listener
  // has no handler, is already registered, or node is null.
  bool addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node);
  // priority must not be 0 (that rank belongs to the nodes' listeners).
  bool addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int priority);
  void removeEventListener(EventListener* listener);
  // Every listener attached to node; the node's destructor calls it.
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();
  size_t getListenerCount() const { return listeners_.size(); }

  // While blocked nothing is delivered, and fingers down at any moment of the block are never
  // reported again (no scene sees the end of a touch it did not see begin). Keys pressed during
  // the block have their release dropped too.
  void setInputBlocked(bool blocked);
  bool isInputBlocked() const { return blocked_; }

  // --- Input from the backend ---------------------------------------------------------------
  // A new id begins a touch; moved/ended/cancelled for an id that is not down are logged and
  // ignored.
  void touchesBegan(const std::vector<TouchPoint>& points);
  void touchesMoved(const std::vector<TouchPoint>& points);
  void touchesEnded(const std::vector<TouchPoint>& points);
  void touchesCancelled(const std::vector<TouchPoint>& points);
  void keyPressed(KeyCode key);
  void keyReleased(KeyCode key);

  // Fingers down now.
  size_t getActiveTouchCount() const { return touches_.size(); }

  // The listeners that would hear input now: for tools that look for something to touch and
  // for a soft-lock watch, which also asks whether each would act on it.
  struct Receiver {
    const EventListener* listener;
    EventListener::Type type;
    Node* node;  // null for a fixed-priority listener
    bool wouldAct;
  };
  std::vector<Receiver> receivers() const;

 private:
  enum class Phase { Began, Moved, Ended, Cancelled };
  struct ActiveTouch {
    Touch touch;
    bool blocked;  // down during a block: never delivered
  };

  bool add(RefPtr<EventListener> listener, Node* node, int priority);
  void unregister(EventListener& listener);
  bool canReceive(const EventListener& listener) const;
  // The listeners of a type that can receive now, in rank order.
  std::vector<RefPtr<EventListener>> ranked(EventListener::Type type) const;
  // Updates the finger table and returns the touches to deliver.
  std::vector<Touch> track(Phase phase, const std::vector<TouchPoint>& points);
  void dispatchTouches(Phase phase, const std::vector<TouchPoint>& points);
  void deliverOneByOne(Phase phase, std::vector<Touch>& touches);
  void deliverAllAtOnce(Phase phase, const std::vector<Touch>& touches);
  void forgetClaims(const std::vector<TouchPoint>& points);
  void dispatchKey(KeyCode key, bool pressed);

  std::vector<RefPtr<EventListener>> listeners_;  // in arrival order
  std::vector<ActiveTouch> touches_;              // a handful: searched linearly
  std::vector<KeyCode> keysPressedWhileBlocked_;
  uint64_t nextArrival_ = 0;
  bool blocked_ = false;
};

}  // namespace engine
