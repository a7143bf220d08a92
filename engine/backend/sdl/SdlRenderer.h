#pragma once
// The renderer on SDL_Renderer. Implements every Renderer call: textures from images, render
// targets, readPixels and batches drawn with SDL_RenderGeometry (transformed, tinted, blended
// triangles). Scene space (y up) is flipped to SDL's y down here and nowhere else.
//
// Frames kept for screenshots and screen frames left undrawn: WindowRenderer.
//
// Driver choice: OpenGL first (through EGL and Mesa on SDL's "offscreen" video driver), then
// OpenGL ES 2, then SDL's software renderer as the fallback. The fallback has SDL's own quirks:
// a quad turned by exactly 90 degrees comes out turned the other way, and some columns sample one
// texel off; it is about ten times slower than llvmpipe GL.
//
// Render targets blend in straight alpha like the screen; translucent draws over transparent
// pixels come out darker there than a premultiplied pipeline would give (the game draws opaque
// strokes into its targets).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/backend/sdl/WindowRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

class SdlTexture;

struct SdlRendererDesc {
  bool vsync = false;
  // Skip the GL drivers (for comparisons and machines without EGL).
  bool software = false;
  // Finish every frame drawn through GL before the next (headless: nothing else paces the GL).
  bool finishFrames = false;
};

class SdlRenderer final : public WindowRenderer {
 public:
  // Null with a log line when no driver works for the window.
  static std::unique_ptr<SdlRenderer> create(SDL_Window* window, const SdlRendererDesc& desc);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  RefPtr<Texture> createTexture(const Image& image) override;
  bool updateTexture(Texture& texture, const Image& image) override;
  // No SDL texture until updateTexture brings the pixels (drawing it before draws nothing), so
  // making one costs no GL storage.
  RefPtr<Texture> createBlankTexture(int width, int height) override;
  RefPtr<Texture> createRenderTarget(int width, int height) override;
  std::optional<Image> readPixels(const Texture* target) override;

  // Hands SDL's queued commands to GL and waits until GL has drawn them (with finishFrames; no
  // wait otherwise). Every presented frame does it; programs that draw through sdlRenderer()
  // themselves call it after SDL_RenderPresent.
  void finishDrawing();

  // The SDL driver in use ("opengl", "opengles2", "software").
  const std::string& driverName() const override { return driverName_; }
  Size outputSize() const override;
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 protected:
  void bindTarget(Texture* target, std::optional<Color4B> clear) override;
  void drawBatch(const DrawBatch& batch) override;
  void present() override;

 private:
  using GlFinish = void (*)();
  SdlRenderer(SDL_Renderer* renderer, std::string driverName, GlFinish finish);
  friend class SdlTexture;
  void forget(SdlTexture* texture) { textures_.erase(texture); }
  SDL_Texture* newTexture(int width, int height, bool renderTarget);
  // The pixels of texture, or of the window's back buffer when texture is null.
  std::optional<Image> readTexture(SDL_Texture* texture, int width, int height);
  // Logs the first failure of each call by name.
  void check(int status, const char* call) const;

  SDL_Renderer* renderer_;
  std::string driverName_;
  GlFinish glFinish_;          // null: not finishing frames (or the software driver)
  bool drewTargets_ = false;   // since the last finish
  int targetHeight_ = 0;       // of the bound target, for the y flip
  bool discardDraws_ = false;  // the bound target was refused
  bool reportedDrawError_ = false;
  bool reportedForeignTexture_ = false;
  mutable std::unordered_set<std::string_view> reportedCalls_;
  std::unordered_set<SdlTexture*> textures_;
  std::vector<float> positions_;  // x, y per vertex of the batch being drawn, y down
};

}  // namespace engine
