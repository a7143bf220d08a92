#pragma once
// A layer filled with one colour: backdrops and the black of the fade transition. The fill's alpha
// is the layer's opacity, so fade actions work on it.
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
 public:
  // The visible size, or the given size.
  static RefPtr<LayerColor> create(Color4B color);
  static RefPtr<LayerColor> create(Color4B color, float width, float height);
  bool init() override;
  bool init(Color4B color, Size size);
  std::string className() const override { return "LayerColor"; }

  void draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) override;
};

}  // namespace engine
