/*
 * Draws a sprite and a label into offscreen render targets on a headless SDL window, saves each
 * target as a PNG and decodes the file again to check its pixels. The fixture lends the Director
 * the window's renderer and a temporary writable folder, and installs a font service. Both tests
 * then go through savedAndLoaded(), so drawing, reading back, encoding and decoding are checked
 * together.
 */
#include <gtest/gtest.h>

#include "engine/assets/ImageCodec.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/ttf/TtfFontService.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Installed.h"
#include "tests/engine/assets_TempFolder.h"
#include "tests/engine/base_LogCapture.h"

namespace engine {
namespace {

// 16x16 in four 8x8 quadrants: red top left, green top right, blue bottom left, white bottom
// right.
Image quadrants() {
  Image image{16, 16, {}};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Color4B c = y < 8 ? (x < 8 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255})
                              : (x < 8 ? Color4B{0, 0, 255, 255} : Color4B::WHITE);
      // Pixels are appended row by row from the top, which gives 16 * 16 * 4 = 1024 bytes.
      image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  return image;
}

Color4B pixel(const Image& image, int x, int row) {
  // Four bytes a pixel: (12, 3) in a picture 16 wide starts at (3 * 16 + 12) * 4 = 240. The point
  // must lie inside the picture.
  const uint8_t* p = &image.rgba[(static_cast<size_t>(row) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

class RenderTargetSdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = SdlWindow::create({.width = 64, .height = 64, .headless = true});
    ASSERT_NE(window, nullptr);
    Director* director = Director::getInstance();
    director->setRenderer(&window->renderer());
    director->getFileUtils().setWritablePath(folder.path());
    installedFonts.install(fonts);
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the Director goes while the renderer it
    // was given still exists.
    installedFonts.reset();
    Director::destroyInstance();
  }

  // Uses EXPECT because gtest's ASSERT macros work only in functions that return void.
  Image savedAndLoaded(const RenderTarget& target, const std::string& name) {
    EXPECT_TRUE(target.saveToFile(name));
    const std::string bytes = folder.read(name);
    std::optional<Image> image =
        decodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), name);
    EXPECT_TRUE(image);
    return image.value_or(Image{});
  }

  testing::LogCapture logs;
  testing::TempFolder folder;
  TtfFontService fonts;
  Installed<FontService> installedFonts;
  std::unique_ptr<SdlWindow> window;
};

TEST_F(RenderTargetSdlTest, DrawnSpriteComesBackFromThePngTheRightWayUp) {
  RefPtr<Texture> texture = Director::getInstance()->getTextureCache().addImage(quadrants(), "q");
  RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
  // With its corner as the anchor, the 16x16 sprite covers the 16x16 target exactly.
  sprite->setAnchorPoint({0, 0});
  RefPtr<RenderTarget> target = RenderTarget::create(16, 16);
  ASSERT_TRUE(target);
  target->render(*sprite);
  const Image file = savedAndLoaded(*target, "poster.png");
  EXPECT_EQ(file.rgba, target->readPixels()->rgba) << "the file holds what the target holds";
  struct Spot {
    int x, row;
    Color4B color;
  };
  // The points lie well inside their quadrants, away from the edges at 8. A picture upside down
  // would show blue where red is expected.
  for (const Spot& s : {Spot{3, 3, {255, 0, 0, 255}}, Spot{12, 3, {0, 255, 0, 255}},
                        Spot{3, 12, {0, 0, 255, 255}}, Spot{12, 12, Color4B::WHITE}}) {
    EXPECT_EQ(pixel(file, s.x, s.row), s.color) << s.x << "," << s.row;
  }
}

TEST_F(RenderTargetSdlTest, LabelInkLandsInTheSavedPicture) {
  RefPtr<Label> label =
      Label::createWithTTF("8", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 40);
  label->setTextColor(Color4B::WHITE);
  label->setPosition(32, 32);
  RefPtr<RenderTarget> target = RenderTarget::create(64, 64);
  ASSERT_TRUE(target);
  // On opaque black, the red byte alone tells how much white ink a pixel has.
  target->clear({0, 0, 0, 255});
  target->render(*label);
  const Image file = savedAndLoaded(*target, "label.png");
  int inked = 0;
  // Counts pixels more than half lit, so faint edge smoothing does not add to the ink.
  for (size_t i = 0; i < file.rgba.size(); i += 4) inked += file.rgba[i] > 128;
  EXPECT_GT(inked, 100);
  EXPECT_EQ(pixel(file, 0, 0), Color4B(0, 0, 0, 255)) << "the corner keeps the clear colour";
}

}  // namespace
}  // namespace engine
