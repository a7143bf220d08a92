#pragma once
// A texture of the null renderer: its pixels live in memory, so render targets can be read back
// and tests can look at what a texture holds.
#include <utility>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class NullTexture : public Texture {
 public:
  NullTexture(Image pixels, bool renderTarget)
      : Texture(pixels.width, pixels.height, renderTarget), pixels_(std::move(pixels)) {}

  const Image& pixels() const { return pixels_; }
  Image& pixels() { return pixels_; }
  void replace(Image pixels) {
    setPixelSize(pixels.width, pixels.height);
    pixels_ = std::move(pixels);
  }

 private:
  Image pixels_;
};

}  // namespace engine
