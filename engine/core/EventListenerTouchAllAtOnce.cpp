/*
 * Makes all-at-once touch listeners; checkAvailable() is false until a handler is set.
 */
#include "engine/core/EventListenerTouchAllAtOnce.h"

namespace engine {

RefPtr<EventListenerTouchAllAtOnce> EventListenerTouchAllAtOnce::create() {
  return makeRef<EventListenerTouchAllAtOnce>();
}

}  // namespace engine
