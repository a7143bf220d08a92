#include "engine/core/Runtime.h"

namespace engine {

namespace {

Runtime* instance = nullptr;

}  // namespace

Runtime* Runtime::getInstance() {
  if (!instance) instance = new Runtime;
  return instance;
}

Runtime* Runtime::peekInstance() { return instance; }

void Runtime::destroyInstance() { delete instance; }

Runtime::Runtime() : textureCache_(fileUtils_) {}

Runtime::~Runtime() {
  // What the members still hold (call-backs holding nodes) must not unhook from half-destroyed
  // members, so the runtime is gone for them from here on.
  instance = nullptr;
}

void Runtime::setRenderer(Renderer* renderer) {
  // Textures belong to the renderer that made them: later look-ups must get the new one's.
  if (renderer != renderer_) textureCache_.removeAllTextures();
  renderer_ = renderer;
  textureCache_.setRenderer(renderer);
}

}  // namespace engine
