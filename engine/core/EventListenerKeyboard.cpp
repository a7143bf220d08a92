/*
 * Makes keyboard listeners, which start enabled, unregistered and without handlers.
 */
#include "engine/core/EventListenerKeyboard.h"

namespace engine {

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
  return makeRef<EventListenerKeyboard>();
}

}  // namespace engine
