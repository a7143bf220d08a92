/*
 * Turns text into one RGBA picture and draws it as a textured quad. Changes of text, colour or
 * outline go through layout(), which splits the text into lines, measures and cuts them, and
 * paints each line's masks into image_. layout() needs only the font service; draw() has the
 * renderer, so it brings texture_ up to date when textureStale_ is set. The lines are views into
 * text_, which must stay unchanged while a layout runs.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The largest picture side a label makes (every renderer holds textures this big).
constexpr int kMaxSide = 4096;

// Keeps empty pieces, so there is one line more than there are '\n': "a\n" gives "a" and "", and
// empty text gives one empty line. The result is never empty.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// The longest start of line (whole characters) that is at most maxWidth pixels wide.
std::string_view fittingStart(FontService& fonts, const FontFace& face, std::string_view line,
                              int maxWidth) {
  std::vector<size_t> ends;  // byte offset after each character
  for (size_t pos = 0; pos < line.size();) {
    utf8::next(line, pos);
    ends.push_back(pos);
  }
  size_t low = 0, high = ends.size();  // low characters fit, high + 1 do not
  // Binary search, which relies on a longer start never measuring narrower. mid rounds up so that
  // low = mid makes progress: with low 2 and high 3, rounding down would give 2 again and loop
  // forever.
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    if (fonts.measure(face, line.substr(0, ends[mid - 1])) <= maxWidth) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return line.substr(0, low == 0 ? 0 : ends[low - 1]);
}

// Measures the lines into widths, first cutting lines and characters that would make the
// picture larger than kMaxSide (text from a web feed can be of any length). True when cut.
bool fitToPicture(FontService& fonts, const FontFace& face, int outline,
                  std::vector<std::string_view>& lines, std::vector<int>& widths) {
  const int room = kMaxSide - 2 * outline;
  // An outline of 2 leaves 4092 pixels of room, which is 204 lines at a line height of 20. The
  // inner max avoids dividing by zero; the outer one keeps at least one line, which layout() needs
  // for its max_element.
  const size_t maxLines =
      static_cast<size_t>(std::max(1, room / std::max(1, fonts.lineHeight(face))));
  bool cut = lines.size() > maxLines;
  lines.resize(std::min(lines.size(), maxLines));
  for (std::string_view& line : lines) {
    int width = fonts.measure(face, line);
    if (width > room) {
      line = fittingStart(fonts, face, line, room);
      width = fonts.measure(face, line);
      cut = true;
    }
    widths.push_back(width);
  }
  return cut;
}

std::string resolveFont(std::string_view file) {
  std::string path = Runtime::getInstance()->getFileUtils().fullPathForFilename(file);
  if (path.empty()) {
    Log::warning("Label: font file \"%.*s\" not found; drawing with the fallback font",
                 static_cast<int>(file.size()), file.data());
  }
  return path;
}

// Straight-alpha "over": paints colour with coverage onto the pixel at dst.
void paint(uint8_t* dst, Color4B color, uint8_t coverage) {
  const float srcA = color.a / 255.0f * coverage / 255.0f;
  if (srcA <= 0) return;
  if (dst[3] == 0) {  // onto nothing: the colour itself, as the mix below gives it
    dst[0] = color.r;
    dst[1] = color.g;
    dst[2] = color.b;
    dst[3] = static_cast<uint8_t>(std::lround(srcA * 255));
    return;
  }
  const float dstA = dst[3] / 255.0f;
  // Colours are weighted by alpha and divided by the total, as the stored ones are not
  // premultiplied. White at half coverage over opaque black has srcA 0.5 and outA 1, so each
  // channel becomes about 128. outA is above zero because srcA is.
  const float outA = srcA + dstA * (1 - srcA);
  const uint8_t src[3] = {color.r, color.g, color.b};
  for (int i = 0; i < 3; ++i) {
    const float mixed = (src[i] * srcA + dst[i] * dstA * (1 - srcA)) / outA;
    dst[i] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 255.0f)));
  }
  dst[3] = static_cast<uint8_t>(std::lround(outA * 255));
}

// Takes coverage from the mask's alpha byte and ignores its colour. Pixels outside target are
// skipped, so a mask larger than the measured line cannot write past the picture.
void paintMask(Image& target, const Image& mask, int x, int y, Color4B color) {
  for (int row = 0; row < mask.height; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= target.height) continue;
    for (int col = 0; col < mask.width; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= target.width) continue;
      const uint8_t coverage = mask.rgba[(static_cast<size_t>(row) * mask.width + col) * 4 + 3];
      paint(&target.rgba[(static_cast<size_t>(ty) * target.width + tx) * 4], color, coverage);
    }
  }
}

}  // namespace

RefPtr<Label> Label::createWithTTF(std::string_view text, std::string_view fontFile, float fontSize,
                                   TextAlignment alignment) {
  return engine::create<Label>(text, fontFile, fontSize, alignment);
}

bool Label::init(std::string_view text, std::string_view fontFile, float fontSize,
                 TextAlignment alignment) {
  setAnchorPoint({0.5f, 0.5f});
  text_ = text;
  alignment_ = alignment;
  face_.path = resolveFont(fontFile);
  // Rounds to whole pixels, at least 1: 23.5 becomes 24 and 0.2 becomes 1. NaN and infinity are
  // caught first because they have no integer value to round to.
  face_.pixelSize =
      std::isfinite(fontSize) ? std::max(1, static_cast<int>(std::lround(fontSize))) : 12;
  layout();
  return true;
}

void Label::setString(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void Label::setTextColor(Color4B color) {
  if (color == textColor_) return;
  textColor_ = color;
  layout();
}

void Label::enableOutline(Color4B color, int thickness) {
  outlineColor_ = color;
  face_.outline = std::max(0, thickness);
  layout();
}

void Label::layout() {
  // Dropping the old picture first means that each early return leaves an empty label, which
  // draw() skips.
  image_ = {};
  textureStale_ = true;
  FontService* fonts = FontService::current();
  if (!fonts) {
    static bool reported = false;
    if (!std::exchange(reported, true)) Log::error("Label: no font service; labels stay empty");
    setContentSize({});
    return;
  }
  if (text_.empty()) {
    setContentSize({});
    return;
  }
  // Lines are measured and filled with this outline-free face; face_ carries the outline and
  // renders just the outline mask.
  const FontFace plain{face_.path, face_.pixelSize, 0};
  const int outline = face_.outline;
  const int lineHeight = fonts->lineHeight(plain);
  std::vector<std::string_view> lines = splitLines(text_);
  std::vector<int> widths;
  if (fitToPicture(*fonts, plain, outline, lines, widths)) {
    Log::warning("Label: text of %zu bytes cut to fit a %dx%d picture", text_.size(), kMaxSide,
                 kMaxSide);
  }
  const int widest = *std::max_element(widths.begin(), widths.end());
  image_.width = widest + 2 * outline;
  image_.height = static_cast<int>(lines.size()) * lineHeight + 2 * outline;
  if (image_.width <= 0 || image_.height <= 0) {
    image_ = {};
    setContentSize({});
    return;
  }
  image_.rgba.assign(static_cast<size_t>(image_.width) * image_.height * 4, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The line's slack against the widest one: 60 in 100 leaves 40, so x is 0, 20 or 40 for left,
    // centre and right.
    const int free = widest - widths[i];
    const int x = alignment_ == TextAlignment::Left     ? 0
                  : alignment_ == TextAlignment::Center ? free / 2
                                                        : free;
    const int y = static_cast<int>(i) * lineHeight;
    // The outline goes first so that the fill lands on top. Its mask starts at (x, y), while the
    // fill is shifted by outline on both axes to sit inside it.
    if (outline > 0) paintMask(image_, fonts->renderLine(face_, lines[i]), x, y, outlineColor_);
    paintMask(image_, fonts->renderLine(plain, lines[i]), x + outline, y + outline, textColor_);
  }
  setContentSize({static_cast<float>(image_.width), static_cast<float>(image_.height)});
}

void Label::draw(Renderer& renderer, const AffineTransform& world, const Color4B& color) {
  if (image_.rgba.empty() || color.a == 0) return;
  if (textureStale_) {
    if (!texture_ || !renderer.updateTexture(*texture_, image_))
      texture_ = renderer.createTexture(image_);
    textureStale_ = false;
  }
  if (!texture_) return;
  const float w = static_cast<float>(image_.width), h = static_cast<float>(image_.height);
  // Node space is y up while the picture's first row is its top, so the bottom corners take v = 1.
  const Vertex corners[4] = {{world.apply({0, 0}), color, {0, 1}},
                             {world.apply({w, 0}), color, {1, 1}},
                             {world.apply({w, h}), color, {1, 0}},
                             {world.apply({0, h}), color, {0, 0}}};
  renderer.drawQuad(texture_.get(), corners, BlendMode::Normal);
}

}  // namespace engine
