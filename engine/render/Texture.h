#pragma once
// A picture living in the renderer (a GPU texture, or pixels in memory for the null renderer).
// Backends derive from it and free their resource in the destructor. Render targets are textures
// that can also be drawn into (Renderer::beginRenderTarget).
#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

class Texture : public Ref {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  bool isRenderTarget() const { return renderTarget_; }

 protected:
  Texture(int width, int height, bool renderTarget)
      : width_(width), height_(height), renderTarget_(renderTarget) {}
  // Backends that can resize in place (updateTexture with another size) call this.
  void setPixelSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  int width_, height_;
  bool renderTarget_;
};

}  // namespace engine
