/*
 * Ties an SDL texture's lifetime to its renderer's: the destructor frees the handle and leaves the
 * renderer's list, unless orphan has already cut the link.
 */
#include "engine/backend/sdl/SdlTexture.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlRenderer.h"

namespace engine {

SdlTexture::SdlTexture(SdlRenderer* owner, SDL_Texture* handle, int width, int height,
                       bool renderTarget)
    : Texture(width, height, renderTarget), owner_(owner), handle_(handle) {}

SdlTexture::~SdlTexture() {
  if (!owner_) return;
  if (handle_) SDL_DestroyTexture(handle_);
  owner_->forget(this);
}

void SdlTexture::replace(SDL_Texture* handle, int width, int height) {
  // The old handle is freed here, so the caller must pass a different one.
  if (handle_) SDL_DestroyTexture(handle_);
  handle_ = handle;
  setPixelSize(width, height);
}

void SdlTexture::orphan() {
  owner_ = nullptr;
  handle_ = nullptr;
}

}  // namespace engine
