/*
 * Measures and renders single lines of text with the TTF font service, with no scene around it.
 * The tests compare measured sizes with the rendered masks and count covered pixels to prove that
 * something was drawn. They also take away fonts step by step: a glyph missing from the face, a
 * missing font file, no fallback, and no usable font at all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/ttf/TtfFontService.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

const std::string kRounded = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

// Counts the pixels whose alpha, the fourth byte of each, is above 0; faint edge pixels count as
// well.
int coverage(const Image& image) {
  int covered = 0;
  for (size_t i = 3; i < image.rgba.size(); i += 4) covered += image.rgba[i] > 0;
  return covered;
}

TEST(TtfFontService, LineMaskHasTheMeasuredSizeWithAndWithoutOutline) {
  TtfFontService fonts;
  for (int outline : {0, 2}) {
    const FontFace face{kRounded, 18, outline};
    const Image mask = fonts.renderLine(face, "Count 123");
    // measure leaves the outline out even when the face has one. The outline grows the mask on
    // both sides, so a width of 2 adds 4 pixels.
    EXPECT_EQ(mask.width, fonts.measure(face, "Count 123") + 2 * outline) << outline;
    EXPECT_EQ(mask.height, fonts.lineHeight(face) + 2 * outline) << outline;
    EXPECT_EQ(mask.rgba.size(), size_t(mask.width) * mask.height * 4);
    EXPECT_GT(coverage(mask), 50) << outline;
  }
  EXPECT_GT(fonts.measure({kRounded, 36}, "Count"), fonts.measure({kRounded, 18}, "Count"));
  EXPECT_GT(fonts.measure({kRounded, 18}, "Count 123"), fonts.measure({kRounded, 18}, "Count"));
}

TEST(TtfFontService, EmptyTextIsAnEmptyImage) {
  TtfFontService fonts;
  EXPECT_EQ(fonts.measure({kRounded, 18}, ""), 0);
  const Image mask = fonts.renderLine({kRounded, 18}, "");
  EXPECT_EQ(mask.width, 0);
  EXPECT_TRUE(mask.rgba.empty());
}

TEST(TtfFontService, MissingFontFileDrawsWithTheFallbackAndLogsOnce) {
  testing::LogCapture log;
  TtfFontService fonts;
  const FontFace face{"/nonexistent/NoSuch.ttf", 18};
  EXPECT_FALSE(fonts.hasFont(face));
  EXPECT_GT(coverage(fonts.renderLine(face, "Hello")), 50);
  EXPECT_GT(fonts.measure({face.path, 30}, "Hello"), 0);
  // One warning for the path, although several calls and two sizes, 18 and 30, asked for it.
  EXPECT_EQ(log.count(LogLevel::Warning, "ttf", "NoSuch.ttf"), 1u) << log.text();
}

// The third text holds a byte that UTF-8 does not use, a lead byte followed by a bracket, and a
// three-byte sequence cut short. The last is built with its length, as its zero byte would
// otherwise end the string after "a".
TEST(TtfFontService, CharactersTheFontLacksAndBrokenUtf8StillDraw) {
  TtfFontService fonts;
  const FontFace face{kRounded, 18};
  // Hebrew and a CJK sign are not in the rounded face; the stray bytes are not UTF-8 at all.
  for (const std::string& text :
       std::vector<std::string>{"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xE6\x95\xB0",
                                "\xFF\xC3(\xE2\x82", std::string("a\0b", 3)}) {
    EXPECT_GT(fonts.measure(face, text), 0) << text;
    EXPECT_GT(coverage(fonts.renderLine(face, text)), 0) << text;
  }
}

TEST(TtfFontService, LackingGlyphsComeFromTheFallbackElseBecomeAMark) {
  const FontFace face{kRounded, 18};
  const std::string hebrew = "\xD7\xA9\xD7\x9C";
  TtfFontService alone(std::vector<std::string>{});
  EXPECT_EQ(alone.measure(face, hebrew), alone.measure(face, "??"));
  TtfFontService withFallback;
  EXPECT_NE(withFallback.measure(face, hebrew), withFallback.measure(face, "??"));
}

TEST(TtfFontService, NoFontAtAllGivesEmptyTextNotACrash) {
  testing::LogCapture log;
  // The fallback list is not empty, but its file cannot be opened either, so no face is left for
  // metrics or glyphs.
  TtfFontService fonts({"/nonexistent/fallback.ttf"});
  const FontFace face{"/nonexistent/NoSuch.ttf", 18};
  EXPECT_EQ(fonts.lineHeight(face), 0);
  EXPECT_EQ(fonts.measure(face, "Hello"), 0);
  EXPECT_TRUE(fonts.renderLine(face, "Hello").rgba.empty());
}

}  // namespace
}  // namespace engine
