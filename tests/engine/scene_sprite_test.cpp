/*
 * Checks that sprites get their size, texture, file name and drawn quad right, from file loading
 * through the texture cache to the batches handed to a renderer. The fixture writes small pictures
 * into a temporary folder and points the director's file search there, so creating a sprite by
 * name runs the real lookup and decoding. Loading tests read the cache and the captured log
 * afterwards. Drawing tests run a frame on a separate capturing renderer that is not installed in
 * the director, and look at its batches once the frame has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/PlaceholderImage.h"
#include "engine/assets/TextureCache.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/backend/headless/NullTexture.h"
#include "engine/director/Director.h"
#include "engine/render/ImageTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/assets_TempFolder.h"
#include "tests/engine/base_LogCapture.h"
#include "tests/engine/scene_DrawJournal.h"

namespace engine {
namespace {

using testing::CapturingRenderer;
using testing::LogCapture;
using testing::TempFolder;

class SpriteTest : public ::testing::Test {
 protected:
  SpriteTest() {
    writePng("card_back.png", 60, 80);
    writePng("card_face.png", 90, 40);
    folder.write("broken.png", "not a picture");
    director().getFileUtils().setSearchPaths({folder.path()});
  }
  // The director owns the cache and the search paths, so destroying it gives the next test an
  // empty cache; the texture counts below rely on that. The folder is a member and goes after this
  // body, so the files outlive the director.
  ~SpriteTest() override { Director::destroyInstance(); }

  static Director& director() { return *Director::getInstance(); }
  static TextureCache& cache() { return director().getTextureCache(); }

  // The assertion needs a function returning void, so it cannot stand in the constructor itself. A
  // failure leaves this helper early, without writing the file.
  void writePng(const std::string& name, int width, int height) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 200)};
    std::vector<uint8_t> png;
    ASSERT_TRUE(encodePng(image, png));
    folder.write(name, std::string(png.begin(), png.end()));
  }

  TempFolder folder;
};

TEST_F(SpriteTest, AMissingFileGivesOneLogLineNamingItAndNoSprite) {
  LogCapture logs;
  EXPECT_EQ(Sprite::create("no_such_picture.png"), nullptr);
  EXPECT_TRUE(logs.has(LogLevel::Error, "assets", "no_such_picture.png")) << logs.text();
  EXPECT_EQ(logs.problemCount(), 1u) << logs.text();
  EXPECT_EQ(cache().getTextureCount(), 0u);
}

// A screen whose picture failed to decode was not built at all, and a picker's picture that
// claimed 100000x100000 left Play doing nothing.
TEST_F(SpriteTest, AFileThatCannotBeDecodedShowsAPlaceholderOfItsSize) {
  // One valid PNG yields both damaged files. Its first 60 bytes keep the 33 bytes of signature and
  // header, so the size 60x80 can still be read although the pixel data is cut off.
  std::vector<uint8_t> png;
  ASSERT_TRUE(encodePng(Image{60, 80, std::vector<uint8_t>(60 * 80 * 4, 200)}, png));
  folder.write("cut.png", std::string(png.begin(), png.begin() + 60));
  std::string huge(png.begin(), png.begin() + 33);
  // Width and height are big-endian 32-bit numbers at offsets 16 and 20, and 0x000186a0 is 100000.
  // The explicit length 8 matters: without it the string would end at the first zero byte.
  huge.replace(16, 8, std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));  // 100000 x 100000
  folder.write("huge.png", huge);
  const struct {
    const char* name;
    Size size;
  } cases[] = {{"broken.png", {128, 128}}, {"huge.png", {128, 128}}, {"cut.png", {60, 80}}};
  // A file without a usable size gets 128x128, while the cut one keeps the size from its header.
  // The log capture is renewed for each case, so the count of one problem belongs to that file
  // alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture logs;
    RefPtr<Sprite> sprite = Sprite::create(c.name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), c.size);
    EXPECT_TRUE(logs.has(LogLevel::Error, "assets", c.name)) << logs.text();
    EXPECT_EQ(logs.problemCount(), 1u) << logs.text();
    const auto* texture = dynamic_cast<const ImageTexture*>(sprite->getTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->image().rgba, placeholderImage(int(c.size.width), int(c.size.height)).rgba);
    // The first sprite still holds the texture, so an equal pointer means the placeholder itself
    // was cached and the file was not decoded again.
    EXPECT_EQ(Sprite::create(c.name)->getTexture(), texture) << "cached, and logged once";
    EXPECT_EQ(logs.problemCount(), 1u) << logs.text();
  }
}

// Squares are 16 pixels wide, and the colour follows from whether column plus row of the square is
// even. Pixel (39, 19) lies in square (2, 1), sum 3, so it is charcoal; (32, 0) lies in (2, 0) and
// is magenta.
TEST(PlaceholderImage, IsAnOpaqueMagentaAndCharcoalCheckerboard) {
  const Image image = placeholderImage(40, 20);
  ASSERT_TRUE(image.isValid());
  const auto pixel = [&](int x, int y) {
    const uint8_t* p = &image.rgba[(size_t(y) * 40 + size_t(x)) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  const std::vector<int> magenta = {255, 0, 255, 255}, charcoal = {48, 48, 48, 255};
  EXPECT_EQ(pixel(0, 0), magenta);
  EXPECT_EQ(pixel(15, 15), magenta);
  EXPECT_EQ(pixel(16, 0), charcoal);
  EXPECT_EQ(pixel(0, 16), charcoal);
  EXPECT_EQ(pixel(32, 0), magenta);
  EXPECT_EQ(pixel(39, 19), charcoal);
}

TEST_F(SpriteTest, SpriteTakesThePictureSizeAndChangingPictureKeepsTheRest) {
  RefPtr<Sprite> card = Sprite::create("card_back.png");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getContentSize(), (Size{60, 80}));
  EXPECT_EQ(card->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
  card->setPosition(300, 200);
  card->setScale(0.5f);
  card->setOpacity(254);
  ASSERT_TRUE(card->setTexture("card_face.png"));
  EXPECT_EQ(card->getContentSize(), (Size{90, 40}));
  EXPECT_EQ(card->getFileName(), "card_face.png");
  EXPECT_EQ(card->getPosition(), (Vec2{300, 200}));
  EXPECT_FLOAT_EQ(card->getScale(), 0.5f);
  EXPECT_EQ(card->getOpacity(), 254);
  // The box follows the new picture with the old scale and anchor: 90x40 at 0.5 is 45x20, and
  // centred on (300, 200) it starts at 300 - 22.5 = 277.5 and 200 - 10 = 190.
  EXPECT_EQ(card->getBoundingBox(), (Rect{277.5f, 190, 45, 20}));
  {
    LogCapture logs;
    // Unlike create, which returns null for a missing file, a failed change leaves the sprite
    // usable with the picture it had.
    EXPECT_FALSE(card->setTexture("missing.png"));
    EXPECT_TRUE(logs.has(LogLevel::Error, "assets", "not found: missing.png")) << logs.text();
  }
  EXPECT_EQ(card->getFileName(), "card_face.png");
  // Here a texture is passed instead of a name, and the sprite still reports the file that texture
  // was loaded from.
  card->setTexture(cache().addImage("card_back.png"));
  EXPECT_EQ(card->getContentSize(), (Size{60, 80}));
  EXPECT_EQ(card->getFileName(), "card_back.png");
}

TEST_F(SpriteTest, TextureFromAnImageAndFromAPartOfATexture) {
  Image icon{16, 8, std::vector<uint8_t>(16 * 8 * 4, 255)};
  RefPtr<Texture> texture = cache().addImage(icon, "web/icon0");
  ASSERT_NE(texture, nullptr);
  RefPtr<Sprite> whole = Sprite::createWithTexture(texture);
  EXPECT_EQ(whole->getContentSize(), (Size{16, 8}));
  RefPtr<Sprite> part = Sprite::createWithTexture(texture, {4, 0, 8, 8});
  EXPECT_EQ(part->getContentSize(), (Size{8, 8}));
  EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
  LogCapture logs;
  // The image claims 4x4 pixels but carries no bytes, where 4 * 4 * 4 = 64 are needed, so the
  // cache refuses it and logs why.
  EXPECT_EQ(cache().addImage(Image{4, 4, {}}, "bad"), nullptr);
  EXPECT_TRUE(logs.has(LogLevel::Error, "assets", "has no valid pixels")) << logs.text();
}

TEST_F(SpriteTest, CacheSharesTexturesAndDropsOnlyUnusedOnes) {
  RefPtr<Sprite> a = Sprite::create("card_back.png");
  RefPtr<Sprite> b = Sprite::create("card_back.png");
  RefPtr<Sprite> c = Sprite::create("card_face.png");
  EXPECT_EQ(a->getTexture(), b->getTexture());
  EXPECT_EQ(cache().getTextureCount(), 2u);
  // Dropping the sprite leaves the cache as the sole holder of the face texture. Nothing is
  // removed until removeUnusedTextures runs, and the back stays because two sprites still use it.
  c = nullptr;
  cache().removeUnusedTextures();
  EXPECT_EQ(cache().getTextureCount(), 1u);
  EXPECT_NE(cache().getTextureForKey("card_back.png"), nullptr);
  EXPECT_EQ(cache().getTextureForKey("card_face.png"), nullptr);
  a = b = nullptr;
  cache().removeUnusedTextures();
  EXPECT_EQ(cache().getTextureCount(), 0u);
}

// The 20x10 part at scale 2 covers 40x20 around (100, 50), so its corners are (80, 40) and (120,
// 60). In the 40x20 texture the part spans 10/40 = 0.25 to 30/40 = 0.75 across and 0 to 10/20 =
// 0.5 down; the flip swaps the horizontal pair and leaves the corner positions alone.
TEST_F(SpriteTest, DrawsItsTexturePartAsATintedQuadAroundTheAnchor) {
  RefPtr<Texture> texture = cache().addImage(Image{40, 20, std::vector<uint8_t>(40 * 20 * 4)}, "t");
  RefPtr<Sprite> sprite = Sprite::createWithTexture(texture, {10, 0, 20, 10});
  sprite->setPosition(100, 50);
  sprite->setScale(2);
  sprite->setColor({255, 0, 0});
  sprite->setOpacity(128);
  sprite->setFlippedX(true);
  CapturingRenderer renderer;
  renderer.beginFrame(Color4B::BLACK);
  sprite->visit(renderer, AffineTransform::identity());
  renderer.endFrame();
  ASSERT_EQ(renderer.batches.size(), 1u);
  const auto& batch = renderer.batches[0];
  EXPECT_EQ(batch.texture, texture.get());
  ASSERT_EQ(batch.vertices.size(), 4u);
  const Vertex& bottomLeft = batch.vertices[0];
  const Vertex& topRight = batch.vertices[2];
  EXPECT_EQ(bottomLeft.position, (Vec2{80, 40}));
  EXPECT_EQ(topRight.position, (Vec2{120, 60}));
  EXPECT_EQ(bottomLeft.texCoord, (Vec2{0.75f, 0.5f}));  // flipped: the right edge of the part
  EXPECT_EQ(topRight.texCoord, (Vec2{0.25f, 0}));
  EXPECT_EQ(bottomLeft.color, (Color4B{255, 0, 0, 128}));
}

TEST_F(SpriteTest, GlobalZDrawsAboveEverythingOfLowerGlobalZWhereverItIsInTheTree) {
  // Each key gives a texture of its own, so the texture pointer in a batch tells which sprite was
  // drawn.
  const auto pixel = [](const char* key) {
    return cache().addImage(Image{1, 1, {255, 255, 255, 255}}, key);
  };
  RefPtr<Node> root = Node::create();
  RefPtr<Sprite> raised = Sprite::createWithTexture(pixel("raised"));
  raised->setGlobalZOrder(5);
  RefPtr<Sprite> deep = Sprite::createWithTexture(pixel("deep"));
  RefPtr<Sprite> last = Sprite::createWithTexture(pixel("last"));
  root->addChild(Node::create());
  root->getChildren()[0]->addChild(raised);
  root->getChildren()[0]->addChild(deep);
  root->addChild(last, 3);
  CapturingRenderer renderer;
  renderer.beginFrame(Color4B::BLACK);
  root->visit(renderer, AffineTransform::identity());
  renderer.endFrame();
  std::vector<const Texture*> order;
  for (const auto& batch : renderer.batches) order.push_back(batch.texture);
  // The raised sprite is the first in the tree yet comes out last, while the other two keep their
  // tree order.
  EXPECT_EQ(order, (std::vector<const Texture*>{deep->getTexture(), last->getTexture(),
                                                raised->getTexture()}));
}

TEST_F(SpriteTest, TexturesComeFromTheRendererInstalledWhenTheyAreLoaded) {
  RefPtr<Sprite> early = Sprite::create("card_back.png");  // no renderer: pixels in memory
  NullRenderer renderer(64, 64);
  // With a renderer installed, the same file name no longer yields the texture cached before, and
  // the sprite made earlier keeps its old one.
  director().setRenderer(&renderer);
  RefPtr<Sprite> late = Sprite::create("card_back.png");
  EXPECT_NE(late->getTexture(), early->getTexture());
  EXPECT_NE(dynamic_cast<NullTexture*>(late->getTexture()), nullptr);
  EXPECT_EQ(late->getContentSize(), early->getContentSize());
  // The renderer is a local that dies at the end of this test, before the fixture destroys the
  // director, so it must be detached here. The checks above are all EXPECT, so a failing one does
  // not skip this line.
  director().setRenderer(nullptr);
}

}  // namespace
}  // namespace engine
