/*
 * Checks that the pixels of a RenderTarget survive saving and loading, that clearing and rendering
 * act on it, and that bad names, bad sizes or a missing renderer are refused. Saved files land
 * under data/ in the fixture's folder, and the helpers decode them again so that pixels are
 * compared, not PNG bytes. The null renderer keeps clear colours but rasterises nothing, so
 * drawing is proved by the count of draw calls instead.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/headless/NullTexture.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/widgets_Fixture.h"

namespace engine {
namespace {

class RenderTargetTest : public testing::WidgetTest {
 protected:
  std::string saved(const std::string& name) const { return folder().file("data/" + name); }

  std::optional<Image> load(const std::string& name) const {
    const std::string bytes = folder().read("data/" + name);
    // The span only views the string's bytes, so the string has to outlive the decoding.
    return decodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                       name);
  }

  // Every pixel different, alpha included, so a flip or a channel mix-up shows.
  static Image pattern(int width, int height) {
    Image image{width, height, {}};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Channels are stored as single bytes. At 5 by 3 the largest red is 4 * 40 = 160 and the
        // largest alpha 50 + 120 + 10 = 180; from x = 7 on red would wrap (280 becomes 24).
        image.rgba.insert(
            image.rgba.end(),
            {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
             static_cast<uint8_t>(x * 10 + y), static_cast<uint8_t>(50 + x * 30 + y * 5)});
      }
    }
    return image;
  }
};

TEST_F(RenderTargetTest, SavedPngHoldsExactlyThePixelsOfTheTarget) {
  // Unequal sides make swapped width and height show up.
  RefPtr<RenderTarget> target = RenderTarget::create(5, 3);
  ASSERT_TRUE(target);
  // The null renderer does not rasterise; the pixels are put into its texture directly.
  static_cast<NullTexture*>(target->getTexture())->replace(pattern(5, 3));
  ASSERT_TRUE(target->saveToFile("webPoster1.png"));
  const std::optional<Image> back = load("webPoster1.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->rgba, pattern(5, 3).rgba);
  // Only the finished file is left behind.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder().file("data"))) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "webPoster1.png");
  }
  // The loop alone would also pass on an empty folder.
  EXPECT_EQ(files, 1u);
}

TEST_F(RenderTargetTest, ClearAndRenderDrawIntoTheTarget) {
  RefPtr<RenderTarget> target = RenderTarget::create(4, 4);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->readPixels()->rgba, testing::solidImage(4, 4, Color4B::TRANSPARENT).rgba);
  target->clear({10, 20, 30, 200});
  writePicture("poster.png", 4, 4);
  RefPtr<Sprite> sprite = Sprite::create("poster.png");
  // Taken after the clear, so that render() alone accounts for the difference.
  const int64_t before = renderer().drawCalls();
  target->render(*sprite);
  EXPECT_EQ(renderer().drawCalls(), before + 1) << "the sprite went to the backend at once";
  ASSERT_TRUE(target->saveToFile("cleared.png"));
  // The sprite leaves no trace in the pixels, so the clear colour fills the whole picture.
  EXPECT_EQ(load("cleared.png")->rgba, testing::solidImage(4, 4, {10, 20, 30, 200}).rgba);
}

TEST_F(RenderTargetTest, RefusedNamesAndSizesAreLoggedAndKeepTheOldFile) {
  RefPtr<RenderTarget> target = RenderTarget::create(2, 2);
  ASSERT_TRUE(target->saveToFile("kept.png"));
  const std::string before = folder().read("data/kept.png");
  // Empty, parent, nested and absolute names must all fail. The file saved above is the witness
  // that none of these calls wrote over it.
  for (const char* name : {"", "..", "../kept.png", "sub/kept.png", "/tmp/kept.png"}) {
    EXPECT_FALSE(target->saveToFile(name)) << name;
  }
  EXPECT_EQ(folder().read("data/kept.png"), before);
  EXPECT_NE(logText().find("refused file name"), std::string::npos);

  // One side is zero, negative or far too large while the other is acceptable, so each bad side
  // has to be caught by itself.
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 10}}) {
    EXPECT_EQ(RenderTarget::create(w, h), nullptr) << w << "x" << h;
  }
}

TEST_F(RenderTargetTest, WithoutARendererNothingIsMadeOrSaved) {
  // Made while there is still a renderer, so that the later save fails for want of the renderer
  // and not of a target.
  RefPtr<RenderTarget> target = RenderTarget::create(2, 2);
  Renderer* renderer = Director::getInstance()->getRenderer();
  Director::getInstance()->setRenderer(nullptr);
  EXPECT_EQ(RenderTarget::create(2, 2), nullptr);
  EXPECT_FALSE(target->saveToFile("late.png"));
  EXPECT_FALSE(std::filesystem::exists(saved("late.png")));
  EXPECT_NE(logText().find("no renderer"), std::string::npos);
  // The Director is shared, so the renderer is put back. The checks above use EXPECT, which lets a
  // failing test still get here.
  Director::getInstance()->setRenderer(renderer);
}

}  // namespace
}  // namespace engine
