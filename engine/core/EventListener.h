#pragma once
// The base of every listener: what kind of events it takes, whether it is switched on, and where
// the dispatcher ranks it. A listener is registered with one EventDispatcher at a time, either
// attached to a node (ranked by drawing order, topmost first; it hears nothing while its node is
// outside the running scene or paused) or with a fixed priority (ranked by number).
#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };

  // A disabled listener stays registered and keeps its rank but receives nothing.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isRegistered() const { return registered_; }

  // False when no handler is set (a one-by-one listener needs onTouchBegan).
  virtual bool checkAvailable() const = 0;

  // Whether its handler would act on input now, for tools that look for something a child can
  // do (a disabled button, a menu with nothing usable, a key listener whose owner ignores keys
  // do not act). Owners whose handler has conditions of its own set the query; without one, a
  // listener that can receive acts.
  void setWouldAct(std::function<bool()> query) { wouldAct_ = std::move(query); }
  bool wouldAct() const { return !wouldAct_ || wouldAct_(); }

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;

  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;  // cleared by the dispatcher before the node dies
  int fixedPriority_ = 0;
  uint64_t arrival_ = 0;  // ties between equal fixed priorities go to the earlier listener
  std::function<bool()> wouldAct_;
};

}  // namespace engine
