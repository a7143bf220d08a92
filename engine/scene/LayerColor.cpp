/*
 * Fills a rectangle with one untextured quad. The fill is stored as the node's own colour and
 * opacity, and draw() uses the colour handed to it, so there is no separate fill field to keep in
 * step.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create(Color4B color) {
  return engine::create<LayerColor>(color, Runtime::getInstance()->getVisibleSize());
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
  return engine::create<LayerColor>(color, Size(width, height));
}

bool LayerColor::init() {
  return init(Color4B::TRANSPARENT, Runtime::getInstance()->getVisibleSize());
}

bool LayerColor::init(Color4B color, Size size) {
  // Runs first because it sets the visible size, which setContentSize() below replaces. The call
  // must be qualified: plain init() would reach the override above, which calls this method again
  // without end.
  if (!Layer::init()) return false;
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  setContentSize(size);
  return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) {
  if (color.a == 0) return;
  const Size& size = getContentSize();
  const Vertex corners[4] = {{world.apply({0, 0}), color, {}},
                             {world.apply({size.width, 0}), color, {}},
                             {world.apply({size.width, size.height}), color, {}},
                             {world.apply({0, size.height}), color, {}}};
  renderer.drawQuad(nullptr, corners, BlendMode::Normal);
}

}  // namespace engine
