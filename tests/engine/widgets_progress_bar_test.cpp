/*
 * Checks how a ProgressBar turns its midpoint, change rate and percentage into the visible part of
 * its picture, and what then reaches the renderer. The fixture makes one bar over a 200 by 20
 * picture, and the tests set its properties themselves. One test reads the computed fraction
 * directly, while another draws a frame into a recorder and compares corners and texture
 * coordinates. The rest cover out-of-range percentages and the timed action, for which the bar is
 * first added to the fixture's scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/ProgressTo.h"
#include "engine/scene/ProgressBar.h"
#include "tests/engine/widgets_Fixture.h"

namespace engine {
namespace {

class ProgressBarTest : public testing::WidgetTest {
 protected:
  ProgressBarTest() {
    // The picture has to exist before the sprite loads it, and the expected corners further down
    // depend on its size.
    writePicture("bar.png", 200, 20);
    bar = ProgressBar::create(Sprite::create("bar.png"));
  }
  RefPtr<ProgressBar> bar;
};

// Keeps the corners of every quad it is given.
class QuadRecorder : public NullRenderer {
 public:
  QuadRecorder() : NullRenderer(64, 64) {}
  // Batches are appended across frames, so a test that looks at a second frame clears this first.
  std::vector<Vertex> vertices;

 protected:
  void drawBatch(const DrawBatch& batch) override {
    vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
  }
};

TEST_F(ProgressBarTest, ShownPartGrowsFromTheMidpointAlongTheChangingAxis) {
  struct Case {
    const char* name;
    // An axis with rate 0 keeps its full extent, one with rate 1 shrinks to the percentage. The
    // lower edge is then midpoint * (1 - extent): midpoint 0.5 at 50 % gives 0.25, midpoint 1
    // gives 0.5.
    Vec2 midpoint, rate;
    float percentage;
    Rect shown;  // fractions of the picture, origin bottom left
  };
  const Case cases[] = {
      // Loading bar: fills from left to right.
      {"left to right, 0 %", {0, 1}, {1, 0}, 0, {0, 0, 0, 1}},
      {"left to right, 50 %", {0, 1}, {1, 0}, 50, {0, 0, 0.5f, 1}},
      {"left to right, 100 %", {0, 1}, {1, 0}, 100, {0, 0, 1, 1}},
      // Hint meter: fills from the bottom up.
      {"bottom up, 0 %", {1, 0}, {0, 1}, 0, {0, 0, 1, 0}},
      {"bottom up, 50 %", {1, 0}, {0, 1}, 50, {0, 0, 1, 0.5f}},
      {"bottom up, 100 %", {1, 0}, {0, 1}, 100, {0, 0, 1, 1}},
      // The other ends and the middle.
      {"right to left, 50 %", {1, 0}, {1, 0}, 50, {0.5f, 0, 0.5f, 1}},
      {"from the centre, 50 %", {0.5f, 0.5f}, {1, 1}, 50, {0.25f, 0.25f, 0.5f, 0.5f}},
  };
  // The same bar runs through the whole table, so each case sets all three properties and inherits
  // nothing from the row before.
  for (const Case& c : cases) {
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    const Rect shown = bar->getShownFraction();
    EXPECT_FLOAT_EQ(shown.getMinX(), c.shown.getMinX()) << c.name;
    EXPECT_FLOAT_EQ(shown.getMinY(), c.shown.getMinY()) << c.name;
    EXPECT_FLOAT_EQ(shown.getMaxX(), c.shown.getMaxX()) << c.name;
    EXPECT_FLOAT_EQ(shown.getMaxY(), c.shown.getMaxY()) << c.name;
  }
}

TEST_F(ProgressBarTest, DrawsThatPartOfThePictureWhereThePictureIs) {
  bar->setMidpoint({0, 1});
  bar->setBarChangeRate({1, 0});
  // A quarter of 200 is 50 wide, so x runs from 100 to 150 and u from 0 to 0.25, while the height
  // stays at the full 20.
  bar->setPercentage(25);
  bar->setAnchorPoint({0, 0});
  bar->setPosition(100, 50);
  QuadRecorder recorder;
  recorder.beginFrame(Color4B::BLACK);
  bar->visit(recorder, AffineTransform::identity());
  recorder.endFrame();
  // The loop below indexes four vertices, so a wrong count has to stop the test here.
  ASSERT_EQ(recorder.vertices.size(), 4u);
  // Corners bottom-left, bottom-right, top-right, top-left; texture rows run top down.
  const Vec2 at[4] = {{100, 50}, {150, 50}, {150, 70}, {100, 70}};
  const Vec2 uv[4] = {{0, 1}, {0.25f, 1}, {0.25f, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(recorder.vertices[i].position, at[i]) << i;
    EXPECT_EQ(recorder.vertices[i].texCoord, uv[i]) << i;
  }
  bar->setPercentage(0);
  recorder.vertices.clear();
  recorder.beginFrame(Color4B::BLACK);
  bar->visit(recorder, AffineTransform::identity());
  recorder.endFrame();
  EXPECT_TRUE(recorder.vertices.empty()) << "an empty bar draws nothing";
}

TEST_F(ProgressBarTest, PercentageStaysWithinItsRange) {
  // The first pair is spelled out because the element type is deduced from it. NAN fails ordinary
  // comparisons, so a plain range check could let it through; it has to end up as 0.
  for (auto [given, kept] :
       {std::pair{-5.0f, 0.0f}, {150.0f, 100.0f}, {NAN, 0.0f}, {42.0f, 42.0f}}) {
    bar->setPercentage(given);
    EXPECT_FLOAT_EQ(bar->getPercentage(), kept) << given;
  }
  EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
}

TEST_F(ProgressBarTest, ProgressToMovesThePercentageOverItsDuration) {
  scene->addChild(bar);
  bar->setPercentage(20);
  bar->runAction(ProgressTo::create(1, 100));
  step(0.5);
  // Halfway from 20 to 100 is 20 + 80 * 0.5 = 60.
  EXPECT_NEAR(bar->getPercentage(), 60, 0.01);
  step(0.5);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
  EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
