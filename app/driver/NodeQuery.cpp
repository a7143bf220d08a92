/*
 * Finds nodes by walking a tree in drawing order and testing each against the query, so the first
 * result is the one drawn earliest.
 */
#include "app/driver/NodeQuery.h"

#include "app/driver/DrawOrder.h"
#include "engine/core/Node.h"
#include "engine/scene/Sprite.h"

namespace driver {

std::string pictureOf(const engine::Node& node) {
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->getFileName();
  return "";
}

// Climbs to the root, because a node that is itself visible does not show under a hidden ancestor.
bool isShown(const engine::Node& node) {
  for (const engine::Node* ancestor = &node; ancestor; ancestor = ancestor->getParent()) {
    if (!ancestor->isVisible()) return false;
  }
  return true;
}

// Fields left empty are skipped, so an empty query matches any node, hidden ones included. The tag
// is an optional, which lets a query ask for any number, 0 too.
bool matches(const engine::Node& node, const NodeQuery& query) {
  if (!query.className.empty() && node.className() != query.className) return false;
  if (query.tag && node.getTag() != *query.tag) return false;
  if (!query.name.empty() && node.getName() != query.name) return false;
  if (!query.picture.empty() && pictureOf(node) != query.picture) return false;
  if (query.visibleOnly && !isShown(node)) return false;
  return true;
}

std::vector<engine::Node*> findNodes(engine::Node& root, const NodeQuery& query) {
  std::vector<engine::Node*> found;
  inDrawOrder(root, [&](engine::Node& node, int) {
    if (matches(node, query)) found.push_back(&node);
  });
  return found;
}

}  // namespace driver
