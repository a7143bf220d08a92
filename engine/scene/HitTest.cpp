/*
 * Tests whether a world-space point touches a node: the node and its ancestors must be visible,
 * its content box must hold the point, and each ScrollView above it must have the point in view.
 */
#include "engine/scene/HitTest.h"

#include "engine/scene/Node.h"
#include "engine/scene/ScrollView.h"

namespace engine {

bool isShownInTree(const Node& node) {
  for (const Node* n = &node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

bool containsWorldPoint(const Node& node, Vec2 worldPoint) {
  const Size& size = node.getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(node.convertToNodeSpace(worldPoint));
}

bool hitTest(const Node& node, Vec2 worldPoint) {
  if (!isShownInTree(node) || !containsWorldPoint(node, worldPoint)) return false;
  // Starts at the parent, so a ScrollView is not checked against its own view.
  for (const Node* n = node.getParent(); n; n = n->getParent()) {
    if (auto* view = dynamic_cast<const ScrollView*>(n); view && !view->isInView(worldPoint)) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
