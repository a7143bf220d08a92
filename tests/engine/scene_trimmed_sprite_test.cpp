// Pictures cut down to their visible part when they were made keep the place and size of the
// picture they were cut from: sprites, boxes and touch areas are as they were, and only the part
// with pixels is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/assets_TempFolder.h"
#include "tests/engine/base_LogCapture.h"
#include "tests/engine/scene_DrawJournal.h"

namespace engine {
namespace {

// A 100x50 picture of which only the 20x10 part at (30, 5) from its top left has pixels.
constexpr ImageTrim kTrim{30, 5, 100, 50};

Image cutPicture() {
  Image image{20, 10, std::vector<uint8_t>(20 * 10 * 4, 200)};
  image.trim = kTrim;
  return image;
}

std::vector<uint8_t> cutPng() {
  std::vector<uint8_t> png;
  EXPECT_TRUE(encodePng(cutPicture(), png));
  return png;
}

// The drawn quad's corners (bottom left, top right) and texture corners (left, top, right,
// bottom) of a sprite drawn at the identity.
struct Drawn {
  Vec2 bottomLeft, topRight;
  float u0, v0, u1, v1;
};

std::optional<Drawn> drawn(Sprite& sprite) {
  testing::CapturingRenderer renderer;
  renderer.setSkipUnchangedFrames(false);
  renderer.beginFrame(Color4B::BLACK);
  sprite.draw(renderer, AffineTransform::identity(), Color4B::WHITE);
  renderer.endFrame();
  if (renderer.batches.empty()) return std::nullopt;
  const std::vector<Vertex>& v = renderer.batches[0].vertices;
  return Drawn{v[0].position,   v[2].position,   v[0].texCoord.x,
               v[2].texCoord.y, v[2].texCoord.x, v[0].texCoord.y};
}

void expectDrawn(const std::optional<Drawn>& d, Drawn expected, const std::string& what) {
  ASSERT_TRUE(d.has_value()) << what;
  EXPECT_EQ(d->bottomLeft, expected.bottomLeft) << what;
  EXPECT_EQ(d->topRight, expected.topRight) << what;
  EXPECT_FLOAT_EQ(d->u0, expected.u0) << what;
  EXPECT_FLOAT_EQ(d->v0, expected.v0) << what;
  EXPECT_FLOAT_EQ(d->u1, expected.u1) << what;
  EXPECT_FLOAT_EQ(d->v1, expected.v1) << what;
}

TEST(TrimmedPicture, ItsRecordSurvivesEncodingAndIsReadFromTheHeader) {
  const std::vector<uint8_t> png = cutPng();
  const ImageHeaderCheck header = checkImageHeader(png);
  ASSERT_TRUE(header) << header.problem;
  EXPECT_EQ(header.trim, kTrim);
  const std::optional<Image> image = decodeImage(png, "cut.png");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->trim, kTrim);
  EXPECT_EQ(image->width, 20);
}

// The record's four numbers start 8 bytes into its chunk, which follows the 33 bytes of the
// signature and the header.
std::vector<uint8_t> withRecord(std::vector<uint8_t> png, int field, uint32_t value) {
  uint8_t* at = png.data() + 33 + 8 + 4 * field;
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (24 - 8 * i));
  return png;  // the chunk's CRC no longer matches: libpng only warns of it for private chunks
}

TEST(TrimmedPicture, ARecordThatDoesNotHoldThePictureIsRefused) {
  const std::vector<uint8_t> png = cutPng();
  const struct {
    std::string name;
    int field;
    uint32_t value;
  } cases[] = {
      {"cut part past the right edge", 0, 81},
      {"cut part below the bottom", 1, 41},
      {"full picture narrower than the part", 2, 19},
      {"full picture beyond the limits", 3, 5000},
      {"a negative place", 0, 0xffffffff},
  };
  for (const auto& c : cases) {
    const ImageHeaderCheck header = checkImageHeader(withRecord(png, c.field, c.value));
    EXPECT_FALSE(header) << c.name;
    testing::LogCapture logs;
    EXPECT_FALSE(decodeImage(withRecord(png, c.field, c.value), "cut.png").has_value()) << c.name;
    EXPECT_TRUE(logs.has(LogLevel::Error, "assets", "cut.png")) << c.name;
  }
  EXPECT_TRUE(checkImageHeader(withRecord(png, 0, 80))) << "the part at the right edge fits";
}

class TrimmedSpriteTest : public ::testing::Test {
 protected:
  TrimmedSpriteTest() {
    const std::vector<uint8_t> png = cutPng();
    folder.write("cut.png", std::string(png.begin(), png.end()));
    Director::getInstance()->getFileUtils().setSearchPaths({folder.path()});
  }
  ~TrimmedSpriteTest() override { Director::destroyInstance(); }

  testing::TempFolder folder;
};

TEST_F(TrimmedSpriteTest, KeepsTheSizeAndBoxOfTheWholePicture) {
  RefPtr<Sprite> sprite = Sprite::create("cut.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), (Size{100, 50}));
  sprite->setPosition(200, 100);
  EXPECT_EQ(sprite->getBoundingBox(), (Rect{150, 75, 100, 50}));
  EXPECT_EQ(sprite->getTextureRect(), (Rect{0, 0, 100, 50}));
}

TEST_F(TrimmedSpriteTest, DrawsOnlyThePartWithPixelsWhereItWasInThePicture) {
  RefPtr<Sprite> sprite = Sprite::create("cut.png");
  ASSERT_NE(sprite, nullptr);
  // Content space runs up from the bottom: the part's rows 5 to 15 from the top are 35 to 45.
  expectDrawn(drawn(*sprite), {{30, 35}, {50, 45}, 0, 0, 1, 1}, "whole");
  sprite->setFlippedX(true);
  expectDrawn(drawn(*sprite), {{50, 35}, {70, 45}, 1, 0, 0, 1}, "mirrored");
  sprite->setFlippedX(false);
  sprite->setTexture(RefPtr<Texture>(sprite->getTexture()), Rect(40, 0, 60, 10));
  expectDrawn(drawn(*sprite), {{0, 0}, {10, 5}, 0.5f, 0, 1, 0.5f}, "a rectangle over its corner");
  sprite->setTexture(RefPtr<Texture>(sprite->getTexture()), Rect(0, 20, 30, 30));
  EXPECT_FALSE(drawn(*sprite).has_value()) << "a rectangle of transparent margin only";
}

TEST_F(TrimmedSpriteTest, LoadedInTheBackgroundItHasItsSizeBeforeItsPixels) {
  NullRenderer renderer(64, 64);
  Director::getInstance()->setRenderer(&renderer);
  TextureCache& cache = Director::getInstance()->getTextureCache();
  {
    const TextureCache::BackgroundLoading loading(cache);
    RefPtr<Sprite> sprite = Sprite::create("cut.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{100, 50}));
    cache.finishLoading();
    EXPECT_EQ(sprite->getContentSize(), (Size{100, 50}));
    EXPECT_EQ(sprite->getTexture()->width(), 20);
  }
  Director::getInstance()->setRenderer(nullptr);
}

}  // namespace
}  // namespace engine
