#pragma once
// A texture that is just its pixels in memory: what the texture cache makes when no renderer is
// installed (tests, headless runs without one), so sprites still get their sizes.
#include <utility>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class ImageTexture : public Texture {
 public:
  explicit ImageTexture(Image image)
      : Texture(image.width, image.height, false), image_(std::move(image)) {
    notePixels(image_);
  }
  const Image& image() const { return image_; }

 private:
  Image image_;
};

}  // namespace engine
