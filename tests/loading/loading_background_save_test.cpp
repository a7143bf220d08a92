/*
 * Saves a render target to a PNG in the background and checks that the file holds the pixels of
 * the moment of the call, and that a name leading out of the writable folder is refused. The
 * fixture gives the shared director a temporary folder and a headless renderer, and the saved file
 * is decoded again so that pixels are compared, not file bytes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/backend/headless/NullTexture.h"
#include "engine/director/Director.h"
#include "engine/scene/RenderTarget.h"
#include "tests/engine/assets_TempFolder.h"

namespace engine {
namespace {

class BackgroundSave : public ::testing::Test {
 protected:
  BackgroundSave() {
    director().getFileUtils().setWritablePath(folder.path());
    director().setRenderer(&renderer);
  }
  // This body runs before the members are destroyed, so the director goes while the renderer it
  // was given still exists.
  ~BackgroundSave() override { Director::destroyInstance(); }

  static Director& director() { return *Director::getInstance(); }

  std::optional<Image> load(const std::string& name) const {
    const std::string bytes = folder.read(name);
    return decodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                       name);
  }

  testing::TempFolder folder;
  NullRenderer renderer{64, 64};
};

// Every byte different, so that any pixel lost or moved shows.
Image picture(int width, int height) {
  Image image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = uint8_t(i * 7 + 3);
  return image;
}

TEST_F(BackgroundSave, TheFileHoldsThePixelsOfTheMomentOfTheCallWhateverIsDrawnMeanwhile) {
  RefPtr<RenderTarget> target = RenderTarget::create(300, 200);
  ASSERT_TRUE(target);
  static_cast<NullTexture*>(target->getTexture())->replace(picture(300, 200));
  std::future<bool> saved = target->saveToFileInBackground("webPoster1.png");
  // The target is cleared and released while the save may still be running, so a save that read
  // the texture late would store the clear colour or miss the texture.
  target->clear({1, 2, 3, 4});
  target.reset();
  ASSERT_TRUE(saved.get());
  const std::optional<Image> back = load("webPoster1.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, picture(300, 200).rgba);
}

TEST_F(BackgroundSave, ARefusedNameFailsAtOnceAndWritesNothing) {
  RefPtr<RenderTarget> target = RenderTarget::create(2, 2);
  std::future<bool> saved = target->saveToFileInBackground("../escape.png");
  // A wait of zero seconds only polls: the refusal must be in the future when the call returns.
  ASSERT_EQ(saved.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_FALSE(saved.get());
  EXPECT_TRUE(folder.read("../escape.png").empty());
}

}  // namespace
}  // namespace engine
