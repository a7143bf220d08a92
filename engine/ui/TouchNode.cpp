/*
 * Connects one touch listener to the derived widget's handlers and registers it when the node
 * enters a scene.
 */
#include "engine/ui/TouchNode.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"

namespace engine {

TouchNode::TouchNode() : listener_(EventListenerTouchOneByOne::create()) {
  listener_->setSwallowTouches(true);
  // The virtual calls happen when a touch arrives, not during construction, so they reach the
  // derived class's overrides.
  listener_->onTouchBegan = [this](const Touch& touch) { return touchBegan(touch); };
  listener_->onTouchMoved = [this](const Touch& touch) { touchMoved(touch); };
  listener_->onTouchEnded = [this](const Touch& touch) { touchEnded(touch); };
  listener_->onTouchCancelled = [this](const Touch& touch) { touchCancelled(touch); };
  listener_->setWouldAct([this] { return wouldAct(); });
}

TouchNode::~TouchNode() = default;

void TouchNode::onEnter() {
  Node::onEnter();
  // A node can enter a scene repeatedly, so a registered listener is not added twice; without a
  // dispatcher, a later entry tries again.
  if (EventDispatcher* dispatcher = getEventDispatcher(); dispatcher && !listener_->isRegistered())
    dispatcher->addEventListenerWithSceneGraphPriority(listener_, this);
}

}  // namespace engine
