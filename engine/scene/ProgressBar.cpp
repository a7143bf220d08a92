/*
 * Draws the part of a sprite's picture that a percentage selects. The setters clamp and store
 * their values, getShownFraction() turns them into a rectangle in fractions of the picture, and
 * draw() maps that rectangle both to node space and into the sprite's texture region, so the
 * picture is cropped, not squeezed. The sprite only supplies texture, region and size; its own
 * draw() is not called here.
 */
#include "engine/scene/ProgressBar.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

float unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

RefPtr<ProgressBar> ProgressBar::create(RefPtr<Sprite> sprite) {
  return engine::create<ProgressBar>(std::move(sprite));
}

bool ProgressBar::init(RefPtr<Sprite> sprite) {
  if (!sprite) return false;
  sprite_ = std::move(sprite);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(sprite_->getContentSize());
  return true;
}

void ProgressBar::setPercentage(float percentage) {
  // NaN counts as empty.
  percentage_ = percentage > 0 ? std::min(percentage, 100.0f) : 0;
}

void ProgressBar::setMidpoint(Vec2 midpoint) { midpoint_ = {unit(midpoint.x), unit(midpoint.y)}; }

void ProgressBar::setBarChangeRate(Vec2 rate) { rate_ = {unit(rate.x), unit(rate.y)}; }

Rect ProgressBar::getShownFraction() const {
  const float p = percentage_ / 100;
  // Along each axis the shown share runs from 1 (rate 0) to p (rate 1).
  const Vec2 share{1 - rate_.x + rate_.x * p, 1 - rate_.y + rate_.y * p};
  // The midpoint stays put while the rest shrinks towards it. At 25 percent with rate (1, 0), a
  // midpoint x of 0 shows 0 to 0.25 and one of 0.5 shows 0.375 to 0.625, with y at full height.
  const Vec2 low{midpoint_.x - share.x * midpoint_.x, midpoint_.y - share.y * midpoint_.y};
  return {low, Size(share.x, share.y)};
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) {
  const Texture* texture = sprite_->getTexture();
  const Rect shown = getShownFraction();
  if (!texture || color.a == 0 || shown.size.width <= 0 || shown.size.height <= 0) return;
  const Size& size = getContentSize();
  const Rect& region = sprite_->getTextureRect();
  const float texW = static_cast<float>(texture->width());
  const float texH = static_cast<float>(texture->height());
  // A fraction of the picture to a node-space point and to a texture coordinate (rows top down).
  const auto corner = [&](float fx, float fy) {
    // fy is flipped for the texture: with a region at y 10, 40 high, in a texture 100 high, fy = 0
    // gives 0.5 and fy = 1 gives 0.1.
    return Vertex{world.apply({fx * size.width, fy * size.height}),
                  color,
                  {(region.origin.x + fx * region.size.width) / texW,
                   (region.origin.y + (1 - fy) * region.size.height) / texH}};
  };
  const Vertex corners[4] = {
      corner(shown.getMinX(), shown.getMinY()), corner(shown.getMaxX(), shown.getMinY()),
      corner(shown.getMaxX(), shown.getMaxY()), corner(shown.getMinX(), shown.getMaxY())};
  renderer.drawQuad(texture, corners, BlendMode::Normal);
}

}  // namespace engine
