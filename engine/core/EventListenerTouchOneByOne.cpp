/*
 * Makes one-by-one touch listeners, which swallow nothing until setSwallowTouches(true).
 */
#include "engine/core/EventListenerTouchOneByOne.h"

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
  return makeRef<EventListenerTouchOneByOne>();
}

}  // namespace engine
