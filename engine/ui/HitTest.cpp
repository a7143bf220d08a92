#include "engine/ui/HitTest.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"

namespace engine {

bool isShownInTree(const Node& node) {
  for (const Node* n = &node; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

bool containsWorldPoint(const Node& node, Vec2 worldPoint) {
  // A node scaled to nothing (a pop-up parked at scale 0) covers no point; its inverse would be
  // taken as the identity and hit the screen's corner instead.
  const AffineTransform world = node.getNodeToWorldTransform();
  const float determinant = world.a * world.d - world.b * world.c;
  if (!(std::abs(determinant) > 1e-12f)) return false;
  const Size& size = node.getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(world.invert().apply(worldPoint));
}

bool hitTest(const Node& node, Vec2 worldPoint) {
  if (!isShownInTree(node) || !containsWorldPoint(node, worldPoint)) return false;
  for (const Node* n = node.getParent(); n; n = n->getParent()) {
    if (auto* view = dynamic_cast<const ScrollView*>(n); view && !view->isInView(worldPoint)) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
