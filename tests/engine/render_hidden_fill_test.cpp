// Fill only what is seen: batches that are opaque say so (the backend then draws them without
// blending), and what lies wholly under an opaque picture covering the screen is not handed over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/NullRenderer.h"
#include "tests/engine/widgets_Fixture.h"

namespace engine {
namespace {

constexpr int kSide = 100;

class SeenRenderer : public NullRenderer {
 public:
  SeenRenderer() : NullRenderer(kSide, kSide) {}
  struct Batch {
    const Texture* texture;
    bool opaque;
    std::vector<float> lefts;  // each quad's left edge, which the tests use as its name
  };
  std::vector<Batch> batches;

 protected:
  void drawBatch(const DrawBatch& batch) override {
    Batch seen{batch.texture, batch.opaque, {}};
    for (size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
      seen.lefts.push_back(batch.vertices[i].position.x);
    }
    batches.push_back(seen);
  }
};

// A rectangle from (left, bottom) to (right, top), in drawQuad's corner order.
void rectangle(Renderer& renderer, const Texture* texture, float left, float bottom, float right,
               float top, uint8_t alpha = 255, BlendMode blend = BlendMode::Normal) {
  const Color4B tint{255, 255, 255, alpha};
  const Vertex corners[4] = {{{left, bottom}, tint, {0, 1}},
                             {{right, bottom}, tint, {1, 1}},
                             {{right, top}, tint, {1, 0}},
                             {{left, top}, tint, {0, 0}}};
  renderer.drawQuad(texture, corners, blend);
}

class HiddenFillTest : public ::testing::Test {
 protected:
  HiddenFillTest() { renderer.setSkipUnchangedFrames(false); }
  RefPtr<Texture> picture(uint8_t alpha) {
    return renderer.createTexture(testing::solidImage(4, 4, {10, 20, 30, alpha}));
  }
  SeenRenderer renderer;
};

TEST_F(HiddenFillTest, OnlyOpaquePicturesAtFullOpacityInTheNormalModeAreOpaque) {
  const RefPtr<Texture> opaque = picture(255), seeThrough = picture(254);
  const struct {
    std::string name;
    const Texture* texture;
    uint8_t alpha;
    BlendMode blend;
    bool opaque;
  } cases[] = {
      {"an opaque picture", opaque.get(), 255, BlendMode::Normal, true},
      {"faded", opaque.get(), 254, BlendMode::Normal, false},
      {"added on", opaque.get(), 255, BlendMode::Additive, false},
      {"a picture with a transparent pixel", seeThrough.get(), 255, BlendMode::Normal, false},
      {"a plain colour", nullptr, 255, BlendMode::Normal, true},
      {"a see-through colour", nullptr, 100, BlendMode::Normal, false},
  };
  for (const auto& c : cases) {
    renderer.batches.clear();
    renderer.beginFrame(Color4B::BLACK);
    rectangle(renderer, c.texture, 10, 10, 20, 20, c.alpha, c.blend);
    renderer.endFrame();
    ASSERT_EQ(renderer.batches.size(), 1u) << c.name;
    EXPECT_EQ(renderer.batches[0].opaque, c.opaque) << c.name;
  }
}

TEST_F(HiddenFillTest, PixelsReplacedWithTransparentOnesAreNoLongerOpaque) {
  const RefPtr<Texture> texture = picture(255);
  EXPECT_TRUE(texture->isOpaque());
  renderer.updateTexture(*texture, testing::solidImage(4, 4, {0, 0, 0, 0}));
  EXPECT_FALSE(texture->isOpaque());
}

// The quads handed over, by left edge, when a cover is drawn between others.
std::vector<float> drawnAround(SeenRenderer& renderer, const std::function<void()>& cover) {
  const RefPtr<Texture> other = renderer.createTexture(testing::solidImage(4, 4, {9, 9, 9, 128}));
  renderer.batches.clear();
  renderer.beginFrame(Color4B::BLACK);
  rectangle(renderer, other.get(), 1, 1, 50, 50);
  rectangle(renderer, nullptr, 2, 2, 50, 50);
  cover();
  rectangle(renderer, other.get(), 3, 3, 50, 50);
  renderer.endFrame();
  std::vector<float> lefts;
  for (const auto& batch : renderer.batches) {
    lefts.insert(lefts.end(), batch.lefts.begin(), batch.lefts.end());
  }
  return lefts;
}

TEST_F(HiddenFillTest, WhatLiesUnderAnOpaqueFullScreenPictureIsLeftOut) {
  const RefPtr<Texture> opaque = picture(255), seeThrough = picture(200);
  const float full = kSide;
  const struct {
    std::string name;
    std::function<void()> cover;
    std::vector<float> drawn;
  } cases[] = {
      {"an opaque picture over the screen",
       [&] { rectangle(renderer, opaque.get(), 0, 0, full, full); },
       {0, 3}},
      {"larger than the screen",
       [&] { rectangle(renderer, opaque.get(), -0.5f, -20, full + 10, full + 1); },
       {-0.5f, 3}},
      {"a pixel short of the top",
       [&] { rectangle(renderer, opaque.get(), 0, 0, full, full - 1); },
       {1, 2, 0, 3}},
      {"with transparent pixels",
       [&] { rectangle(renderer, seeThrough.get(), 0, 0, full, full); },
       {1, 2, 0, 3}},
      {"faded", [&] { rectangle(renderer, opaque.get(), 0, 0, full, full, 250); }, {1, 2, 0, 3}},
      {"clipped",
       [&] {
         renderer.pushClip({0, 0, full, full});
         rectangle(renderer, opaque.get(), 0, 0, full, full);
         renderer.popClip();
       },
       {1, 2, 0, 3}},
      {"a plain colour over the screen",
       [&] { rectangle(renderer, nullptr, 0, 0, full, full); },
       {0, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(drawnAround(renderer, c.cover), c.drawn) << c.name;
}

TEST_F(HiddenFillTest, AnOpaqueCoverInsideABatchHidesTheQuadsBeforeItThere) {
  const RefPtr<Texture> opaque = picture(255);
  renderer.beginFrame(Color4B::BLACK);
  rectangle(renderer, opaque.get(), 5, 5, 10, 10);
  rectangle(renderer, opaque.get(), 0, 0, kSide, kSide);
  rectangle(renderer, opaque.get(), 7, 7, 10, 10);
  renderer.endFrame();
  ASSERT_EQ(renderer.batches.size(), 1u);
  EXPECT_EQ(renderer.batches[0].lefts, (std::vector<float>{0, 7}));
}

TEST_F(HiddenFillTest, ACoverAtALowerGlobalDepthHidesOnlyWhatIsBelowIt) {
  const RefPtr<Texture> opaque = picture(255), other = picture(100);
  renderer.beginFrame(Color4B::BLACK);
  renderer.setGlobalZ(1);
  rectangle(renderer, other.get(), 1, 1, 10, 10);  // drawn last: above the cover
  renderer.setGlobalZ(0);
  rectangle(renderer, other.get(), 2, 2, 10, 10);
  rectangle(renderer, opaque.get(), 0, 0, kSide, kSide);
  renderer.endFrame();
  std::vector<float> lefts;
  for (const auto& batch : renderer.batches) {
    lefts.insert(lefts.end(), batch.lefts.begin(), batch.lefts.end());
  }
  EXPECT_EQ(lefts, (std::vector<float>{0, 1}));
}

TEST_F(HiddenFillTest, FillCountsWhatIsDrawnInsideTheScreenAndNotWhatIsLeftOut) {
  const RefPtr<Texture> opaque = picture(255), other = picture(100);
  renderer.setCountFill(true);
  renderer.beginFrame(Color4B::BLACK);
  rectangle(renderer, other.get(), 0, 0, 50, 50);  // hidden by the cover
  rectangle(renderer, opaque.get(), -10, -10, kSide + 10, kSide + 10);
  rectangle(renderer, other.get(), 90, 90, 110, 110);  // a quarter of it on the screen
  renderer.endFrame();
  const double screen = kSide * kSide;
  EXPECT_DOUBLE_EQ(renderer.lastFrameStats().pixelsFilled, screen + 100);
  EXPECT_DOUBLE_EQ(renderer.counters().pixelsFilled, screen + 100);
}

}  // namespace
}  // namespace engine
