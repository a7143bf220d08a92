#pragma once
// Hears key presses and releases. Every eligible keyboard listener gets each key, in rank order;
// nothing is swallowed. The back key arrives as KeyCode::Back.
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
 public:
  static RefPtr<EventListenerKeyboard> create();
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}

  std::function<void(KeyCode)> onKeyPressed;
  std::function<void(KeyCode)> onKeyReleased;

  bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
};

}  // namespace engine
