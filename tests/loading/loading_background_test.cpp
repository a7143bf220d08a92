/*
 * Loads PNG files through the TextureCache with background loading on and checks what is known at
 * which moment. addImage returns a texture whose size comes from the file's header, while pixels
 * and decoding errors are due by finishLoading(). Results are read back from a NullRenderer and
 * compared with the pictures the files were made from, or with placeholders for broken ones.
 * Further tests cover purging, the check-only mode and a screen change during which the loading
 * has to end in time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/PlaceholderImage.h"
#include "engine/assets/TextureCache.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/assets_TempFolder.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::TempFolder;

// A picture whose every pixel differs, so that any pixel lost or moved shows.
Image picture(int width, int height, uint8_t seed) {
  Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  // Bytes climb by 7 and wrap at 256: seed 50 starts with 50, 57, 64, 71 for the first pixel and
  // 78 for the next. Alpha varies as well, so a step that multiplied the colours by it would show
  // in the comparisons.
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = uint8_t(i * 7 + seed);
  return image;
}

class BackgroundLoading : public ::testing::Test {
 protected:
  BackgroundLoading() {
    // Widths 40 to 43 and seeds 0, 50, 100 and 150 make the four differ in size and content, so a
    // texture that received another file's pixels is noticed.
    for (int i = 0; i < 4; ++i) pictures.push_back(picture(40 + i, 30, uint8_t(i * 50)));
    // A PNG's signature and header chunk take its first 33 bytes, so a file cut at 60 still tells
    // its size but cannot give all its pixels.
    for (size_t i = 0; i < pictures.size(); ++i) {
      std::vector<uint8_t> png;
      encodePng(pictures[i], png);
      folder.write("p" + std::to_string(i) + ".png", std::string(png.begin(), png.end()));
      // The header is sound, the compressed data is cut short.
      folder.write("cut" + std::to_string(i) + ".png", std::string(png.begin(), png.begin() + 60));
    }
    director().getFileUtils().setSearchPaths({folder.path()});
    director().setRenderer(&renderer);
  }
  // Runs before the members are destroyed, so the director never outlives the renderer and the
  // folder it was given.
  ~BackgroundLoading() override { Director::destroyInstance(); }

  static Director& director() { return *Director::getInstance(); }
  static TextureCache& cache() { return director().getTextureCache(); }

  RefPtr<Texture> loadInBackground(const std::string& file) {
    // The mode is on for this one request and off again afterwards, so later addImage calls in a
    // test do not go to the background unnoticed.
    cache().setBackgroundLoading(true);
    RefPtr<Texture> texture = cache().addImage(file);
    cache().setBackgroundLoading(false);
    return texture;
  }

  TempFolder folder;
  NullRenderer renderer{64, 64};
  std::vector<Image> pictures;
};

TEST_F(BackgroundLoading, TheSizeComesAtOnceAndThePixelsByTheFinish) {
  std::vector<RefPtr<Texture>> textures;
  for (size_t i = 0; i < pictures.size(); ++i) {
    textures.push_back(loadInBackground("p" + std::to_string(i) + ".png"));
    ASSERT_NE(textures.back(), nullptr);
    EXPECT_EQ(textures.back()->width(), pictures[i].width);
    EXPECT_EQ(textures.back()->height(), pictures[i].height);
  }
  EXPECT_TRUE(cache().isLoading());
  // Background loading is off here, yet the pending texture itself must come back and not a second
  // one loaded at once.
  EXPECT_EQ(cache().addImage("p0.png"), textures[0]) << "a picture being loaded is cached";
  cache().finishLoading();
  EXPECT_FALSE(cache().isLoading());
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_EQ(renderer.readPixels(textures[i].get())->rgba, pictures[i].rgba) << i;
  }
}

TEST_F(BackgroundLoading, BrokenDataIsLoggedAtTheFinishInTheOrderAsked) {
  LogCapture logs;
  // Asked for in the order 2, 0, so that lines sorted by file name would fail the order check
  // below.
  RefPtr<Texture> first = loadInBackground("cut2.png");
  RefPtr<Texture> second = loadInBackground("cut0.png");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  cache().uploadFinished(std::chrono::seconds(1));
  EXPECT_EQ(logs.problemCount(), 0u) << "lines wait for the finish, so they come at a set frame";
  cache().finishLoading();
  EXPECT_EQ(logs.count(LogLevel::Error, "assets", "could not be decoded"), 2u) << logs.text();
  const std::string text = logs.text();
  EXPECT_LT(text.find("cut2.png"), text.find("cut0.png")) << text;
  // The pairs follow the request order: first came from cut2 and so has the size of pictures[2],
  // 42 x 30.
  for (const auto& [texture, picture] : {std::pair{first, pictures[2]}, {second, pictures[0]}}) {
    EXPECT_EQ(renderer.readPixels(texture.get())->rgba,
              placeholderImage(picture.width, picture.height).rgba)
        << "a placeholder of the picture's size, not a transparent gap";
  }
}

TEST_F(BackgroundLoading, AHeaderBeyondTheLimitsIsRefusedAtOnceForAPlaceholder) {
  std::vector<uint8_t> png;
  encodePng(pictures[0], png);
  std::string huge(png.begin(), png.end());
  // Width and height follow the 8-byte signature and the chunk's 4-byte length and 4-byte type, so
  // they start at byte 16. Each is four bytes, highest first: 00 01 86 a0 is 65536 + 34464 =
  // 100000. The explicit length 8 is needed because the text begins with a NUL.
  huge.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));  // 100000 x 100000
  folder.write("huge.png", huge);
  LogCapture logs;
  RefPtr<Texture> texture = loadInBackground("huge.png");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(logs.count(LogLevel::Error, "assets", "huge.png refused"), 1u) << logs.text();
  // The refused size is not used for the placeholder, which gets the fixed side instead.
  EXPECT_EQ(renderer.readPixels(texture.get())->rgba,
            placeholderImage(kPlaceholderSide, kPlaceholderSide).rgba);
  cache().finishLoading();
  // Still one line after the finish: the refused file was not queued for a decoding that would
  // report it again.
  EXPECT_EQ(logs.problemCount(), 1u) << logs.text();
}

TEST_F(BackgroundLoading, APurgeDropsPicturesNobodyHoldsAndKeepsTheOthers) {
  RefPtr<Texture> kept = loadInBackground("p1.png");
  // The returned reference is dropped at once here and on the next line, which leaves these two
  // pictures without a holder outside the cache.
  loadInBackground("p2.png");
  loadInBackground("p3.png");
  cache().removeUnusedTextures();
  EXPECT_FALSE(cache().isLoading());
  EXPECT_EQ(cache().getTextureCount(), 1u);
  // No finishLoading() was called, so the purge itself has to see the kept picture's loading
  // through.
  EXPECT_EQ(renderer.readPixels(kept.get())->rgba, pictures[1].rgba);
}

// What a headless run without screenshots does: its pictures are checked, not kept. The textures
// and log lines are those of decoding, at once or in the background; only the pixels are missing.
TEST_F(BackgroundLoading, CheckOnlyLogsWhatDecodingLogsAndKeepsNoPixels) {
  for (const bool background : {false, true}) {
    // Indexed by checkOnly: 0 holds the log of full decoding, 1 that of checking.
    std::string lines[2];
    for (const bool checkOnly : {false, true}) {
      // Without this the second pass would find the textures in the cache and log nothing.
      cache().removeAllTextures();
      cache().setCheckOnly(checkOnly);
      LogCapture logs;
      std::vector<RefPtr<Texture>> textures;
      for (const char* file : {"p0.png", "cut1.png", "p2.png"}) {
        cache().setBackgroundLoading(background);
        textures.push_back(cache().addImage(file));
        cache().setBackgroundLoading(false);
      }
      cache().finishLoading();
      lines[checkOnly] = logs.text();
      // The two whole files; cut1.png between them is covered by the log comparison.
      for (const size_t i : {size_t{0}, size_t{2}}) {
        ASSERT_NE(textures[i], nullptr);
        EXPECT_EQ(textures[i]->width(), pictures[i].width);
        EXPECT_EQ(textures[i]->height(), pictures[i].height);
        const Image transparent{pictures[i].width, pictures[i].height,
                                std::vector<uint8_t>(pictures[i].rgba.size(), 0)};
        EXPECT_EQ(renderer.readPixels(textures[i].get())->rgba,
                  checkOnly ? transparent.rgba : pictures[i].rgba)
            << i << (background ? " in the background" : " at once");
      }
    }
    EXPECT_EQ(lines[1], lines[0]);
    // Two empty logs would be equal as well, so the expected error has to be in there.
    EXPECT_NE(lines[1].find("cut1.png could not be decoded"), std::string::npos) << lines[1];
  }
}

// What the router does: the next screen's pictures load while the old screen fades out, and
// they are all in before the new screen is first drawn.
TEST_F(BackgroundLoading, TheIncomingScreenIsNeverDrawnBeforeItsPictures) {
  director().runWithScene(Scene::create());
  director().mainLoop(1.0 / 60);
  cache().setBackgroundLoading(true);
  RefPtr<Scene> next = Scene::create();
  // Plain pointers suffice because the sprites hold the textures and next holds the sprites until
  // the end of the test.
  std::vector<Texture*> textures;
  for (size_t i = 0; i < pictures.size(); ++i) {
    RefPtr<Sprite> sprite = Sprite::create("p" + std::to_string(i) + ".png");
    ASSERT_NE(sprite, nullptr);
    textures.push_back(sprite->getTexture());
    next->addChild(sprite);
  }
  cache().setBackgroundLoading(false);
  director().replaceScene(next, 0.5);
  // 40 frames of 1/60 s are about 0.67 s, longer than the 0.5 s fade, so the loop also sees frames
  // with the new scene running by itself.
  for (int frame = 0; frame < 40; ++frame) {
    director().mainLoop(1.0 / 60);
    auto* fade = dynamic_cast<TransitionFade*>(director().getRunningScene());
    // Once the fade is over the running scene is no TransitionFade and the cast gives null; that
    // counts as showing the new screen too.
    if (!fade || fade->isShowingIncoming()) {
      EXPECT_FALSE(cache().isLoading()) << frame;
    }
  }
  EXPECT_EQ(director().getRunningScene(), next.get());
  // The test never calls finishLoading(), so these pixels must have come in through the director's
  // own frames.
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_EQ(renderer.readPixels(textures[i])->rgba, pictures[i].rgba) << i;
  }
}

}  // namespace
}  // namespace engine
