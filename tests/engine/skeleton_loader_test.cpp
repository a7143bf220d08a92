/*
 * Feeds text to AtlasLoader and SkeletonLoader and checks the parsed data and the log lines. The
 * first tests use small hand-made inputs; the refusal tests spoil a good text in one place and
 * expect no result and exactly one warning. Partial loading and bad scales follow. The last test
 * loads the ten real characters in the order atlas, page picture, skeleton, pose, because each
 * step needs the result of an earlier one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/AtlasLoader.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/SkeletonLoader.h"
#include "engine/scene/SkeletonPose.h"
#include "tests/engine/base_LogCapture.h"
#include "tests/engine/skeleton_TestSkeleton.h"

namespace engine {
namespace {

using testing::kTestSkeleton;
using testing::LogCapture;
using testing::testSkeleton;

// Changes the first match only. A missing match fails the test, because the case would otherwise
// run on the unspoiled text; the second check is needed since EXPECT_NE does not stop and
// replace() throws at npos.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The text mixes a comment, an empty line, a CRLF ending and a last line without a line break, all
// of which must be accepted.
TEST(AtlasLoader, ReadsThePageAndItsRegions) {
  LogCapture logs;
  const auto atlas = AtlasLoader::parse(
      "# comment\n\npage p.png 128 64\r\nregion a 1 2 3 4\n"
      "region b 0 0 128 64",
      "p.atlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->page, "p.png");
  EXPECT_EQ(atlas->pageWidth, 128);
  ASSERT_EQ(atlas->regions.size(), 2u);
  const AtlasRegion* a = atlas->find("a");
  ASSERT_NE(a, nullptr);
  // The numbers after the name are x, y, width and height, so "a 1 2 3 4" has x 1 and height 4.
  // Region b covers the page exactly, which is still inside it.
  EXPECT_EQ(a->x, 1);
  EXPECT_EQ(a->height, 4);
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
}

TEST(AtlasLoader, BrokenAtlasesAreRefusedWithTheirLine) {
  // The region tests sit on the edges: 65 wide on a page of 64 is one too many, and with x at
  // 2147483647 adding the width 2 would overflow a 32-bit int, yet it must be refused as well.
  const struct {
    const char* text;
    const char* logged;
  } cases[] = {
      {"", "no page line"},
      {"region a 0 0 1 1\n", "line 1: region before the page line"},
      {"page p.png 64\n", "line 1: expected: page"},
      {"page p.png 0 64\n", "line 1: expected: page"},
      {"page p.png 64 64\npage q.png 64 64\n", "line 2: a second page line"},
      {"page p.png 64 64\nregion a 0 0 65 1\n", "line 2: region outside the page"},
      {"page p.png 64 64\nregion a -1 0 2 2\n", "region outside the page"},
      {"page p.png 64 64\nregion a 2147483647 0 2 2\n", "region outside the page"},
      {"page p.png 64 64\nregion a 0 0 x 2\n", "expected: region"},
      {"page p.png 64 64\nregion a 0 0 2 2\nregion a 2 2 2 2\n", "line 3: duplicate region"},
      {"page p.png 64 64\nframe a\n", "unknown line"},
  };
  for (const auto& c : cases) {
    // A new capture per case, so the count below belongs to this text alone.
    LogCapture logs;
    EXPECT_FALSE(AtlasLoader::parse(c.text, "bad.atlas")) << c.text;
    EXPECT_TRUE(logs.has(LogLevel::Warning, "assets", c.logged)) << c.text << " -> " << logs.text();
    EXPECT_EQ(logs.problemCount(), 1u) << c.text << " -> " << logs.text();
  }
}

TEST(SkeletonLoader, ReadsBonesSlotsAttachmentsAndAnimations) {
  LogCapture logs;
  const auto data = testSkeleton();
  ASSERT_TRUE(data);
  ASSERT_EQ(data->bones.size(), 2u);
  // Parents are indices into the bone list: 0 is the root.
  EXPECT_EQ(data->bones[1].parent, 0);
  EXPECT_FLOAT_EQ(data->bones[1].rotation, 90);
  ASSERT_EQ(data->slots.size(), 2u);
  // An index into the slot's own attachment list, not into a list shared by all slots.
  EXPECT_EQ(data->slots[1].attachment, 0);
  // The last two hex digits of ffffff80 are the alpha: 0x80 is 128, about 0.502 of 255.
  EXPECT_NEAR(data->slots[1].color.a, 128 / 255.0, 1e-6);
  const RegionAttachment& dot = data->slots[1].attachments[0];
  EXPECT_FLOAT_EQ(dot.width, 4) << "size taken from the atlas region";
  // Texture coordinates are the region's pixels divided by the page size: dot starts at x 10 of
  // 64, so u0 is 0.15625, and it ends at y 0 + 4, so v1 is 0.0625.
  EXPECT_FLOAT_EQ(dot.u0, 10 / 64.0f);
  EXPECT_FLOAT_EQ(dot.v1, 4 / 64.0f);
  EXPECT_EQ(data->texturePage, "test.png");
  const SkeletonAnimation* wave = data->findAnimation("wave");
  ASSERT_NE(wave, nullptr);
  // The rotate keys end at 3 s, later than those for translate (2), attachment (1.5) and colour
  // (1).
  EXPECT_FLOAT_EQ(wave->duration, 3) << "the time of the last key";
  // An animation lists just the bones it moves, so the arm is entry 0 here although it is bone 1
  // of the skeleton.
  EXPECT_EQ(wave->bones[0].rotate[2].curve, KeyCurve::Stepped);
  EXPECT_EQ(wave->slots[0].attachment[1].attachment, -1) << "null hides";
  // An animation without timelines is valid and lasts 0 s, while an unknown name gives null.
  EXPECT_FLOAT_EQ(data->findAnimation("still")->duration, 0);
  EXPECT_EQ(data->findAnimation("run"), nullptr);
  EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
}

// At scale 0.5 the arm's x goes from 10 to 5, the box height from 20 to 10 and the translate key
// from 20 to 10, while both angles stay at 90.
TEST(SkeletonLoader, TheLoadScaleMultipliesLengthsOnly) {
  const auto data = testSkeleton(kTestSkeleton, 0.5f);
  ASSERT_TRUE(data);
  EXPECT_FLOAT_EQ(data->bones[1].x, 5);
  EXPECT_FLOAT_EQ(data->bones[1].rotation, 90);
  EXPECT_FLOAT_EQ(data->slots[0].attachments[0].height, 10);
  EXPECT_FLOAT_EQ(data->slots[1].attachments[0].x, 2.5f);
  const SkeletonAnimation* wave = data->findAnimation("wave");
  EXPECT_FLOAT_EQ(wave->bones[0].translate[1].v[0], 10);
  EXPECT_FLOAT_EQ(wave->bones[0].rotate[1].v[0], 90);
}

TEST(SkeletonLoader, BrokenSkeletonsAreRefusedWithOneLogLine) {
  const std::string good = kTestSkeleton;
  // Each case relies on its search text matching first at the intended place: "bones" followed by
  // [ is the skeleton's list, and followed by { it is the animation's. The unordered key works
  // because 0.5 comes after a key at 2.
  const struct {
    const char* what;
    std::string json;
    const char* logged;
  } cases[] = {
      {"corrupt JSON", good.substr(0, good.size() / 2), "broken JSON"},
      {"not an object", "[1, 2]", "not an object"},
      {"no bones", replaced(good, "\"bones\": [", "\"bonez\": ["), "\"bones\" must be"},
      {"parent after child",
       replaced(good, R"({"name": "root"},)", R"({"name": "root", "parent": "arm"},)"),
       "parent is not an earlier bone"},
      {"second root", replaced(good, R"("parent": "root", "x": 10)", R"("x": 10)"),
       "only the first bone may lack a parent"},
      {"duplicate bone", replaced(good, R"({"name": "arm", )", R"({"name": "root", )"),
       "duplicate bone root"},
      {"slot on an unknown bone", replaced(good, R"("bone": "arm")", R"("bone": "leg")"),
       "slot hand: unknown bone"},
      {"bad slot colour", replaced(good, "ffffff80", "white"), "colour must be"},
      {"text as a number", replaced(good, R"("x": 10)", R"("x": "10")"), "not a number"},
      {"unknown timeline", replaced(good, "\"translate\"", "\"shear\""), "unknown timeline shear"},
      {"keys out of order", replaced(good, R"({"time": 3, "angle": 0})", R"({"time": 0.5})"),
       "keys out of order"},
      {"negative key time", replaced(good, R"({"time": 1, "angle": 90})", R"({"time": -1})"),
       "bad key time"},
      {"bad curve", replaced(good, "\"stepped\"", "\"bezier\""), "curve must be"},
      {"animation of an unknown bone", replaced(good, R"("bones": {"arm")", R"("bones": {"leg")"),
       "wave bone leg: unknown bone"},
  };
  for (const auto& c : cases) {
    LogCapture logs;
    EXPECT_FALSE(testSkeleton(c.json)) << c.what;
    EXPECT_TRUE(logs.has(LogLevel::Warning, "assets", c.logged)) << c.what << ": " << logs.text();
    EXPECT_EQ(logs.problemCount(), 1u) << c.what << ": " << logs.text();
    // The warning has to name the file, or nobody could tell which character is broken.
    EXPECT_NE(logs.text().find("test.json"), std::string::npos) << c.what;
  }
}

TEST(SkeletonLoader, AMissingAtlasRegionDropsOnlyThatAttachment) {
  LogCapture logs;
  // Calls the loader directly because testSkeleton() supplies an atlas that has both regions.
  const auto atlas = AtlasLoader::parse("page test.png 64 64\nregion box 0 0 10 20\n", "a");
  const auto data = SkeletonLoader::parse(kTestSkeleton, *atlas, 1, "test.json");
  ASSERT_TRUE(data) << "the rest of the character still loads";
  EXPECT_TRUE(data->slots[1].attachments.empty());
  // -1 means that the slot shows nothing, the same value a null attachment key gives.
  EXPECT_EQ(data->slots[1].attachment, -1);
  EXPECT_EQ(data->slots[0].attachment, 0);
  EXPECT_NE(logs.text().find("region dot is not in the atlas"), std::string::npos) << logs.text();
  SkeletonPose pose(*data);
  // At 0.5 s the key naming dot is in force and the hiding key at 1.5 s is not yet, so the empty
  // slot below is due to the missing region.
  pose.apply(data->findAnimation("wave"), 0.5f);  // its keys now name nothing: shows nothing
  std::array<float, 8> corners;
  EXPECT_FALSE(pose.corners(1, corners));
}

TEST(SkeletonLoader, BadLoadScaleIsRefused) {
  // NaN is listed because every ordered comparison with it is false, so a check written as "scale
  // <= 0" would let it through.
  for (const float scale : {0.0f, -1.0f, NAN}) {
    LogCapture logs;
    EXPECT_FALSE(testSkeleton(kTestSkeleton, scale)) << scale;
    EXPECT_TRUE(logs.has(LogLevel::Warning, "assets", "is not positive")) << logs.text();
  }
}

// Binary mode keeps the PNG bytes unchanged. A file that cannot be opened gives an empty string,
// which then fails in the parser or decoder.
std::string readAsset(const std::string& name) {
  std::ifstream in(std::string(NUMBERS_ASSETS_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(NumberCharacters, EveryCharacterLoadsWithTheAnimationsTheGameNames) {
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE("character " + std::to_string(n));
    LogCapture logs;
    const std::string stem = std::to_string(n) + "_ani";
    const auto atlas = AtlasLoader::parse(readAsset(stem + ".atlas"), stem + ".atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->page, stem + ".png");
    const std::string png = readAsset(atlas->page);
    const auto page = decodeImage(
        std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()), atlas->page);
    ASSERT_TRUE(page);
    // Texture coordinates are divided by the size the atlas states, so a picture of another size
    // would shift every region.
    EXPECT_EQ(page->width, atlas->pageWidth);
    EXPECT_EQ(page->height, atlas->pageHeight);
    const auto data = SkeletonLoader::parse(readAsset(stem + ".json"), *atlas, 1, stem + ".json");
    ASSERT_TRUE(data);
    EXPECT_EQ(logs.problemCount(), 0u) << logs.text();
    for (const char* suffix : {"close_eye", "rotate", "flip", "shock", "laugh_jump2", "oh"}) {
      const SkeletonAnimation* animation = data->findAnimation(std::to_string(n) + "_" + suffix);
      ASSERT_NE(animation, nullptr) << suffix;
      // An animation that is present but has no keys lasts 0 s and fails here.
      EXPECT_GT(animation->duration, 0.3f) << suffix;
    }
    EXPECT_EQ(data->findAnimation("3_rotate_lens") != nullptr, n == 3);
    // Standing on its origin: feet at y = 0, about 1.5 times as tall as wide.
    SkeletonPose pose(*data);
    // No animation has been applied, so these are the bounds of the setup pose.
    const SkeletonBox box = pose.bounds();
    EXPECT_NEAR(box.minY, 0, 3);
    EXPECT_GT(box.maxY - box.minY, 250);
    EXPECT_LT(box.maxY - box.minY, 330);
    EXPECT_GT(box.maxX - box.minX, 120);
    EXPECT_LT(box.maxX - box.minX, 260);
  }
}

}  // namespace
}  // namespace engine
