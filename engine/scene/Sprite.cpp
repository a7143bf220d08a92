#include "engine/scene/Sprite.h"

#include <algorithm>
#include <utility>

#include "engine/assets/TextureCache.h"
#include "engine/base/Create.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

Rect wholeTexture(const Texture* texture) {
  return texture ? Rect({0, 0}, texture->getContentSize()) : Rect();
}

}  // namespace

RefPtr<Sprite> Sprite::create() { return engine::create<Sprite>(); }

RefPtr<Sprite> Sprite::create(std::string_view file) { return engine::create<Sprite>(file); }

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
  // Measured in a statement of its own: within one call the pointer could be moved away before it
  // is read, as the order of arguments is not fixed.
  const Rect rect = wholeTexture(texture.get());
  return createWithTexture(std::move(texture), rect);
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture, const Rect& rect) {
  if (!texture) return nullptr;
  return engine::create<Sprite>(std::move(texture), rect);
}

bool Sprite::init() {
  setAnchorPoint({0.5f, 0.5f});
  return Node::init();
}

bool Sprite::init(std::string_view file) { return init() && setTexture(file); }

bool Sprite::init(RefPtr<Texture> texture, const Rect& rect) {
  if (!init()) return false;
  setTexture(std::move(texture), rect);
  return true;
}

bool Sprite::setTexture(std::string_view file) {
  RefPtr<Texture> texture = Runtime::getInstance()->getTextureCache().addImage(file);
  if (!texture) return false;
  setTexture(std::move(texture));
  // Must follow setTexture, which resets file_. A failed load has returned before this, leaving
  // picture and name as they were.
  file_ = std::make_unique<std::string>(file);
  return true;
}

void Sprite::setTexture(RefPtr<Texture> texture) {
  const Rect rect = wholeTexture(texture.get());
  setTexture(std::move(texture), rect);
}

void Sprite::setTexture(RefPtr<Texture> texture, const Rect& rect) {
  texture_ = std::move(texture);
  rect_ = rect;
  // Marking the width is enough, because texCoords() needs both sizes to match and no texture is
  // -1 wide.
  coords_.forWidth = kNotComputed;
  file_.reset();
  setContentSize(rect.size);
}

std::string Sprite::getFileName() const {
  if (file_ && !file_->empty()) return *file_;
  if (!texture_) return {};
  return Runtime::getInstance()->getTextureCache().getKeyForTexture(texture_.get());
}

const Sprite::TexCoords* Sprite::computeTexCoords() {
  const int width = texture_->width(), height = texture_->height();
  if (width <= 0 || height <= 0) return nullptr;
  // The rectangle in the texture's own pixels: a trimmed picture's pixels start at its trim.
  const ImageTrim& trim = texture_->trim();
  const float offsetX = float(trim.left), offsetY = float(trim.top);
  const float rectLeft = rect_.origin.x - offsetX, rectTop = rect_.origin.y - offsetY;
  const float w = rect_.size.width, h = rect_.size.height;
  // Of a trimmed picture, the part of the rectangle that has pixels; any other rectangle is
  // drawn whole (beyond the texture its edge pixels stretch on, as the texture clamps them).
  float left = rectLeft, right = rectLeft + w, top = rectTop, bottom = rectTop + h;
  if (trim.isTrimmed()) {
    left = std::max(left, 0.0f), right = std::min(right, float(width));
    top = std::max(top, 0.0f), bottom = std::min(bottom, float(height));
  }
  const float drawnWidth = right - left, drawnHeight = bottom - top;
  // A rectangle over transparent margin only draws nothing (rare: asked again at every draw).
  if (!(drawnWidth > 0 && drawnHeight > 0)) return nullptr;
  // Content space runs up from the rectangle's bottom edge; a mirrored sprite mirrors the part.
  float quadX = left - rectLeft;
  if (flippedX_) quadX = w - quadX - drawnWidth;
  coords_ = {left / float(width),
             right / float(width),
             top / float(height),
             bottom / float(height),
             quadX,
             rectTop + h - bottom,
             drawnWidth,
             drawnHeight,
             width,
             height};
  if (flippedX_) std::swap(coords_.left, coords_.right);
  return &coords_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) {
  // Copies: the corners are written through a pointer that could alias the arguments, which
  // would make every corner read them again. The tint is copied whole before anything reads a
  // byte of it, which would make the copy put it together again byte by byte.
  const Color4B tint = color;
  if (!texture_ || tint.a == 0) return;
  const TexCoords* uv = texCoords();
  if (!uv) return;
  const TexCoords corner = *uv;
  // The corners of the drawn quad: its origin, then the images of its two sides added on.
  const float w = corner.quadWidth, h = corner.quadHeight;
  const Vec2 origin{world.tx + world.a * corner.quadX + world.c * corner.quadY,
                    world.ty + world.b * corner.quadX + world.d * corner.quadY};
  const Vec2 across{world.a * w, world.b * w}, up{world.c * h, world.d * h};
  Vertex* corners = renderer.appendQuad(texture_.get(), BlendMode::Normal);
  corners[0] = {origin, tint, {corner.left, corner.bottom}};
  corners[1] = {origin + across, tint, {corner.right, corner.bottom}};
  corners[2] = {origin + across + up, tint, {corner.right, corner.top}};
  corners[3] = {origin + up, tint, {corner.left, corner.top}};
}

}  // namespace engine
