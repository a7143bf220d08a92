#pragma once
// The renderer on OpenGL 2.1 (or OpenGL ES 2) through a GL context of the SDL window: our own
// submission, with SDL left for the window, the context and the events.
//
// Every batch is one draw: its vertices go into a streaming vertex buffer as they are (the
// buffer's storage is replaced each time, so the GL never waits for a draw still using it), quad
// batches share one index buffer of the quad pattern made once, other triangles bring their own
// indices. Scene space (y up) is GL's own on the screen; render targets are drawn upside down so
// that their rows, like every texture's, start at the top, and the projection does the flip.
//
// Pictures match SdlRenderer's: straight alpha, texture times vertex colour, linear filtering
// with edges clamped, and the blend factors SDL uses for its BLEND and ADD modes.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/backend/sdl/GlFunctions.h"
#include "engine/backend/sdl/GlxSubBuffer.h"
#include "engine/backend/sdl/WindowRenderer.h"

struct SDL_Window;

namespace engine {

class GlTexture;

struct GlRendererDesc {
  bool vsync = false;  // SDL's SDL_HINT_RENDER_VSYNC overrides it, as for SDL's renderer
  // Finish every frame drawn before the next (headless: nothing else paces the GL).
  bool finishFrames = false;
  // Without vsync, on GLX with GLX_MESA_copy_sub_buffer: never swap, and put only the changed
  // part of a frame on display (GlxSubBuffer). Swapping waits for vsync, this would not.
  bool presentChangedParts = true;
};

class GlRenderer final : public WindowRenderer {
 public:
  // Null, with why, when the window gets no GL context or the context lacks what is needed.
  static std::unique_ptr<GlRenderer> create(SDL_Window* window, const GlRendererDesc& desc,
                                            std::string& why);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  RefPtr<Texture> createTexture(const Image& image) override;
  bool updateTexture(Texture& texture, const Image& image) override;
  // No GL texture until updateTexture brings the pixels (drawing it before draws nothing).
  RefPtr<Texture> createBlankTexture(int width, int height) override;
  RefPtr<Texture> createRenderTarget(int width, int height) override;
  std::optional<Image> readPixels(const Texture* target) override;

  // "gl", or "gles" on OpenGL ES.
  const std::string& driverName() const override { return driverName_; }
  Size outputSize() const override;

 protected:
  void bindTarget(Texture* target, std::optional<Color4B> clear) override;
  void drawBatch(const DrawBatch& batch) override;
  void present() override;
  bool keepsScreenPixels() const override {
    return subBuffer_ && drawsScreen() && outputSize() == subBufferSize_;
  }
  void presentParts(std::span<const Rect> boxes) override;
  bool drawsThroughCopies() const override { return drawsScreen(); }
  RefPtr<Texture> createScreenCopy(int width, int height) override;

 private:
  struct Scissor {
    int x, y, width, height;
    bool operator==(const Scissor&) const = default;
  };

  GlRenderer(SDL_Window* window, void* context, const GlFunctions& gl, std::string driverName,
             bool finishFrames);
  // Program, buffers, the white texture of untextured draws and the fixed state; why on failure.
  bool setUp(bool gles, std::string& why);
  friend class GlTexture;
  void release(GlTexture& texture);
  void makeCurrent() const;
  // A new texture name holding image (or undefined pixels of that size when image is null),
  // sampled with linear filtering, or the nearest texel when drawn only pixel for pixel.
  unsigned newTexture(int width, int height, const uint8_t* pixels, bool filtered = true);
  RefPtr<Texture> newRenderTarget(int width, int height, bool filtered);
  std::optional<Image> readFramebuffer(unsigned framebuffer, int width, int height, bool bottomUp);
  void bindFramebuffer(unsigned framebuffer);
  void disableScissor();
  void finishDrawing();
  // Puts the screen frame on display: all of it, or the boxes only.
  void showFrame(std::optional<std::span<const Rect>> boxes);
  // Logs the GL errors raised since the last check, once per what; false when there was one.
  bool noErrors(const char* what);
  // The quad index buffer bound, with room for quads.
  void bindQuadIndices(size_t quads);

  SDL_Window* window_;
  void* context_;
  GlFunctions gl_;
  std::string driverName_;
  bool finishFrames_;
  // Frames go on display through it, never swapped, while the window keeps the size it had
  // when it was made. Mesa learns of a new size only at a swap, so its back buffer keeps the old
  // one, and copying a box of the new size out of it is an X error that ends the program: after
  // the first change of size, frames are swapped.
  std::optional<GlxSubBuffer> subBuffer_;
  Size subBufferSize_;
  unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, quadIndexBuffer_ = 0;
  unsigned white_ = 0;  // 1x1 white: untextured draws use the same program
  int projection_ = -1;
  size_t quadCapacity_ = 0;  // quads in quadIndexBuffer_
  unsigned boundIndices_ = 0, boundTexture_ = 0, framebuffer_ = 0;
  std::optional<BlendMode> blend_;
  bool blending_ = true;
  std::optional<Scissor> scissor_;  // none: scissor test off
  int targetWidth_ = 0, targetHeight_ = 0;
  bool targetFlipped_ = false;  // a render target: scene y up is its rows' y down
  bool discardDraws_ = false;   // the bound target was refused, or the screen is not drawn
  bool drewTargets_ = false;    // since the last finish
  bool reportedForeignTexture_ = false;
  std::unordered_set<std::string> reportedErrors_;
  std::unordered_set<GlTexture*> textures_;
  std::vector<unsigned> quadPattern_;
};

}  // namespace engine
