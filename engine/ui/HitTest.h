#pragma once
// Whether a touch lands on a node, for the widgets that take touches themselves (menus, buttons,
// scroll views). A node takes a touch only where the child can see it: the node and all its
// ancestors are visible, the point lies inside its content rectangle, and no enclosing scroll
// view has clipped that part away.
#include "engine/base/Vec2.h"

namespace engine {

class Node;

// The node and every ancestor are visible.
bool isShownInTree(const Node& node);
// worldPoint (scene space) lies inside the node's content rectangle, edges included.
bool containsWorldPoint(const Node& node, Vec2 worldPoint);
// All of the above, and inside the view of every scroll view that holds the node.
bool hitTest(const Node& node, Vec2 worldPoint);

}  // namespace engine
