// Frames that would show what the screen shows already are left out, and every kind of change
// that shows brings the next frame back: a missed change would be a frozen screen.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/actions/MoveActions.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/SkeletonNode.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/skeleton_SceneFixture.h"
#include "tests/engine/widgets_Fixture.h"

namespace engine {
namespace {

// What the changes act on.
struct Screen {
  NullRenderer* renderer = nullptr;
  Scene* scene = nullptr;
  RefPtr<Texture> picture, other;
  Sprite* sprite = nullptr;
  Sprite* below = nullptr;
  DrawNode* shape = nullptr;
  ProgressBar* bar = nullptr;
  LayerColor* layer = nullptr;
};

// A screen of one of each kind of node, at rest.
class UnchangedFramesTest : public testing::SceneTest {
 protected:
  UnchangedFramesTest() {
    t.renderer = &backend.renderer();
    t.scene = scene.get();
    const Image red = testing::solidImage(8, 8, {255, 0, 0, 255});
    picture = backend.renderer().createTexture(red);
    other = backend.renderer().createTexture(testing::solidImage(8, 8, {0, 0, 255, 255}));
    sprite = add(Sprite::createWithTexture(picture));
    sprite->setPosition(100, 100);
    below = add(Sprite::createWithTexture(other));
    below->setPosition(100, 100);
    below->setLocalZOrder(-1);
    shape = add(DrawNode::create());
    shape->drawSegment({0, 0}, {50, 50}, 2, {1, 1, 1, 1});
    RefPtr<ProgressBar> made = ProgressBar::create(Sprite::createWithTexture(picture));
    made->setPercentage(50);
    bar = add(std::move(made));
    layer = add(LayerColor::create({0, 40, 0, 255}, 20, 20));
    settle();
  }

  template <class T>
  T* add(RefPtr<T> node) {
    T* plain = node.get();
    scene->addChild(std::move(node));
    return plain;
  }

  const FrameCounters& counters() { return backend.renderer().counters(); }
  uint64_t presented() { return counters().presented; }
  // A few frames, so that whatever the last change started has shown.
  void settle() { advance(3 / 60.0); }
  // Frames presented over frames of 1/60 s.
  uint64_t presentedOver(int frames) {
    const uint64_t before = presented();
    for (int i = 0; i < frames; ++i) advance(1 / 60.0);
    return presented() - before;
  }

  Screen t;
  RefPtr<Texture>& picture = t.picture;
  RefPtr<Texture>& other = t.other;
  Sprite*& sprite = t.sprite;
  Sprite*& below = t.below;
  DrawNode*& shape = t.shape;
  ProgressBar*& bar = t.bar;
  LayerColor*& layer = t.layer;
};

TEST_F(UnchangedFramesTest, AScreenAtRestPresentsNothingAndStillRunsItsTimers) {
  int fired = 0;
  scene->schedule([&](float) { ++fired; }, "count");
  EXPECT_EQ(presentedOver(60), 0u);
  EXPECT_EQ(fired, 60) << "timers go on while nothing is drawn";
  EXPECT_GE(counters().unchanged, 60u);
}

struct Change {
  std::string name;
  std::function<void(Screen&)> apply;
};

void PrintTo(const Change& change, std::ostream* os) { *os << change.name; }

class EveryChangeShows : public UnchangedFramesTest,
                         public ::testing::WithParamInterface<Change> {};

// One frame after the change is presented, and the frame after it is left out again.
TEST_P(EveryChangeShows, InTheNextFrameOnly) {
  ASSERT_EQ(presentedOver(2), 0u);
  GetParam().apply(t);
  EXPECT_EQ(presentedOver(1), 1u) << "the change was not shown";
  EXPECT_EQ(presentedOver(2), 0u) << "a screen at rest again was drawn";
}

using T = Screen;

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryChangeShows,
    ::testing::Values(
        Change{"position", [](T& t) { t.sprite->setPosition(101, 100); }},
        Change{"anchor",
               [](T& t) {
                 t.sprite->setAnchorPoint({0, 0});
               }},
        Change{"scale", [](T& t) { t.sprite->setScale(1.5f); }},
        Change{"rotation", [](T& t) { t.sprite->setRotation(10); }},
        Change{"one axis turned", [](T& t) { t.sprite->setRotationY(180); }},
        Change{"content size",
               [](T& t) {
                 t.layer->setContentSize({30, 20});
               }},
        Change{"opacity", [](T& t) { t.sprite->setOpacity(128); }},
        Change{"a parent's opacity", [](T& t) { t.scene->setOpacity(200); }},
        Change{"tint",
               [](T& t) {
                 t.sprite->setColor({0, 255, 0});
               }},
        Change{"hidden", [](T& t) { t.sprite->setVisible(false); }},
        Change{"order among siblings", [](T& t) { t.below->setLocalZOrder(5); }},
        Change{"global z", [](T& t) { t.below->setGlobalZOrder(1); }},
        Change{"child added", [](T& t) { t.scene->addChild(Sprite::createWithTexture(t.other)); }},
        Change{"child removed", [](T& t) { t.below->removeFromParent(); }},
        Change{"another picture", [](T& t) { t.sprite->setTexture(t.other); }},
        Change{"part of the picture",
               [](T& t) { t.sprite->setTexture(t.picture, Rect(0, 0, 4, 4)); }},
        Change{"mirrored", [](T& t) { t.sprite->setFlippedX(true); }},
        Change{
            "the picture's pixels replaced",
            [](T& t) {
              t.renderer->updateTexture(*t.picture, testing::solidImage(8, 8, {255, 255, 0, 255}));
            }},
        Change{"pixels arriving in the background",
               [](T& t) {
                 Image pixels = testing::solidImage(8, 8, {9, 9, 9, 255});
                 t.renderer->adoptTexturePixels(*t.other, std::move(pixels));
               }},
        Change{"a shape drawn",
               [](T& t) {
                 t.shape->drawSegment({0, 0}, {9, 0}, 1, {1, 0, 0, 1});
               }},
        Change{"shapes cleared", [](T& t) { t.shape->clear(); }},
        Change{"a bar filled", [](T& t) { t.bar->setPercentage(60); }},
        Change{"a layer's colour",
               [](T& t) {
                 t.layer->setColor({0, 90, 0});
               }},
        Change{"the scene replaced",
               [](T& t) {
                 RefPtr<Scene> next = Scene::create();
                 next->addChild(Sprite::createWithTexture(t.picture));
                 Director::getInstance()->replaceScene(next);
               }},
        Change{"the screen's pixels lost", [](T& t) { t.renderer->invalidateFrame(); }},
        Change{"the screen resized", [](T& t) { t.renderer->setScreenSize(800, 600); }}),
    [](const ::testing::TestParamInfo<Change>& info) {
      std::string name;
      for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(UnchangedFramesTest, AChangeUndoneWithinTheFrameShowsNothing) {
  sprite->setPosition(300, 300);
  sprite->setPosition(100, 100);
  EXPECT_EQ(presentedOver(1), 0u);
}

TEST_F(UnchangedFramesTest, AnActionDrawsEveryFrameItMovesAndNoMore) {
  sprite->runAction(MoveBy::create(0.5, {30, 0}));
  EXPECT_EQ(presentedOver(30), 30u);
  EXPECT_EQ(presentedOver(10), 0u);
}

TEST_F(UnchangedFramesTest, AFadeDrawsThroughoutAndTheNewSceneThenRests) {
  RefPtr<Scene> next = Scene::create();
  next->addChild(Sprite::createWithTexture(picture));
  Director::getInstance()->replaceScene(next, 0.5);
  // The frame at black between the two halves may be the same as the one before it.
  EXPECT_GE(presentedOver(30), 28u);
  settle();
  EXPECT_EQ(presentedOver(10), 0u);
}

TEST_F(UnchangedFramesTest, ParticlesDrawWhileTheyLive) {
  ParticleDefinition d;
  d.maxParticles = 4;
  d.emissionRate = 100;
  d.duration = 0.1f;
  d.life = 0.2f;
  d.startSize = d.endSize = 10;
  d.speed = 50;
  d.startColor = d.endColor = {1, 1, 1, 1};
  add(ParticleSystem::createWithDefinition(d, nullptr, 1));
  EXPECT_EQ(presentedOver(10), 10u);
  advance(1);
  EXPECT_EQ(presentedOver(10), 0u) << "the effect has ended";
}

TEST_F(UnchangedFramesTest, ASkeletonDrawsWhileItsAnimationPlays) {
  SkeletonNode* character = add(SkeletonNode::createWithFiles("1_ani.json", "1_ani.atlas"));
  ASSERT_TRUE(character);
  character->setPosition(300, 300);
  ASSERT_TRUE(character->setAnimation(0, "1_laugh_jump2", true));
  EXPECT_GE(presentedOver(20), 18u) << "a playing animation moves nearly every frame";
  character->clearTracks();
  settle();
  EXPECT_EQ(presentedOver(10), 0u);
}

TEST_F(UnchangedFramesTest, DrawingIntoAPictureOnScreenShowsIt) {
  RefPtr<RenderTarget> target = RenderTarget::create(8, 8);
  ASSERT_TRUE(target);
  add(Sprite::createWithTexture(RefPtr<Texture>(target->getTexture())));
  settle();
  ASSERT_EQ(presentedOver(2), 0u);
  target->clear({0, 0, 255, 255});
  EXPECT_EQ(presentedOver(1), 1u);
  EXPECT_EQ(presentedOver(1), 0u);
}

TEST_F(UnchangedFramesTest, SwitchedOffEveryFrameIsPresented) {
  backend.renderer().setSkipUnchangedFrames(false);
  EXPECT_EQ(presentedOver(5), 5u);
}

}  // namespace
}  // namespace engine
