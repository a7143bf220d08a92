#pragma once
// A texture of SdlRenderer: an SDL_Texture in straight RGBA. The renderer that made it frees the
// SDL handle when it goes first, so a texture kept past its renderer is harmless (and draws
// nothing).
#include "engine/render/Texture.h"

struct SDL_Texture;

namespace engine {

class SdlRenderer;

class SdlTexture final : public Texture {
 public:
  SdlTexture(SdlRenderer* owner, SDL_Texture* handle, int width, int height, bool renderTarget);
  ~SdlTexture() override;

  // Null once the renderer is gone, and for a blank texture until its first pixels.
  SDL_Texture* handle() const { return handle_; }
  const SdlRenderer* owner() const { return owner_; }

 private:
  friend class SdlRenderer;
  void replace(SDL_Texture* handle, int width, int height);
  void orphan();

  SdlRenderer* owner_;
  SDL_Texture* handle_;
};

}  // namespace engine
