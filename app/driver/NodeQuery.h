#pragma once
// What a test or a script looks for in the scene: every field that is set must match.
//   {.className = "Sprite", .picture = "count_board.png"}   {.tag = 3}   {.name = "hand"}
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace driver {

struct NodeQuery {
  std::string className;
  std::optional<int> tag;
  std::string name;
  std::string picture;       // a sprite's picture file
  bool visibleOnly = false;  // the node and all its ancestors visible
};

bool matches(const engine::Node& node, const NodeQuery& query);
// Every node under root (root included) that matches, in drawing order.
std::vector<engine::Node*> findNodes(engine::Node& root, const NodeQuery& query);
// The node and all its ancestors are visible.
bool isShown(const engine::Node& node);
// The picture a node shows: a sprite's file, or "".
std::string pictureOf(const engine::Node& node);

}  // namespace driver
