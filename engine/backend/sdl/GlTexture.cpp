/*
 * Ties a texture to the renderer that made it: destruction hands it back through release, unless
 * orphan has cleared the owner.
 */
#include "engine/backend/sdl/GlTexture.h"

#include "engine/backend/sdl/GlRenderer.h"

namespace engine {

GlTexture::GlTexture(GlRenderer* owner, unsigned name, unsigned framebuffer, int width, int height)
    : Texture(width, height, framebuffer != 0),
      owner_(owner),
      name_(name),
      framebuffer_(framebuffer) {}

GlTexture::~GlTexture() {
  if (owner_) owner_->release(*this);
}

}  // namespace engine
