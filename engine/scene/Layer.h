#pragma once
// A full-screen node that screens and pop-ups derive from. Covers the visible size; its position
// names its bottom-left corner, so children are placed in screen pixels.
#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
 public:
  static RefPtr<Layer> create();
  bool init() override;
  std::string className() const override { return "Layer"; }
};

}  // namespace engine
