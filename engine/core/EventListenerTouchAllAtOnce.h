#pragma once
// Hears every touch of an event together (all fingers that began, moved or lifted at once),
// after the one-by-one listeners; touches they swallowed are left out, and a handler is not
// called when none remain. The game's screens use these and look at the first touch.
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"

namespace engine {

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  using Handler = std::function<void(const std::vector<Touch>&)>;

  static RefPtr<EventListenerTouchAllAtOnce> create();
  EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}

  Handler onTouchesBegan;
  Handler onTouchesMoved;
  Handler onTouchesEnded;
  Handler onTouchesCancelled;

  bool checkAvailable() const override {
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
  }
};

}  // namespace engine
