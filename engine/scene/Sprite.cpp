#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/assets/TextureCache.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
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
  RefPtr<Texture> texture = Director::getInstance()->getTextureCache().addImage(file);
  if (!texture) return false;
  setTexture(std::move(texture));
  file_ = file;
  return true;
}

void Sprite::setTexture(RefPtr<Texture> texture) {
  const Rect rect = wholeTexture(texture.get());
  setTexture(std::move(texture), rect);
}

void Sprite::setTexture(RefPtr<Texture> texture, const Rect& rect) {
  texture_ = std::move(texture);
  rect_ = rect;
  file_.clear();
  setContentSize(rect.size);
}

std::string Sprite::getFileName() const {
  if (!file_.empty() || !texture_) return file_;
  return Director::getInstance()->getTextureCache().getKeyForTexture(texture_.get());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) {
  if (!texture_ || color.a == 0 || texture_->width() <= 0 || texture_->height() <= 0) return;
  const float w = rect_.size.width, h = rect_.size.height;
  const float texW = static_cast<float>(texture_->width());
  const float texH = static_cast<float>(texture_->height());
  float left = rect_.origin.x / texW, right = (rect_.origin.x + w) / texW;
  float top = rect_.origin.y / texH, bottom = (rect_.origin.y + h) / texH;
  if (flippedX_) std::swap(left, right);
  if (flippedY_) std::swap(top, bottom);
  const Vertex corners[4] = {{world.apply({0, 0}), color, {left, bottom}},
                             {world.apply({w, 0}), color, {right, bottom}},
                             {world.apply({w, h}), color, {right, top}},
                             {world.apply({0, h}), color, {left, top}}};
  renderer.drawQuad(texture_.get(), corners, blend_);
}

}  // namespace engine
