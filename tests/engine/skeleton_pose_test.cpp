/*
 * Checks how a skeleton's pose follows an animation over time, and how a track turns frame steps
 * into a pose time. The pose tests build a SkeletonPose from small skeleton data, call apply with
 * an animation and a time, then read bones, slots, corners and bounds; a pose that has had no
 * apply yet shows the setup pose. The track tests need no pose: they feed steps to advance and
 * compare its completion counts with poseTime and isFinished. One pose serves a whole table, so
 * values left over from the row before can show up as failures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/AnimationTrack.h"
#include "engine/scene/SkeletonPose.h"
#include "tests/engine/skeleton_TestSkeleton.h"

namespace engine {
namespace {

using testing::testSkeleton;

// The bone's turn from its x axis (a, c). atan2 jumps from 180 to -180, so a half turn that rounds
// to -179.999 is shifted to 180.001 and still compares near 180. The limit is -1 rather than 0 so
// that a tiny negative rounding error near 0 does not become 360.
float degreesOf(const BoneTransform& bone) {
  float degrees = std::atan2(bone.c, bone.a) * 180.0f / 3.14159265f;
  return degrees < -1 ? degrees + 360 : degrees;
}

TEST(SkeletonPose, PoseAtChosenTimes) {
  const auto data = testSkeleton();
  ASSERT_TRUE(data);
  const SkeletonAnimation* wave = data->findAnimation("wave");
  // Setup: arm at (10, 0) turned 90 degrees; the timelines add to it.
  const struct {
    float time;
    float degrees, x, y;
    bool handShown;
    float handAlpha;
  } cases[] = {
      {0.0f, 90, 10, 0, true, 0},         // first keys
      {0.5f, 135, 15, 2.5f, true, 0.5f},  // linear part way
      {1.0f, 180, 20, 5, true, 1},
      {1.5f, 180, 25, 7.5f, false, 1},  // attachment key hides the dot
      {2.5f, 180, 30, 10, false, 1},    // stepped key holds its value until the next key
      {3.0f, 90, 30, 10, false, 1},     // last keys
      {9.0f, 90, 30, 10, false, 1},     // after the end: the last values
  };
  SkeletonPose pose(*data);
  for (const auto& c : cases) {
    // The timelines add to the setup pose, not to the previous result: at t=1 the arm is at 90 +
    // 90 = 180 degrees, where adding to the 135 of the row before would give 225.
    pose.apply(wave, c.time);
    const BoneTransform& arm = pose.bones()[1];
    EXPECT_NEAR(degreesOf(arm), c.degrees, 1e-3) << "t=" << c.time;
    EXPECT_NEAR(arm.tx, c.x, 1e-4) << "t=" << c.time;
    EXPECT_NEAR(arm.ty, c.y, 1e-4) << "t=" << c.time;
    // A negative attachment index means the slot shows nothing.
    EXPECT_EQ(pose.slots()[1].attachment >= 0, c.handShown) << "t=" << c.time;
    EXPECT_NEAR(pose.slots()[1].color.a, c.handAlpha, 1e-4) << "t=" << c.time;
  }
  // The last row left the dot hidden with alpha 1, so a null animation has to undo what earlier
  // calls wrote, not just leave the pose as it is.
  pose.apply(nullptr, 0);
  EXPECT_NEAR(degreesOf(pose.bones()[1]), 90, 1e-4) << "back to the setup pose";
  EXPECT_NEAR(pose.slots()[1].color.a, 128 / 255.0, 1e-4);
}

TEST(SkeletonPose, ChildBonesFollowTheirParent) {
  const auto data = testSkeleton(R"({
    "bones": [{"name": "root", "x": 100, "rotation": 90, "scaleX": 2},
              {"name": "child", "parent": "root", "x": 10, "y": 0}],
    "slots": [{"name": "s", "bone": "child", "attachment": "dot"}],
    "attachments": [{"slot": "s", "name": "dot", "x": 1, "y": 0}]})");
  ASSERT_TRUE(data);
  SkeletonPose pose(*data);
  // The root turns the child's (10, 0) to (0, 10) after scaling x by 2: (0, 20) + (100, 0).
  const BoneTransform& child = pose.bones()[1];
  EXPECT_NEAR(child.tx, 100, 1e-4);
  EXPECT_NEAR(child.ty, 20, 1e-4);
  std::array<float, 8> c;
  // Slot 0 is the one slot of this skeleton. The corners come as four x, y pairs, and pairs 0 and
  // 2 lie opposite each other, so their mean is the centre.
  ASSERT_TRUE(pose.corners(0, c));
  // The 4 x 4 dot centred at (1, 0) of the child: centre (100, 22), turned a quarter, x doubled.
  EXPECT_NEAR((c[0] + c[4]) / 2, 100, 1e-4);
  EXPECT_NEAR((c[1] + c[5]) / 2, 22, 1e-4);
  // The dot is 4 wide and x is doubled, which makes 8. The absolute value leaves open which of the
  // two corners is the higher one.
  EXPECT_NEAR(std::fabs(c[5] - c[1]), 8, 1e-4) << "the doubled axis now runs along y";
}

TEST(SkeletonPose, BoundsFollowTheAnimationAndSkipInvisibleSlots) {
  const auto data = testSkeleton();
  ASSERT_TRUE(data);
  SkeletonPose pose(*data);
  const struct {
    const char* animation;
    float time;
    // The last value is the empty flag. The dot reaches 2 from its centre, so at (10, 5) it moves
    // maxX to 12 and at (15, 5) to 17. Its y range of 3 to 7 stays inside the box, so maxX alone
    // tells these rows apart.
    SkeletonBox box;
  } cases[] = {
      // Box [-5, 5] x [-10, 10]; the dot at (10, 5) in the setup pose, half transparent.
      {nullptr, 0, {-5, -10, 12, 10, false}},
      {"wave", 0, {-5, -10, 5, 10, false}},   // the dot is fully transparent
      {"wave", 1, {-5, -10, 17, 10, false}},  // arm at (20, 5) turned 180: dot at (15, 5)
      {"wave", 2, {-5, -10, 5, 10, false}},   // the dot is hidden
  };
  for (const auto& c : cases) {
    pose.apply(c.animation ? data->findAnimation(c.animation) : nullptr, c.time);
    const SkeletonBox box = pose.bounds();
    EXPECT_FALSE(box.empty);
    EXPECT_NEAR(box.minX, c.box.minX, 1e-4) << c.time;
    EXPECT_NEAR(box.minY, c.box.minY, 1e-4) << c.time;
    EXPECT_NEAR(box.maxX, c.box.maxX, 1e-4) << c.time;
    EXPECT_NEAR(box.maxY, c.box.maxY, 1e-4) << c.time;
  }
}

TEST(AnimationTrack, LoopedAndOnceAnimationsComplete) {
  SkeletonAnimation animation;
  animation.duration = 1.0f;
  const struct {
    const char* what;
    bool loop;
    std::vector<float> steps;
    // The sum over the steps. In the row with three steps of 0.9 the second one reaches the end
    // and counts 1; the third must add nothing.
    int completions;
    float poseTime;
    bool finished;
  } cases[] = {
      {"once, part way", false, {0.25f, 0.25f}, 0, 0.5f, false},
      {"once, to the end", false, {0.5f, 0.5f}, 1, 1.0f, true},
      {"once, past the end holds the last pose", false, {0.9f, 0.9f, 0.9f}, 1, 1.0f, true},
      {"loop, part way", true, {0.25f, 0.5f}, 0, 0.75f, false},
      {"loop, wraps once", true, {0.75f, 0.5f}, 1, 0.25f, false},
      {"loop, a long frame counts every cycle", true, {3.5f}, 3, 0.5f, false},
      {"negative or NaN steps do nothing", true, {-1.0f, NAN, 0.5f}, 0, 0.5f, false},
  };
  for (const auto& c : cases) {
    AnimationTrack track;
    track.set(&animation, c.loop);
    int completions = 0;
    for (const float dt : c.steps) completions += track.advance(dt);
    EXPECT_EQ(completions, c.completions) << c.what;
    EXPECT_NEAR(track.poseTime(), c.poseTime, 1e-5) << c.what;
    EXPECT_EQ(track.isFinished(), c.finished) << c.what;
  }
}

TEST(AnimationTrack, AZeroLengthAnimationCompletesOnceAndARestartResets) {
  SkeletonAnimation still;
  // With no length there is no cycle to count, so even a looped track has to finish after one
  // completion instead of reporting one per step.
  for (const bool loop : {false, true}) {
    AnimationTrack track;
    track.set(&still, loop);
    EXPECT_EQ(track.advance(0.1f), 1);
    EXPECT_EQ(track.advance(0.1f), 0);
    EXPECT_TRUE(track.isFinished());
  }
  SkeletonAnimation animation;
  animation.duration = 1;
  AnimationTrack track;
  track.set(&animation, false);
  track.advance(2);
  // Setting the same animation again is a restart: the finished state and the time from the step
  // of 2 must both go.
  track.set(&animation, false);
  EXPECT_FALSE(track.isFinished());
  EXPECT_EQ(track.poseTime(), 0);
  track.clear();
  EXPECT_EQ(track.advance(1), 0);
  EXPECT_EQ(track.animation(), nullptr);
}

}  // namespace
}  // namespace engine
