#pragma once
// Walks a node tree in the order the renderer draws it, as the driver's queries and dumps list it.
#include <cstddef>

#include "engine/core/Node.h"

namespace driver {

// visit(node, depth) for root (depth 0) and every node below it: a node's children below zero
// first, then the node, then its other children. NodeType is engine::Node or const engine::Node.
template <class NodeType, class Visit>
void inDrawOrder(NodeType& root, const Visit& visit, int depth = 0) {
  const auto& children = root.getChildren();
  size_t next = 0;
  for (; next < children.size() && children[next]->getLocalZOrder() < 0; ++next) {
    inDrawOrder<NodeType>(*children[next], visit, depth + 1);
  }
  visit(root, depth);
  for (; next < children.size(); ++next) inDrawOrder<NodeType>(*children[next], visit, depth + 1);
}

}  // namespace driver
