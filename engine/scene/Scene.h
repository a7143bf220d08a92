#pragma once
// The root of a node tree that the director can run. Covers the visible size; its position names
// its bottom-left corner.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static RefPtr<Scene> create();
  bool init() override;
  std::string className() const override { return "Scene"; }
};

}  // namespace engine
