/*
 * Draws batches and manages textures through an SDL_Renderer that create sets up on the first
 * driver that works. In each pass bindTarget chooses the target, records its height and decides
 * whether draws are discarded; drawBatch relies on both, so it must come after a bind. present
 * then ends the frame, keeping a copy of it when asked. Textures made here are listed in
 * textures_, so the destructor can detach those that outlive the renderer. Helpers that switch the
 * SDL target for their own work put the previous one back, so they can run in the middle of a
 * pass.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Looks the driver up by name because its index depends on how SDL was built. The caller must skip
// -1: SDL_CreateRenderer would take it as leave to pick any fitting driver.
int renderDriverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
  }
  return -1;
}

SDL_BlendMode sdlBlendMode(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Scene space rectangle (y up) to SDL pixels (y down) of a target of the given height.
SDL_Rect sdlClipRect(const Rect& clip, int targetHeight) {
  // Edges are rounded one by one and the size taken from the results, so clips that share an edge
  // meet without a gap or overlap. For a target 100 high, a clip from y 10 to 30 gives top 70,
  // bottom 90 and height 20.
  const int left = int(std::lround(clip.getMinX()));
  const int right = int(std::lround(clip.getMaxX()));
  const int top = targetHeight - int(std::lround(clip.getMaxY()));
  const int bottom = targetHeight - int(std::lround(clip.getMinY()));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

// Tries the drivers in order. One that SDL lacks is skipped silently, while one that is there but
// fails on this window is logged before the next is tried.
std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, const SdlRendererDesc& desc) {
  static constexpr const char* kDrivers[] = {"opengl", "opengles2", "software"};
  for (const char* name : kDrivers) {
    const bool software = SDL_strcmp(name, "software") == 0;
    if (desc.software && !software) continue;
    const int index = renderDriverIndex(name);
    if (index < 0) continue;
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    flags |= software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (desc.vsync && !software) flags |= SDL_RENDERER_PRESENTVSYNC;
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, index, flags)) {
      GlFinish finish = nullptr;
      if (desc.finishFrames && !software) {
        // The lookup needs a GL library and context, so it comes after SDL_CreateRenderer has made
        // them. Without the function the renderer still works, and finishDrawing simply does not
        // wait.
        finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
        if (!finish) Log::warning("renderer: no glFinish: GL frames are not finished one by one");
      }
      return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, name, finish));
    }
    Log::warning("renderer: SDL driver %s unavailable: %s", name, SDL_GetError());
  }
  Log::error("renderer: no SDL render driver works for this window");
  return nullptr;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string driverName, GlFinish finish)
    : renderer_(renderer), driverName_(std::move(driverName)), glFinish_(finish) {
  Log::info("renderer: SDL %s", driverName_.c_str());
}

SdlRenderer::~SdlRenderer() {
  // SDL textures belong to their SDL_Renderer, so they go before it. The SdlTexture objects may
  // still be referenced elsewhere and are only orphaned, not deleted. The set holds plain
  // pointers, so a texture must leave it through forget before it dies.
  for (SdlTexture* texture : textures_) {
    SDL_DestroyTexture(texture->handle());
    texture->orphan();
  }
  SDL_DestroyRenderer(renderer_);
}

// Render-state calls fail only when the device is lost or the driver cannot do what is asked:
// each is logged the first time it fails, not in every frame after.
void SdlRenderer::check(int status, const char* call) const {
  // The set stores a view and not a copy of the name, so call must be a string literal or
  // otherwise outlive the renderer.
  if (status == 0 || reportedCalls_.contains(call)) return;
  reportedCalls_.insert(call);
  Log::error("renderer: %s failed: %s", call, SDL_GetError());
}

Size SdlRenderer::outputSize() const {
  // While a texture is bound, SDL reports that texture's size as the output size, so the window is
  // bound for the query and the old target restored after it. If the query fails, the result is
  // 0x0.
  SDL_Texture* bound = SDL_GetRenderTarget(renderer_);
  check(SDL_SetRenderTarget(renderer_, nullptr), "SDL_SetRenderTarget");
  int width = 0, height = 0;
  check(SDL_GetRendererOutputSize(renderer_, &width, &height), "SDL_GetRendererOutputSize");
  check(SDL_SetRenderTarget(renderer_, bound), "SDL_SetRenderTarget");
  return {float(width), float(height)};
}

SDL_Texture* SdlRenderer::newTexture(int width, int height, bool renderTarget) {
  // Static textures are filled by SDL_UpdateTexture, while only target textures can be drawn into.
  // RGBA32 names the byte order r, g, b, a on any endianness, which is why image bytes can be
  // uploaded and read back without conversion.
  const int access = renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, width, height);
  if (!texture) {
    Log::error("renderer: cannot create a %dx%d texture: %s", width, height, SDL_GetError());
    return nullptr;
  }
  check(SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear), "SDL_SetTextureScaleMode");
  return texture;
}

RefPtr<Texture> SdlRenderer::createTexture(const Image& image) {
  if (!image.isValid()) {
    Log::error("renderer: refused a texture from a %dx%d image with %zu bytes", image.width,
               image.height, image.rgba.size());
    return nullptr;
  }
  SDL_Texture* texture = newTexture(image.width, image.height, false);
  if (!texture) return nullptr;
  // The last argument is the length of a row in bytes, four per pixel with no padding: 256 pixels
  // make 1024.
  if (SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
    Log::error("renderer: cannot fill a texture: %s", SDL_GetError());
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  auto* result = new SdlTexture(this, texture, image.width, image.height, false);
  result->notePixels(image);
  textures_.insert(result);
  return RefPtr<Texture>(result);
}

RefPtr<Texture> SdlRenderer::createBlankTexture(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::error("renderer: refused a %dx%d texture", width, height);
    return nullptr;
  }
  // Registered with a null handle, which makes updateTexture create the SDL texture at the first
  // upload and drawBatch skip it until then.
  auto* result = new SdlTexture(this, nullptr, width, height, false);
  textures_.insert(result);
  return RefPtr<Texture>(result);
}

bool SdlRenderer::updateTexture(Texture& texture, const Image& image) {
  auto* ours = dynamic_cast<SdlTexture*>(&texture);
  if (!ours || ours->owner() != this || ours->isRenderTarget() || !image.isValid()) {
    Log::error("renderer: updateTexture refused (foreign texture, render target or bad image)");
    return false;
  }
  ours->notePixels(image);
  // An image of the same size is written into the existing SDL texture; a first upload or another
  // size needs a new one. The Texture object stays the same either way, so references to it remain
  // good. If no new texture can be made, the old handle and size are kept.
  if (!ours->handle() || image.width != ours->width() || image.height != ours->height()) {
    SDL_Texture* resized = newTexture(image.width, image.height, false);
    if (!resized) return false;
    ours->replace(resized, image.width, image.height);
  }
  if (SDL_UpdateTexture(ours->handle(), nullptr, image.rgba.data(), image.width * 4) != 0) {
    Log::error("renderer: cannot fill a texture: %s", SDL_GetError());
    return false;
  }
  return true;
}

RefPtr<Texture> SdlRenderer::createRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::error("renderer: refused a %dx%d render target", width, height);
    return nullptr;
  }
  SDL_Texture* texture = newTexture(width, height, true);
  if (!texture) return nullptr;
  check(SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND), "SDL_SetTextureBlendMode");
  // A new target's contents are undefined, so it is cleared to transparent at once. Restoring the
  // bound target keeps a pass that is under way drawing where it was.
  SDL_Texture* bound = SDL_GetRenderTarget(renderer_);
  check(SDL_SetRenderTarget(renderer_, texture), "SDL_SetRenderTarget");
  check(SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0), "SDL_SetRenderDrawColor");
  check(SDL_RenderClear(renderer_), "SDL_RenderClear");
  check(SDL_SetRenderTarget(renderer_, bound), "SDL_SetRenderTarget");
  auto* result = new SdlTexture(this, texture, width, height, true);
  textures_.insert(result);
  return RefPtr<Texture>(result);
}

std::optional<Image> SdlRenderer::readTexture(SDL_Texture* texture, int width, int height) {
  Image image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
  SDL_Texture* bound = SDL_GetRenderTarget(renderer_);
  check(SDL_SetRenderTarget(renderer_, texture), "SDL_SetRenderTarget");
  // A null rectangle reads the whole target, so width and height must be those of the target
  // itself for the rows to fit the buffer. For 1024x768 that is 3145728 bytes.
  const int status = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                          image.rgba.data(), width * 4);
  check(SDL_SetRenderTarget(renderer_, bound), "SDL_SetRenderTarget");
  if (status != 0) {
    Log::error("renderer: cannot read pixels: %s", SDL_GetError());
    return std::nullopt;
  }
  return image;
}

std::optional<Image> SdlRenderer::readPixels(const Texture* target) {
  // Null asks for the frame that present last kept, not for the window's current contents; there
  // is none if that frame was not kept.
  if (!target) return keptFrame();
  auto* ours = dynamic_cast<const SdlTexture*>(target);
  if (!ours || ours->owner() != this || !ours->isRenderTarget()) {
    Log::error("renderer: readPixels needs a render target of this renderer");
    return std::nullopt;
  }
  return readTexture(ours->handle(), ours->width(), ours->height());
}

void SdlRenderer::bindTarget(Texture* target, std::optional<Color4B> clear) {
  // A refusal lasts only until the next bind.
  discardDraws_ = false;
  if (!target && !drawsScreen()) {
    discardDraws_ = true;
    return;
  }
  if (!target) {
    check(SDL_SetRenderTarget(renderer_, nullptr), "SDL_SetRenderTarget");
    int width = 0;
    // Only the height is wanted, for flipping y. The window must already be bound here, or SDL
    // would report the size of the previous target.
    check(SDL_GetRendererOutputSize(renderer_, &width, &targetHeight_),
          "SDL_GetRendererOutputSize");
  } else {
    auto* ours = dynamic_cast<SdlTexture*>(target);
    if (!ours || ours->owner() != this || !ours->isRenderTarget()) {
      Log::error("renderer: cannot draw into a texture that is not a render target of it");
      discardDraws_ = true;
      return;
    }
    check(SDL_SetRenderTarget(renderer_, ours->handle()), "SDL_SetRenderTarget");
    targetHeight_ = ours->height();
    // Set on binding, whether or not a batch follows, so that present finishes the GL work even
    // when the screen itself is not drawn.
    drewTargets_ = true;
  }
  // Reached only with an accepted target, so a refused bind cannot wipe whatever was bound before
  // it.
  if (clear) {
    check(SDL_SetRenderDrawColor(renderer_, clear->r, clear->g, clear->b, clear->a),
          "SDL_SetRenderDrawColor");
    check(SDL_RenderClear(renderer_), "SDL_RenderClear");
  }
}

void SdlRenderer::drawBatch(const DrawBatch& batch) {
  if (discardDraws_) return;
  SDL_Texture* texture = nullptr;
  if (batch.texture) {
    auto* ours = dynamic_cast<const SdlTexture*>(batch.texture);
    if (!ours || ours->owner() != this) {
      if (!reportedForeignTexture_) Log::error("renderer: skipped a texture of another renderer");
      reportedForeignTexture_ = true;
      return;
    }
    texture = ours->handle();
    if (!texture) return;  // a blank texture whose pixels have not come
    // SDL takes the blend mode from the texture for textured triangles and from the renderer for
    // plain ones, hence the two branches. It is set for every batch because the same texture may
    // be drawn with either mode.
    check(SDL_SetTextureBlendMode(texture, sdlBlendMode(batch.blend)), "SDL_SetTextureBlendMode");
  } else {
    check(SDL_SetRenderDrawBlendMode(renderer_, sdlBlendMode(batch.blend)),
          "SDL_SetRenderDrawBlendMode");
  }
  // The clip rectangle stays set in SDL between draws, so a batch without one must clear it or it
  // would inherit the previous batch's clip.
  if (batch.clip) {
    const SDL_Rect clip = sdlClipRect(*batch.clip, targetHeight_);
    check(SDL_RenderSetClipRect(renderer_, &clip), "SDL_RenderSetClipRect");
  } else {
    check(SDL_RenderSetClipRect(renderer_, nullptr), "SDL_RenderSetClipRect");
  }

  // Only the positions change on the way (SDL counts y down): colours and texture coordinates
  // are read from the batch itself.
  const size_t count = batch.vertices.size();
  // An empty batch has no first vertex to take addresses from below.
  if (count == 0) return;
  positions_.resize(count * 2);
  const float height = float(targetHeight_);
  for (size_t i = 0; i < count; ++i) {
    positions_[i * 2] = batch.vertices[i].position.x;
    // In a target 600 high, y 150 becomes 450. The height is that of the bound target, so the same
    // batch lands correctly in targets of different sizes.
    positions_[i * 2 + 1] = height - batch.vertices[i].position.y;
  }
  const Vertex& first = batch.vertices.front();
  static_assert(sizeof(Color4B) == sizeof(SDL_Color));
  // SDL steps through colours and texture coordinates by sizeof(Vertex), starting at the first
  // vertex's members, while positions are packed two floats apart. The cast needs Color4B to keep
  // its members in SDL_Color's order r, g, b, a; the assertion above checks only the size. Indices
  // must stay plain int to match the last argument.
  if (SDL_RenderGeometryRaw(renderer_, texture, positions_.data(), sizeof(float) * 2,
                            reinterpret_cast<const SDL_Color*>(&first.color), sizeof(Vertex),
                            &first.texCoord.x, sizeof(Vertex), int(count), batch.indices.data(),
                            int(batch.indices.size()), sizeof(int)) != 0 &&
      !reportedDrawError_) {
    Log::error("renderer: SDL_RenderGeometryRaw failed: %s", SDL_GetError());
    reportedDrawError_ = true;
  }
}

void SdlRenderer::finishDrawing() {
  drewTargets_ = false;
  if (!glFinish_) return;
  // SDL batches its commands, so they must be flushed to GL first; glFinish can only wait for what
  // GL has been given.
  check(SDL_RenderFlush(renderer_), "SDL_RenderFlush");
  glFinish_();
}

void SdlRenderer::present() {
  // A frame that is not kept leaves nothing to read: a screenshot never gets an older frame.
  setKeptFrame(std::nullopt);
  setScreenShown(drawsScreen());
  if (!drawsScreen()) {
    // With no screen frame there is no swap, but work drawn into render targets still has to be
    // finished, or it would pile up over such frames.
    if (drewTargets_) finishDrawing();
    return;
  }
  check(SDL_SetRenderTarget(renderer_, nullptr), "SDL_SetRenderTarget");
  check(SDL_RenderSetClipRect(renderer_, nullptr), "SDL_RenderSetClipRect");
  if (keepsFrames()) {
    // The frame is read before SDL_RenderPresent because the back buffer's contents are undefined
    // after it. The target and clip were reset above, so the read covers the window and not a
    // texture left bound by the last pass.
    const Size size = outputSize();
    setKeptFrame(readTexture(nullptr, int(size.width), int(size.height)));
  }
  SDL_RenderPresent(renderer_);
  finishDrawing();
}

}  // namespace engine
