#include <gtest/gtest.h>

#include "engine/ui/ScrollMotion.h"

namespace engine {
namespace {

// A finger moving at speed px/s for about 0.1 s, sampled once per frame, then lifted; the content
// then coasts for 4 s. Returns how far it coasted.
float flick(float fps, float speed, ScrollMotion& motion) {
  const float frame = 1 / fps;
  motion.beginDrag();
  for (float t = 0; t < 0.1f - 1e-4f; t += frame) {
    motion.advance(frame);
    motion.dragBy(speed * frame);
  }
  motion.endDrag();
  const float released = motion.offset();
  for (float t = 0; t < 4; t += frame) motion.advance(frame);
  return motion.offset() - released;
}

TEST(ScrollMotion, FlickEndsAtTheSamePlaceAtAnyFrameRate) {
  std::vector<float> coasted;
  for (float fps : {30.0f, 60.0f, 144.0f}) {
    ScrollMotion motion;
    motion.setRange(-100000, 0);
    motion.jumpTo(-50000);
    coasted.push_back(flick(fps, 1200, motion));
    EXPECT_FALSE(motion.isMoving()) << fps;
  }
  // About speed / friction = 400 px, less the slow end that rounds to rest.
  EXPECT_NEAR(coasted[0], 400, 5);
  EXPECT_NEAR(coasted[1], coasted[0], 1);
  EXPECT_NEAR(coasted[2], coasted[0], 1);
}

TEST(ScrollMotion, FingerThatStopsBeforeLiftingLeavesTheContentStill) {
  ScrollMotion motion;
  motion.setRange(-1000, 0);
  motion.jumpTo(-500);
  motion.beginDrag();
  motion.advance(0.02f);
  motion.dragBy(40);
  motion.advance(0.3f);
  motion.endDrag();
  EXPECT_FALSE(motion.isMoving());
  EXPECT_FLOAT_EQ(motion.offset(), -460);
}

TEST(ScrollMotion, ThrownPastAnEndItOvershootsAndSettlesOnTheEnd) {
  ScrollMotion motion;
  motion.setRange(-300, 0);
  motion.jumpTo(-20);
  float highest = -20;
  motion.beginDrag();
  motion.advance(1 / 60.0f);
  motion.dragBy(20);
  motion.endDrag();  // 1200 px/s towards the end at 0
  for (int i = 0; i < 240; ++i) {
    motion.advance(1 / 60.0f);
    highest = std::max(highest, motion.offset());
  }
  EXPECT_GT(highest, 10) << "it bounces past the end";
  EXPECT_LT(highest, 100) << "the spring holds it close";
  EXPECT_FLOAT_EQ(motion.offset(), 0);
  EXPECT_FALSE(motion.isMoving());
}

TEST(ScrollMotion, WithoutBounceItStopsHardAtTheEnd) {
  ScrollMotion motion({.bounce = false});
  motion.setRange(-300, 0);
  motion.jumpTo(-20);
  motion.beginDrag();
  motion.dragBy(500);
  EXPECT_FLOAT_EQ(motion.offset(), 0);
  motion.endDrag();
  for (int i = 0; i < 120; ++i) {
    motion.advance(1 / 60.0f);
    EXPECT_LE(motion.offset(), 0);
  }
  EXPECT_FLOAT_EQ(motion.offset(), 0);
}

}  // namespace
}  // namespace engine
