/*
 * Keeps textures as images in memory and treats drawing as counting. Sizes and images are checked
 * on the way in, and a refused call logs an error and returns null, false or no image. Pixels
 * change only through updates and clears, so readPixels of a target gives its last clear or
 * update, whatever was drawn in between.
 */
#include "engine/backend/headless/NullRenderer.h"

#include <algorithm>
#include <utility>

#include "engine/backend/headless/NullTexture.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// The largest side the null renderer accepts, as a real GPU would refuse larger ones.
constexpr int kMaxSide = 8192;

bool validSize(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

bool validImage(const Image& image) {
  return image.isValid() && validSize(image.width, image.height);
}

// Each pixel takes four bytes in the order r, g, b, a: a 2x1 image has 8 bytes, written at offsets
// 0 and 4.
Image filled(int width, int height, Color4B color) {
  Image image{width, height, {}};
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = color.r;
    image.rgba[i + 1] = color.g;
    image.rgba[i + 2] = color.b;
    image.rgba[i + 3] = color.a;
  }
  return image;
}

}  // namespace

NullRenderer::NullRenderer(int width, int height) { setScreenSize(width, height); }

void NullRenderer::setScreenSize(int width, int height) {
  // A refused size leaves the previous one in force.
  if (!validSize(width, height)) {
    Log::error("null renderer: screen size %dx%d refused", width, height);
    return;
  }
  screenWidth_ = width;
  screenHeight_ = height;
}

RefPtr<Texture> NullRenderer::createTexture(const Image& image) {
  if (!validImage(image)) {
    Log::error("null renderer: texture from a %dx%d image with %zu bytes refused", image.width,
               image.height, image.rgba.size());
    return nullptr;
  }
  RefPtr<NullTexture> texture = makeRef<NullTexture>(image, false);
  texture->notePixels(image);
  return texture;
}

RefPtr<Texture> NullRenderer::createBlankTexture(int width, int height) {
  if (!validSize(width, height)) {
    Log::error("null renderer: texture of %dx%d refused", width, height);
    return nullptr;
  }
  // The image has a size but no bytes; readPixels recognises the empty rgba and answers with
  // transparent pixels.
  return makeRef<NullTexture>(Image{width, height, {}}, false);
}

bool NullRenderer::updateTexture(Texture& texture, const Image& image) {
  return adoptTexturePixels(texture, Image(image));
}

bool NullRenderer::adoptTexturePixels(Texture& texture, Image&& image) {
  // The cast gives null for a texture of another renderer, which has no pixels here to replace.
  auto* own = dynamic_cast<NullTexture*>(&texture);
  if (!own || !validImage(image)) {
    Log::error("null renderer: texture update with a %dx%d image refused", image.width,
               image.height);
    return false;
  }
  // Has to come before the move below, which takes the bytes out of image.
  own->notePixels(image);
  own->replace(std::move(image));
  return true;
}

RefPtr<Texture> NullRenderer::createRenderTarget(int width, int height) {
  if (!validSize(width, height)) {
    Log::error("null renderer: render target of %dx%d refused", width, height);
    return nullptr;
  }
  return makeRef<NullTexture>(filled(width, height, {0, 0, 0, 0}), true);
}

std::optional<Image> NullRenderer::readPixels(const Texture* target) {
  if (!target) return filled(screenWidth_, screenHeight_, screenColor_);
  const auto* own = dynamic_cast<const NullTexture*>(target);
  if (!own) {
    Log::error("null renderer: readPixels of a texture it did not make");
    return std::nullopt;
  }
  if (own->pixels().rgba.empty()) return filled(own->width(), own->height(), {0, 0, 0, 0});
  return own->pixels();
}

// Without a clear colour nothing changes, since no binding is kept for drawBatch. A null target
// means the screen, where only the colour is stored.
void NullRenderer::bindTarget(Texture* target, std::optional<Color4B> clear) {
  if (!clear) return;
  auto* own = dynamic_cast<NullTexture*>(target);
  if (!own) {
    screenColor_ = *clear;
    return;
  }
  own->pixels() = filled(own->pixels().width, own->pixels().height, *clear);
}

void NullRenderer::drawBatch(const DrawBatch&) { ++drawCalls_; }

void NullRenderer::present() { ++frames_; }

}  // namespace engine
