/*
 * Builds scenes sized to the window, optionally around one content node, and logs each entry as an
 * event before the node's own entry runs.
 */
#include "engine/core/Scene.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

RefPtr<Scene> Scene::create() { return engine::create<Scene>(); }

RefPtr<Scene> Scene::createWith(RefPtr<Node> content) {
  if (!content) return nullptr;
  RefPtr<Scene> scene = create();
  if (scene) scene->addChild(std::move(content));
  return scene;
}

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Runtime::getInstance()->getVisibleSize());
  return Node::init();
}

void Scene::onEnter() {
  // The name is empty for a scene without children; with several, the first in the child list
  // counts.
  const std::string screen = getChildren().empty() ? "" : getChildren().front()->className();
  recordEvent("scene", {{"class", className()}, {"screen", screen}});
  Node::onEnter();
}

}  // namespace engine
