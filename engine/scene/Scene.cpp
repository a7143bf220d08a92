/*
 * Makes the root node of a tree, taking its size once, at init, from the director's visible size.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"
#include "engine/core/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() { return engine::create<Scene>(); }

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance()->getVisibleSize());
  return Node::init();
}

}  // namespace engine
