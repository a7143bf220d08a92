/*
 * Drives a Scheduler by hand with chosen frame lengths and records which callbacks run, then
 * repeats part of this through nodes in a running scene. Timers are found by target address and
 * name, so the int variables serve only as identities. Within one update the prioritised updates
 * run before the timers, and paused targets are skipped. In the node tests step() runs the frame,
 * and a timer also depends on its node being alive and in the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "tests/engine/base_LogCapture.h"
#include "tests/engine/core_LoopFixture.h"

namespace engine {
namespace {

using testing::FramePattern;
using testing::framePatterns;
using testing::LoopTest;

TEST(SchedulerTest, IntervalTimerCatchesUpAtEveryFrameRate) {
  for (const FramePattern& pattern : framePatterns()) {
    Scheduler scheduler;
    int target = 0;
    int fired = 0;
    scheduler.schedule(
        [&](float dt) {
          ++fired;
          // A catch-up firing gets the interval, not the frame time, however many firings fall
          // into one frame.
          EXPECT_FLOAT_EQ(dt, 0.01f) << pattern.name;
        },
        &target, 0.01, false, "tick");
    double now = 0;
    for (size_t i = 0; now < 2; ++i) {
      const double dt = pattern.frames[i % pattern.frames.size()];
      now += dt;
      scheduler.update(dt);
      // The expected count is the number of whole intervals so far: at 0.035 s it is 3. The small
      // addition absorbs rounding, so a quotient of 6.9999999999 still counts as 7.
      ASSERT_EQ(fired, static_cast<int>(std::floor(now / 0.01 + 1e-6)))
          << pattern.name << " " << now;
    }
  }
}

TEST(SchedulerTest, PerFrameTimersFireOnceAFrameWithTheFrameTime) {
  Scheduler scheduler;
  int target = 0;
  std::vector<float> seen;
  // An interval of 0 means once per frame, with no catching up, and the callback gets the frame's
  // own length.
  scheduler.schedule([&](float dt) { seen.push_back(dt); }, &target, 0, false, "frame");
  for (double dt : {0.5, 0.001, 0.02}) scheduler.update(dt);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.001f, 0.02f}));
}

TEST(SchedulerTest, DelayRepeatAndOnceCountTheirFirings) {
  struct Case {
    const char* name;
    double interval;
    // Counts the firings after the first, so 2 gives three in all and 0 gives one.
    unsigned repeat;
    // A delay replaces the first interval: with 0.5 and a delay of 1.0 the first firing comes at
    // 1.0, not 1.5. With no delay the first firing waits one interval.
    double delay;
    std::vector<double> expected;  // times of the firings within 3 s, at 0.05 s frames
  } cases[] = {
      {"interval only", 1.0, kRepeatForever, 0, {1.0, 2.0, 3.0}},
      {"delay then interval", 0.5, 2, 1.0, {1.0, 1.5, 2.0}},
      {"once after delay", 0, 0, 0.75, {0.75}},
      {"once next frame", 0, 0, 0, {0.05}},
      {"two more after the first", 0.25, 2, 0, {0.25, 0.5, 0.75}},
  };
  for (const Case& c : cases) {
    Scheduler scheduler;
    int target = 0;
    double now = 0;
    std::vector<double> times;
    scheduler.schedule([&](float) { times.push_back(now); }, &target, c.interval, c.repeat, c.delay,
                       false, "t");
    for (int i = 0; i < 60; ++i) {
      // The time moves before the update because the callback records it; "once next frame" is
      // therefore seen at 0.05.
      now += 0.05;
      scheduler.update(0.05);
    }
    ASSERT_EQ(times.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.expected[i], 1e-6) << c.name;
    // A timer with a limited count removes itself after its last firing; only the endless one is
    // still scheduled after 3 s.
    EXPECT_EQ(scheduler.isScheduled("t", &target), c.repeat == kRepeatForever) << c.name;
  }
}

TEST(SchedulerTest, CancelAndRescheduleFromInsideTheCallback) {
  Scheduler scheduler;
  int target = 0;
  std::vector<std::string> calls;
  scheduler.schedule(
      [&](float) {
        calls.push_back("first");
        scheduler.unschedule("first", &target);  // no catch-up firings after this
      },
      &target, 0.01, false, "first");
  scheduler.schedule(
      [&](float) {
        calls.push_back("swap");
        // Replaces itself: the new timer starts counting next frame.
        scheduler.schedule([&](float) { calls.push_back("new"); }, &target, 0.1, false, "swap");
      },
      &target, 0.01, false, "swap");
  // This frame holds ten intervals of 0.01 s, yet each timer may fire only once, because its
  // callback cancels or replaces it.
  scheduler.update(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "swap"}));
  scheduler.update(0.05);
  // Had the 0.1 s frame that created the new timer counted towards its interval, it would have
  // fired by now.
  EXPECT_EQ(calls.size(), 2u);
  scheduler.update(0.05);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "swap", "new"}));
  // "first" cancelled itself, and the new timer took over the name "swap" instead of standing
  // beside the old one.
  EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST(SchedulerTest, UpdatesRunByPriorityBeforeTimersAndPausedTargetsWait) {
  Scheduler scheduler;
  int a = 0, b = 0, c = 0;
  std::vector<std::string> calls;
  scheduler.schedule([&](float) { calls.push_back("timer"); }, &a, 0, false, "t");
  scheduler.scheduleUpdate([&](float) { calls.push_back("late"); }, &b, 5, false);
  scheduler.scheduleUpdate([&](float) { calls.push_back("early"); }, &c, -5, false);
  scheduler.update(0.1);
  // Registration ran timer, 5, -5, so the result can come only from kind and priority.
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "late", "timer"}));
  calls.clear();
  scheduler.pauseTarget(&a);
  scheduler.pauseTarget(&c);
  scheduler.update(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
  EXPECT_TRUE(scheduler.isTargetPaused(&a));
  scheduler.resumeTarget(&a);
  // Now b has nothing left, c is still paused and a runs again, so only the timer is heard.
  scheduler.unscheduleAllForTarget(&b);
  calls.clear();
  scheduler.update(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"timer"}));
}

TEST(SchedulerTest, UpdateAddedFromAnUpdateStartsNextFrameWithoutDisturbingTheOthers) {
  Scheduler scheduler;
  int a = 0, b = 0, c = 0;
  bool added = false;
  std::vector<std::string> calls;
  scheduler.scheduleUpdate(
      [&](float) {
        calls.push_back("a");
        if (added) return;
        added = true;  // sorts in front of this one
        scheduler.scheduleUpdate([&](float) { calls.push_back("c"); }, &c, -1, false);
      },
      &a, 1, false);
  scheduler.scheduleUpdate([&](float) { calls.push_back("b"); }, &b, 2, false);
  scheduler.update(0.1);
  // If the new entry pushed the others back during the walk, "a" would be called a second time; if
  // it joined at once, "c" would show up here.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  calls.clear();
  scheduler.update(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "a", "b"}));
}

TEST(SchedulerTest, TimerWithoutACallBackIsRefusedWithALogLine) {
  Scheduler scheduler;
  int target = 0;
  testing::LogCapture logs;
  scheduler.schedule(nullptr, &target, 0.1, false, "empty");
  scheduler.scheduleUpdate(nullptr, &target, 0, false);
  EXPECT_EQ(logs.count(LogLevel::Error, "core", "not scheduled"), 2u) << logs.text();
  EXPECT_EQ(scheduler.timerCount(), 0u);
  // Had either been kept, this update would call an empty callback.
  scheduler.update(1);
}

class NodeTimerTest : public LoopTest {};

TEST_F(NodeTimerTest, TimersOfANodeRunOnlyWhileItIsInTheRunningScene) {
  RefPtr<Node> node = Node::create();
  int fired = 0;
  node->schedule([&fired](float) { ++fired; }, "count");
  step(0.1);
  EXPECT_EQ(fired, 0);
  scene->addChild(node);
  step(0.1);
  EXPECT_EQ(fired, 1);
  // The test still holds a reference, so the node only leaves the scene: its timer stops but stays
  // scheduled.
  node->removeFromParent();
  step(0.1);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(node->isScheduled("count"));
}

TEST_F(NodeTimerTest, TimerOfAFreedNodeNeverRuns) {
  int fired = 0;
  Node* node = addNode();
  node->scheduleOnce([&fired](float) { ++fired; }, 0.5, "later");
  node->schedule([&fired](float) { ++fired; }, 0.1, "often");
  node->removeFromParent();  // the last reference: the node is freed here
  step(1);
  EXPECT_EQ(fired, 0);
  // The timers must be gone, not just skipped, since they belonged to a node that no longer
  // exists.
  EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(NodeTimerTest, NodeFreedByAnotherNodesTimerInTheSameFrameIsNotCalled) {
  Node* victim = addNode();
  Node* killer = addNode();
  int victimCalls = 0;
  // With a delay of 0 this fires in the first step, before the victim's timer, which was scheduled
  // later and is due in the same frame.
  killer->scheduleOnce([victim](float) { victim->removeFromParent(); }, 0, "kill");
  victim->schedule([&victimCalls](float) { ++victimCalls; }, "live");
  step(0.1);
  step(0.1);
  EXPECT_EQ(victimCalls, 0);
}

}  // namespace
}  // namespace engine
