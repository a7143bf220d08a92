#pragma once
// A picture living in the renderer (a GPU texture, or pixels in memory for the null renderer).
// Backends derive from it and free their resource in the destructor. Render targets are textures
// that can also be drawn into (Renderer::beginRenderTarget).
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/Image.h"

namespace engine {

class Texture : public Ref {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  // The size the picture shows at: its pixels' size, or for a picture cut down to its visible
  // part (trim()) the size of the picture it was cut from.
  Size getContentSize() const {
    return trim_.isTrimmed() ? Size(float(trim_.fullWidth), float(trim_.fullHeight))
                             : Size(float(width_), float(height_));
  }
  const ImageTrim& trim() const { return trim_; }
  bool isRenderTarget() const { return renderTarget_; }

  // Names the texture's content: a new number, never used by any texture before, each time its
  // pixels are replaced or drawn into, so that a frame can tell whether a picture it showed has
  // stayed the same (a texture made where a freed one was gets a number of its own).
  uint64_t contentVersion() const { return contentVersion_; }
  // The renderer calls it when it draws into a target.
  void markContentChanged() { contentVersion_ = nextContentVersion(); }
  // Backends call it with the pixels a texture is made with or gets: a new content, whether it
  // is opaque, and where it sits in the picture it was cut from.
  void notePixels(const Image& image);
  // For a texture whose pixels come later: where they will sit in the picture they were cut
  // from, which sizes the sprites made before they come.
  void setTrim(const ImageTrim& trim) { trim_ = trim; }
  // Every pixel fully opaque: drawn at full opacity it hides what is under it, without blending.
  bool isOpaque() const { return opaque_; }

 protected:
  Texture(int width, int height, bool renderTarget)
      : width_(width), height_(height), renderTarget_(renderTarget) {}
  // Backends that can resize in place (updateTexture with another size) call this.
  void setPixelSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  static uint64_t nextContentVersion();

  int width_, height_;
  bool renderTarget_;
  uint64_t contentVersion_ = nextContentVersion();
  bool opaque_ = false;
  ImageTrim trim_;
};

}  // namespace engine
