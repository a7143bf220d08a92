#pragma once
// Hears one touch at a time. onTouchBegan decides: returning true claims the touch, and only a
// claimed touch is later reported to onTouchMoved and then onTouchEnded or onTouchCancelled.
// With swallowing on, a claimed touch goes no further: listeners ranked below never see it.
// These listeners are asked before every all-at-once listener. Menus and buttons use them.
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"

namespace engine {

class EventListenerTouchOneByOne : public EventListener {
 public:
  static RefPtr<EventListenerTouchOneByOne> create();
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

  std::function<bool(const Touch&)> onTouchBegan;
  std::function<void(const Touch&)> onTouchMoved;
  std::function<void(const Touch&)> onTouchEnded;
  std::function<void(const Touch&)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }

  bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

 private:
  friend class EventDispatcher;

  bool swallow_ = false;
  std::vector<int> claimed_;  // ids of the touches this listener claimed and still follows
};

}  // namespace engine
