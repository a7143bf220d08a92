#pragma once
// The root of a node tree that the director can run. Covers the visible size; its position names
// its bottom-left corner. Entering records a "scene" event naming the scene's class and that of
// its first child (the screen a scene factory wrapped).
#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  // A scene holding content as its only child (a screen's scene factory); null without content.
  static RefPtr<Scene> createWith(RefPtr<Node> content);
  bool init() override;
  std::string className() const override { return "Scene"; }
  void onEnter() override;
};

}  // namespace engine
