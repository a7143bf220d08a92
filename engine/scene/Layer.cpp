/*
 * Stretches a new node over the runtime's visible size, with a central anchor that its position is
 * told to ignore.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"
#include "engine/core/Runtime.h"

namespace engine {

RefPtr<Layer> Layer::create() { return engine::create<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Runtime::getInstance()->getVisibleSize());
  return Node::init();
}

}  // namespace engine
