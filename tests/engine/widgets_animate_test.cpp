/*
 * Plays frame animations on a sprite in a running scene and reads the sprite's file name to learn
 * which frame is showing. Each test that plays one builds an Animation from picture files, wraps
 * it in an Animate action and moves the scene on with step. The frame files must be written before
 * an Animation is created from them, which the fixture's constructor does.
 */
#include <gtest/gtest.h>

#include "engine/actions/Animate.h"
#include "engine/actions/RepeatActions.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/widgets_Fixture.h"

namespace engine {
namespace {

class AnimateTest : public testing::WidgetTest {
 protected:
  AnimateTest() {
    // The sprite's own picture differs in size from the frames, so a content size of 20 x 30
    // proves that a frame was taken over.
    writePicture("own.png", 10, 10);
    for (const char* frame : {"hand_1.png", "hand_2.png", "hand_3.png"})
      writePicture(frame, 20, 30);
    sprite = Sprite::create("own.png");
    scene->addChild(sprite);
  }

  std::string shown() const { return sprite->getFileName(); }

  RefPtr<Sprite> sprite;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
  auto animation = Animation::createWithFiles({"hand_1.png", "hand_2.png", "hand_3.png"}, 0.2f);
  ASSERT_TRUE(animation);
  EXPECT_NEAR(animation->getDuration(), 0.6, 1e-6);
  sprite->runAction(Animate::create(animation));
  struct Moment {
    double after;  // seconds since the previous moment
    const char* frame;
  };
  // The moments fall at about 0.017, 0.217, 0.417 and 1.417 s, a little past each change of frame,
  // so rounding cannot pick the neighbour. The last lies well beyond the 0.6 s duration.
  for (const Moment& m : {Moment{1.0 / 60, "hand_1.png"}, Moment{0.2, "hand_2.png"},
                          Moment{0.2, "hand_3.png"}, Moment{1, "hand_3.png"}}) {
    step(m.after);
    EXPECT_EQ(shown(), m.frame) << "after another " << m.after << " s";
  }
  EXPECT_EQ(sprite->getContentSize(), Size(20, 30)) << "the sprite takes the frame's size";
}

TEST_F(AnimateTest, RepeatedForeverItCyclesAndCanRestoreThePicture) {
  auto animation = Animation::createWithFiles({"hand_2.png", "hand_1.png"}, 0.2f);
  sprite->runAction(RepeatForever::create(Animate::create(animation)));
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    step(0.2);
    seen.push_back(shown());
  }
  // The first step of 0.2 s already uses up the first frame, so the list starts with the second,
  // hand_1.png; after 0.4 s the cycle begins again with hand_2.png.
  EXPECT_EQ(seen, (std::vector<std::string>{"hand_1.png", "hand_2.png", "hand_1.png", "hand_2.png",
                                            "hand_1.png"}));
  sprite->stopAllActions();

  animation->setRestoreOriginalFrame(true);
  // The stopped action left a frame on the sprite. The own picture has to be back before the new
  // run starts, since that is what the run should restore.
  sprite->setTexture("own.png");
  sprite->runAction(Animate::create(animation));
  step(1);
  EXPECT_EQ(shown(), "own.png");
}

TEST_F(AnimateTest, MissingFramesAreLeftOutAndLogged) {
  auto animation = Animation::createWithFiles({"hand_1.png", "gone.png", "hand_3.png"}, 0.1f);
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->getFrames().size(), 2u);
  EXPECT_NE(logText().find("gone.png"), std::string::npos);
  // A list in which no frame loads gives no animation at all, not an empty one.
  EXPECT_EQ(Animation::createWithFiles({"gone.png"}, 0.1f), nullptr);
  EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
