#pragma once
// A picture on screen: a textured quad tinted by the node's cascaded colour and opacity.
//
// Size rule: the content size is the size of the texture rectangle, which is the whole texture
// unless a rectangle is given. A picture cut down to its visible part when it was made (its
// texture's trim) keeps the size and place of the picture it was cut from: rectangles are in that
// picture's pixels, and only the part that has pixels is drawn. Changing the picture (setTexture)
// applies the rule again, so the node takes the new picture's size; position, anchor, scale and the
// rest are kept. An invisible sprite still has its size, so screens use hidden sprites as hit
// areas.
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Rect.h"
#include "engine/core/Node.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Node {
 public:
  // No picture and no size (a container or a picture set later).
  static RefPtr<Sprite> create();
  // The picture of an asset file through the texture cache; null (and one log line naming the
  // file) when it cannot be loaded.
  static RefPtr<Sprite> create(std::string_view file);
  // Null when texture is null.
  static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
  // rect: pixels of the texture, origin at its top-left corner.
  static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture, const Rect& rect);

  bool init() override;
  bool init(std::string_view file);
  bool init(RefPtr<Texture> texture, const Rect& rect);
  std::string className() const override { return "Sprite"; }

  // Changes the picture to an asset file; false (picture unchanged, one log line) when it cannot
  // be loaded.
  bool setTexture(std::string_view file);
  void setTexture(RefPtr<Texture> texture);
  void setTexture(RefPtr<Texture> texture, const Rect& rect);
  Texture* getTexture() const { return texture_.get(); }
  const Rect& getTextureRect() const { return rect_; }
  // The asset file of the picture, or its texture-cache key, or "" (made from bytes elsewhere).
  std::string getFileName() const;

  void setFlippedX(bool flipped) { flippedX_ = flipped, coords_.forWidth = kNotComputed; }

  void draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) override;

 private:
  static constexpr int kNotComputed = -1;
  // The rectangle's corners in texture coordinates and the drawn quad in content space (the
  // whole content, or the part of a trimmed picture that has pixels), kept between frames; a
  // texture whose pixels were replaced at another size gets them again.
  struct TexCoords {
    float left = 0, right = 0, top = 0, bottom = 0;
    float quadX = 0, quadY = 0, quadWidth = 0, quadHeight = 0;
    // The texture's size in pixels they were computed for, never empty: one check in every draw
    // tells both that they hold and that the texture has pixels.
    int forWidth = kNotComputed, forHeight = 0;
  };
  // Null for a texture without pixels, or a rectangle without any. Inline: every draw asks.
  const TexCoords* texCoords() {
    if (texture_->width() == coords_.forWidth && texture_->height() == coords_.forHeight) {
      return &coords_;
    }
    return computeTexCoords();
  }
  const TexCoords* computeTexCoords();

  // Hot: what every draw reads.
  RefPtr<Texture> texture_;
  TexCoords coords_;
  Rect rect_;
  bool flippedX_ = false;
  // Cold, out of the node: the asset file, for sprites made from one.
  std::unique_ptr<std::string> file_;
};

}  // namespace engine
