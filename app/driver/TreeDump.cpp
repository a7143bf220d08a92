/*
 * Turns a node tree into text, one JSON object per visited node, built by appending strings. The
 * overload without arguments finds the running scene and passes it to the one taking a root. That
 * one fixes a single design-space mapping for the whole walk and collects the lines in visiting
 * order. Nodes are read through const references.
 */
#include "app/driver/TreeDump.h"

#include <cstdio>

#include "app/driver/DrawOrder.h"
#include "app/driver/NodeQuery.h"
#include "engine/base/EventLog.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/SkeletonNode.h"
#include "game/shell/DesignSpace.h"

namespace driver {

namespace {

std::string number(float value) {
  char text[32];
  // Rounds to one decimal, so 12.34 gives "12.3"; snprintf cuts longer text to the buffer instead
  // of overrunning it.
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string nodeJson(const engine::Node& node, int depth, const game::DesignSpace& design) {
  const engine::Node* parent = node.getParent();
  // A bounding box is in the parent's coordinates, so the parent's transform, not the node's own,
  // takes it to world space. Without a parent it already counts as world space.
  const engine::Rect box = parent ? parent->getNodeToWorldTransform().apply(node.getBoundingBox())
                                  : node.getBoundingBox();
  const engine::Vec2 low = design.toDesign(box.origin);
  const engine::Vec2 high = design.toDesign({box.getMaxX(), box.getMaxY()});
  std::string line = "{\"depth\":" + std::to_string(depth);
  line += ",\"class\":" + engine::jsonQuote(node.className());
  const std::string picture = pictureOf(node);
  if (!picture.empty()) line += ",\"picture\":" + engine::jsonQuote(picture);
  if (const auto* skeleton = dynamic_cast<const engine::SkeletonNode*>(&node)) {
    line += ",\"skeleton\":" + engine::jsonQuote(skeleton->getSkeletonFile());
    line += ",\"animation\":" + engine::jsonQuote(skeleton->getCurrentAnimationName());
  }
  // What a label says, as a tester reads it off the screen (the gate's code, a count).
  if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
    line += ",\"text\":" + engine::jsonQuote(label->getString());
  }
  line += ",\"tag\":" + std::to_string(node.getTag());
  line += ",\"name\":" + engine::jsonQuote(node.getName());
  line += std::string(",\"visible\":") + (node.isVisible() ? "true" : "false");
  line += ",\"opacity\":" + std::to_string(node.getOpacity());
  line += ",\"z\":" + std::to_string(node.getLocalZOrder());
  // Width and height come from the two mapped corners, so they carry the design scale: corners
  // (100, 50) and (300, 90) give [100.0,50.0,200.0,40.0].
  line += ",\"box\":[" + number(low.x) + "," + number(low.y) + "," + number(high.x - low.x) + "," +
          number(high.y - low.y) + "]";
  line += ",\"actions\":" + std::to_string(node.getNumberOfRunningActions()) + "}";
  return line;
}

}  // namespace

std::vector<std::string> treeJsonLines(engine::Node& root) {
  std::vector<std::string> lines;
  const game::DesignSpace design = game::DesignSpace::fromVisibleSize();
  inDrawOrder<const engine::Node>(root, [&](const engine::Node& node, int depth) {
    lines.push_back(nodeJson(node, depth, design));
  });
  return lines;
}

std::vector<std::string> treeJsonLines() {
  engine::Director* director = engine::Director::peekInstance();
  // A missing director and a missing scene both end as an empty list.
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) return {};
  return treeJsonLines(*scene);
}

}  // namespace driver
