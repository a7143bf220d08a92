#pragma once
// Hears key presses and releases. Every eligible keyboard listener gets each key, in rank order,
// until one that swallows keys has heard it (a modal layer over a screen that has its own back
// key). The back key arrives as KeyCode::Back.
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

  void setSwallowKeys(bool swallow) { swallowKeys_ = swallow; }
  bool isSwallowKeys() const { return swallowKeys_; }

  bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

 private:
  bool swallowKeys_ = false;
};

}  // namespace engine
