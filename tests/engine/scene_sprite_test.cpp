/*
 * Checks sprites and the texture cache with real picture files: loading and failing to load,
 * sharing textures, and the quads that reach the renderer. The fixture writes two good pictures
 * and a broken one into a temporary folder and points the Director's file search there. Most tests
 * install no renderer in the Director, so their textures do not come from one. The drawing tests
 * run beginFrame(), visit() and endFrame() on a capturing renderer and then read its batches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/backend/headless/NullTexture.h"
#include "engine/director/Director.h"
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
    // The two pictures differ in both width and height, so a change of picture always shows in the
    // content size.
    writePng("card_back.png", 60, 80);
    writePng("card_face.png", 90, 40);
    folder.write("broken.png", "not a picture");
    director().getFileUtils().setSearchPaths({folder.path()});
  }
  // The Director is a singleton, so it is destroyed after each test to keep cached textures and
  // search paths out of the next one. This body runs before the folder member is destroyed.
  ~SpriteTest() override { Director::destroyInstance(); }

  static Director& director() { return *Director::getInstance(); }
  static TextureCache& cache() { return director().getTextureCache(); }

  void writePng(const std::string& name, int width, int height) {
    // Four bytes per pixel, so 60 x 80 needs 19200. The cast comes first so that the whole product
    // is computed as size_t.
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 200)};
    std::vector<uint8_t> png;
    // A failed ASSERT leaves only this helper, so the file is then not written but the test still
    // goes on.
    ASSERT_TRUE(encodePng(image, png));
    folder.write(name, std::string(png.begin(), png.end()));
  }

  TempFolder folder;
};

TEST_F(SpriteTest, MissingOrBrokenFileGivesOneLogLineNamingItAndNoSprite) {
  for (const char* name : {"no_such_picture.png", "broken.png"}) {
    // A new capture for each name, so the count of one problem below concerns this file alone.
    LogCapture logs;
    EXPECT_EQ(Sprite::create(name), nullptr) << name;
    EXPECT_TRUE(logs.has(LogLevel::Error, "assets", name)) << logs.text();
    EXPECT_EQ(logs.problemCount(), 1u) << logs.text();
  }
  // A failed load must not leave an entry behind in the cache.
  EXPECT_EQ(cache().getTextureCount(), 0u);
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
  // 90 x 40 at half scale is 45 x 20, and the centre anchor puts the origin at (300 - 22.5, 200 -
  // 10) = (277.5, 190).
  EXPECT_EQ(card->getBoundingBox(), (Rect{277.5f, 190, 45, 20}));
  {
    LogCapture logs;
    EXPECT_FALSE(card->setTexture("missing.png"));
    EXPECT_TRUE(logs.has(LogLevel::Error, "assets", "not found: missing.png")) << logs.text();
  }
  // A failed change keeps the old picture and its name.
  EXPECT_EQ(card->getFileName(), "card_face.png");
  card->setTexture(cache().addImage("card_back.png"));
  EXPECT_EQ(card->getContentSize(), (Size{60, 80}));
  // Only a texture was passed, so the name must have come along with it from the cache.
  EXPECT_EQ(card->getFileName(), "card_back.png");
}

TEST_F(SpriteTest, TextureFromAnImageAndFromAPartOfATexture) {
  Image icon{16, 8, std::vector<uint8_t>(16 * 8 * 4, 255)};
  RefPtr<Texture> texture = cache().addImage(icon, "web/icon0");
  ASSERT_NE(texture, nullptr);
  RefPtr<Sprite> whole = Sprite::createWithTexture(texture);
  EXPECT_EQ(whole->getContentSize(), (Size{16, 8}));
  // The content size follows the given part, 8 x 8, not the whole 16 x 8 texture.
  RefPtr<Sprite> part = Sprite::createWithTexture(texture, {4, 0, 8, 8});
  EXPECT_EQ(part->getContentSize(), (Size{8, 8}));
  EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
  LogCapture logs;
  // A 4 x 4 image needs 64 bytes of pixels and this one has none, so it is refused instead of
  // cached.
  EXPECT_EQ(cache().addImage(Image{4, 4, {}}, "bad"), nullptr);
  EXPECT_TRUE(logs.has(LogLevel::Error, "assets", "has no valid pixels")) << logs.text();
}

TEST_F(SpriteTest, CacheSharesTexturesAndDropsOnlyUnusedOnes) {
  RefPtr<Sprite> a = Sprite::create("card_back.png");
  RefPtr<Sprite> b = Sprite::create("card_back.png");
  RefPtr<Sprite> c = Sprite::create("card_face.png");
  EXPECT_EQ(a->getTexture(), b->getTexture());
  EXPECT_EQ(cache().getTextureCount(), 2u);
  // c was the last user of card_face.png. The cache's own reference does not count as use, so the
  // next clean-up drops that texture and keeps the one a and b share.
  c = nullptr;
  cache().removeUnusedTextures();
  EXPECT_EQ(cache().getTextureCount(), 1u);
  EXPECT_NE(cache().getTextureForKey("card_back.png"), nullptr);
  EXPECT_EQ(cache().getTextureForKey("card_face.png"), nullptr);
  a = b = nullptr;
  cache().removeUnusedTextures();
  EXPECT_EQ(cache().getTextureCount(), 0u);
}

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
  // The 20 x 10 part at scale 2 covers 40 x 20 around (100, 50), so its corners are (80, 40) and
  // (120, 60). Flipping leaves these positions alone.
  EXPECT_EQ(bottomLeft.position, (Vec2{80, 40}));
  EXPECT_EQ(topRight.position, (Vec2{120, 60}));
  // The part spans 10 to 30 of 40 across, or 0.25 to 0.75, and 0 to 10 of 20 down, or 0 to 0.5.
  // The texture's v grows downwards, so the bottom edge has 0.5.
  EXPECT_EQ(bottomLeft.texCoord, (Vec2{0.75f, 0.5f}));  // flipped: the right edge of the part
  EXPECT_EQ(topRight.texCoord, (Vec2{0.25f, 0}));
  EXPECT_EQ(bottomLeft.color, (Color4B{255, 0, 0, 128}));
}

TEST_F(SpriteTest, GlobalZDrawsAboveEverythingOfLowerGlobalZWhereverItIsInTheTree) {
  // Each sprite gets a texture of its own, so the texture pointer in a batch tells which sprite
  // was drawn.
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
  // Tree order alone would give raised, deep, last. Global z 5 moves raised to the end, even past
  // last with its local z of 3, while the other two keep their order.
  EXPECT_EQ(order, (std::vector<const Texture*>{deep->getTexture(), last->getTexture(),
                                                raised->getTexture()}));
}

TEST_F(SpriteTest, TexturesComeFromTheRendererInstalledWhenTheyAreLoaded) {
  RefPtr<Sprite> early = Sprite::create("card_back.png");  // no renderer: pixels in memory
  NullRenderer renderer(64, 64);
  director().setRenderer(&renderer);
  RefPtr<Sprite> late = Sprite::create("card_back.png");
  // The same file gives a new texture here: the one cached before the renderer was installed is
  // not reused.
  EXPECT_NE(late->getTexture(), early->getTexture());
  EXPECT_NE(dynamic_cast<NullTexture*>(late->getTexture()), nullptr);
  EXPECT_EQ(late->getContentSize(), early->getContentSize());
  // The renderer is a local variable and the Director outlives it until the fixture's destructor,
  // so the pointer is cleared first.
  director().setRenderer(nullptr);
}

}  // namespace
}  // namespace engine
