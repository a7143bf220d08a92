#pragma once
// A line (or lines, split at '\n') of TrueType text, drawn through the current FontService.
//
// The label lays its text out when the text, font or colours change: each line is rendered as a
// coverage mask, placed by the alignment inside the widest line, and composed with the text and
// outline colours into one picture, which becomes the content size and, at the next draw, the
// texture. The node's colour and opacity tint the whole picture on top.
//
// Never fails for bad text or fonts: a font file that is not found is one log line and the text
// is drawn with the fallback font; characters the font lacks come from the fallback too. Without
// a font service the label is empty (size 0) and says so in the log once.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/render/FontService.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class Label : public Node {
 public:
  // fontFile: an asset name ("Arial_Rounded_MT_Bold.ttf") or a full path; fontSize: em height in
  // pixels. Anchor (0.5, 0.5), black text.
  static RefPtr<Label> createWithTTF(std::string_view text, std::string_view fontFile,
                                     float fontSize, TextAlignment alignment = TextAlignment::Left);
  using Node::init;
  bool init(std::string_view text, std::string_view fontFile, float fontSize,
            TextAlignment alignment);
  std::string className() const override { return "Label"; }

  void setString(std::string_view text);
  const std::string& getString() const { return text_; }
  void setTextColor(Color4B color);
  // An outline of thickness pixels around every glyph (0 removes it); grows the content size by
  // 2 * thickness.
  void enableOutline(Color4B color, int thickness);
  // The face the text is drawn with; path "" when the font file was not found.
  const FontFace& getFontFace() const { return face_; }

  // The composed picture (straight RGBA, top row first); empty for empty text.
  const Image& getImage() const { return image_; }

  void draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) override;

 private:
  void layout();

  std::string text_;
  FontFace face_;
  TextAlignment alignment_ = TextAlignment::Left;
  Color4B textColor_ = Color4B::BLACK;
  Color4B outlineColor_ = Color4B::BLACK;
  Image image_;
  RefPtr<Texture> texture_;
  bool textureStale_ = true;
};

}  // namespace engine
