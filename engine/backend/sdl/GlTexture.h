#pragma once
// A texture of GlRenderer: a GL texture in straight RGBA, rows from the top at t = 0, and for a
// render target the framebuffer object drawing into it. The renderer that made it frees the GL
// names when it goes first, so a texture kept past its renderer is harmless (and draws nothing).
#include "engine/render/Texture.h"

namespace engine {

class GlRenderer;

class GlTexture final : public Texture {
 public:
  GlTexture(GlRenderer* owner, unsigned name, unsigned framebuffer, int width, int height);
  ~GlTexture() override;

  // 0 once the renderer is gone, and for a blank texture until its first pixels.
  unsigned name() const { return name_; }
  // 0 unless a render target.
  unsigned framebuffer() const { return framebuffer_; }
  const GlRenderer* owner() const { return owner_; }

 private:
  friend class GlRenderer;
  void resize(unsigned name, int width, int height) {
    name_ = name;
    setPixelSize(width, height);
  }
  void orphan() {
    owner_ = nullptr;
    name_ = framebuffer_ = 0;
  }

  GlRenderer* owner_;
  unsigned name_, framebuffer_;
};

}  // namespace engine
