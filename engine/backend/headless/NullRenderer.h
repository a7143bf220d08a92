#pragma once
// The headless renderer. It implements every resource call of Renderer (textures keep their
// pixels in memory, render targets can be read back), clears targets when asked, and counts the
// draw calls and frames instead of drawing them on a screen.
//
// Implements: textures, texture updates, render targets, readPixels, clearing, counting.
// Does not: turn triangles into pixels.
#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

class NullTexture;

class NullRenderer : public Renderer {
 public:
  // The screen's size in pixels (what readPixels(nullptr) returns).
  NullRenderer(int width, int height);

  void setScreenSize(int width, int height);

  RefPtr<Texture> createTexture(const Image& image) override;
  bool updateTexture(Texture& texture, const Image& image) override;
  bool adoptTexturePixels(Texture& texture, Image&& image) override;
  // Holds no pixels until updateTexture (reads as transparent).
  RefPtr<Texture> createBlankTexture(int width, int height) override;
  RefPtr<Texture> createRenderTarget(int width, int height) override;
  std::optional<Image> readPixels(const Texture* target) override;

  // Since creation.
  int64_t presentedFrames() const { return frames_; }
  int64_t drawCalls() const { return drawCalls_; }

 protected:
  void bindTarget(Texture* target, std::optional<Color4B> clear) override;
  void drawBatch(const DrawBatch& batch) override;
  void present() override;
  Size screenPixels() const override { return {float(screenWidth_), float(screenHeight_)}; }

 private:
  // The screen holds nothing but its last clear colour, so it is kept as that colour and only
  // filled into pixels when read: filling a full screen every frame would cost more than the frame.
  int screenWidth_ = 0, screenHeight_ = 0;
  Color4B screenColor_{0, 0, 0, 255};
  int64_t frames_ = 0;
  int64_t drawCalls_ = 0;
};

}  // namespace engine
