/*
 * Drives the director's main loop with chosen frame lengths and checks when actions end and where
 * they leave their nodes. The early tests let callbacks journal the clock and the frame length
 * when they fire, and compare those with boundaries summed from the durations. Others read
 * positions, angles and counts after a known time, or keep a model of the expected step order
 * beside the manager. The last two run one action through the manager and a twin by hand, and
 * demand exactly equal results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RepeatActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/ActionManager.h"
#include "tests/engine/base_LogCapture.h"
#include "tests/engine/core_LoopFixture.h"

namespace engine {
namespace {

using testing::FramePattern;
using testing::framePatterns;
using testing::LoopTest;

// Room for rounding in long sums of frame lengths. It stays far below the shortest frame used,
// 0.0011 s, so it cannot hide an action that fires a whole frame late.
constexpr double kSlack = 1e-6;

class ActionTimingTest : public LoopTest {
 protected:
  // Runs frames until the journal has `count` entries (or too long has passed).
  void runUntil(const FramePattern& pattern, size_t count, double limit) {
    // The limit is a point on the clock, not a length, so callers pass start plus some seconds. It
    // keeps a stuck action from looping forever; callers check the number of entries afterwards.
    for (size_t i = 0; times.size() < count && now < limit; ++i) {
      step(pattern.frames[i % pattern.frames.size()]);
    }
  }

  // Fired in the first frame that reaches the boundary: not before it, and not a frame late.
  void expectOnTime(double fired, double frame, double boundary, const char* what) {
    // Take a boundary at 0.5 with 30 fps: the frame ending at 0.5 passes. One frame later fired is
    // 0.5333 and fired - frame, the start of that frame, is 0.5, which is no longer below the
    // boundary, so the second check fails.
    EXPECT_GE(fired, boundary - kSlack) << what << " boundary " << boundary;
    EXPECT_LT(fired - frame, boundary - kSlack) << what << " boundary " << boundary;
  }

  std::vector<double> times;
  std::vector<double> frames;
};

// Losing the overshoot of each wait would show here. At 30 fps the boundaries lie at 15, 22.5,
// 52.5, 55.5, 57 and 66 frames; rounding each wait up to whole frames would fire the fifth
// callback at frame 58 instead of 57.
TEST_F(ActionTimingTest, SequenceOfWaitsEndsAtTheSumOfDurationsAtAnyFrameRate) {
  const std::vector<double> waits = {0.5, 0.25, 1.0, 0.1, 0.05, 0.3};
  for (const FramePattern& pattern : framePatterns()) {
    times.clear();
    frames.clear();
    const double start = now;
    std::vector<RefPtr<FiniteTimeAction>> steps;
    for (double wait : waits) {
      steps.push_back(DelayTime::create(wait));
      // step() advances now before it calls the main loop, so a callback reads the time at the end
      // of its own frame.
      steps.push_back(CallFunc::create([this] {
        times.push_back(now);
        frames.push_back(lastFrame);
      }));
    }
    addNode()->runAction(Sequence::createWithVector(std::move(steps)));
    // An action started now gets its first step in the next frame.
    runUntil(pattern, waits.size(), start + 10);
    ASSERT_EQ(times.size(), waits.size()) << pattern.name;
    double boundary = start;
    for (size_t i = 0; i < waits.size(); ++i) {
      boundary += waits[i];
      expectOnTime(times[i], frames[i], boundary, pattern.name);
    }
  }
}

// A frame of 1/30 s holds three rounds and a third of the next. The counts after three such frames
// must be 3, 6 and 10, and 10 is reached only if the left-over time is carried on.
TEST_F(ActionTimingTest, RepeatedRoundsKeepTheirRemainderEvenWhenSeveralEndInOneFrame) {
  for (const FramePattern& pattern : framePatterns()) {
    int rounds = 0;
    const double start = now;
    addNode()->runAction(Repeat::create(
        Sequence::create(DelayTime::create(0.01), CallFunc::create([&rounds] { ++rounds; })), 100));
    for (size_t i = 0; now < start + 1.2; ++i) {
      step(pattern.frames[i % pattern.frames.size()]);
      // The small addition keeps a quotient such as 9.9999999 from being floored to 9. The cap
      // applies because the 100 rounds are over at 1.0 s while the loop runs to 1.2 s, so an extra
      // round would be caught too.
      const int expected = std::min(100, static_cast<int>(std::floor((now - start) / 0.01 + 1e-6)));
      ASSERT_EQ(rounds, expected) << pattern.name << " at " << now - start;
    }
  }
}

// The longest part stands in the middle, so a spawn that took its length from its first or last
// part would fail. The wait of 0.3 s after it must count from 0.7 s, not from the end of the frame
// that passed it, to end at 1.0 s.
TEST_F(ActionTimingTest, SpawnEndsWithItsLongestPartAndPassesTheRestOn) {
  for (const FramePattern& pattern : framePatterns()) {
    times.clear();
    frames.clear();
    const double start = now;
    Node* node = addNode();
    node->runAction(Sequence::create(
        Spawn::create(DelayTime::create(0.2), MoveTo::create(0.7, {70, 0}), DelayTime::create(0.4)),
        CallFunc::create([this] {
          times.push_back(now);
          frames.push_back(lastFrame);
        }),
        DelayTime::create(0.3), CallFunc::create([this] {
          times.push_back(now);
          frames.push_back(lastFrame);
        })));
    runUntil(pattern, 2, start + 5);
    ASSERT_EQ(times.size(), 2u) << pattern.name;
    expectOnTime(times[0], frames[0], start + 0.7, pattern.name);
    expectOnTime(times[1], frames[1], start + 1.0, pattern.name);
    EXPECT_FLOAT_EQ(node->getPositionX(), 70) << pattern.name;
  }
}

// Half a second is a quarter of the 2 s move, so x is 10 + 100 * 0.25 = 35 and y is 20 + 200 *
// 0.25 = 70. The change of frame length afterwards shows that progress depends on time and not on
// the number of frames.
TEST_F(ActionTimingTest, IntervalActionsFollowTheClockExactly) {
  Node* node = addNode();
  node->setPosition(10, 20);
  node->runAction(MoveTo::create(2, {110, 220}));
  for (int i = 0; i < 30; ++i) step(1.0 / 60);  // 0.5 s
  EXPECT_NEAR(node->getPositionX(), 35, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 70, 1e-3);
  for (int i = 0; i < 30; ++i) step(0.05);  // 2.0 s
  EXPECT_FLOAT_EQ(node->getPositionX(), 110);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, PausedTargetKeepsItsPlaceAndResumesWhereItWas) {
  Node* node = addNode();
  node->runAction(MoveBy::create(1, {100, 0}));
  step(0.25);
  node->pause();
  // This frame is longer than the whole action; had it counted, the node would stand at 100 when
  // resumed.
  step(5);
  EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
  node->resume();
  step(0.25);
  EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

TEST_F(ActionTimingTest, StopByTagStopsOnlyTaggedActionsOfThatNode) {
  Node* a = addNode();
  Node* b = addNode();
  for (Node* node : {a, b}) {
    RefPtr<Action> tagged = MoveBy::create(1, {100, 0});
    tagged->setTag(7);
    node->runAction(tagged);
    node->runAction(MoveBy::create(1, {0, 100}));
  }
  a->stopActionByTag(7);
  step(0.5);
  EXPECT_FLOAT_EQ(a->getPositionX(), 0);
  EXPECT_NEAR(a->getPositionY(), 50, 1e-3);
  EXPECT_NEAR(b->getPositionX(), 50, 1e-3);
  EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(a->getActionByTag(7), nullptr);
  EXPECT_NE(b->getActionByTag(7), nullptr);
}

TEST_F(ActionTimingTest, ActionsStoppedOrAddedFromInsideAStepAreSafe) {
  Node* node = addNode();
  Node* other = addNode();
  int after = 0;
  // The callback stops the sequence that is running it, so that sequence must stay alive until its
  // step returns, and the callback after it must not run. It also stops an action due later in the
  // same frame and starts a new one.
  node->runAction(Sequence::create(CallFunc::create([&] {
                                     node->stopAllActions();
                                     other->stopAllActions();
                                     node->runAction(MoveBy::create(1, {10, 0}));
                                   }),
                                   CallFunc::create([&after] { ++after; })));
  other->runAction(MoveBy::create(1, {10, 0}));
  step(0.1);
  EXPECT_EQ(after, 0);
  EXPECT_FLOAT_EQ(other->getPositionX(), 0);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0);  // started during the frame: moves from the next
  step(0.5);
  EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
  EXPECT_EQ(director().getActionManager().actionCount(), 1u);
}

TEST_F(ActionTimingTest, NodeThatRemovesAndFreesItselfMidSequenceStopsCleanly) {
  int calls = 0;
  Node* node = addNode();
  // The 0.2 s frame passes the wait at 0.1 s, so both callbacks are due in it; the first frees the
  // node and the second must be dropped. From then on node dangles, so the checks ask the scene
  // and the manager.
  node->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] {
                                     ++calls;
                                     node->removeFromParent();  // the last reference goes
                                   }),
                                   CallFunc::create([&calls] { ++calls; })));
  step(0.2);
  step(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(director().getActionManager().actionCount(), 0u);
}

TEST_F(ActionTimingTest, CardTurnSwingsTheXAxisOverAndBack) {
  Node* card = addNode();
  card->setContentSize({40, 20});
  card->setAnchorPoint({0.5f, 0.5f});
  card->setPosition(100, 100);
  card->runAction(Sequence::create(RotateTo::create(0.3, 0, 180), RotateTo::create(0, 0, 0)));
  step(0.15);
  EXPECT_FLOAT_EQ(card->getRotationY(), 90);
  EXPECT_FLOAT_EQ(card->getRotationX(), 0);
  EXPECT_NEAR(card->getBoundingBox().size.width, 0, 1e-3);  // edge-on
  // This brings the time to 0.2999 s, just short of the end, where the angle is about 179.94
  // degrees and the width, 40 times the size of its cosine, is close to 40.
  step(0.1499);
  EXPECT_NEAR(card->getBoundingBox().size.width, 40, 0.1);  // mirrored, nearly flat again
  step(0.0001);
  EXPECT_FLOAT_EQ(card->getRotationY(), 0);
  EXPECT_EQ(card->getBoundingBox(), (Rect{80, 90, 40, 20}));
}

TEST_F(ActionTimingTest, ActionAlreadyRunningElsewhereIsRefusedWithALogLine) {
  Node* a = addNode();
  Node* b = addNode();
  RefPtr<Action> move = MoveBy::create(1, {100, 0});
  a->runAction(move);
  testing::LogCapture logs;
  b->runAction(move);
  EXPECT_TRUE(logs.has(LogLevel::Error, "core", "already running")) << logs.text();
  step(0.5);
  EXPECT_NEAR(a->getPositionX(), 50, 1e-3);
  EXPECT_FLOAT_EQ(b->getPositionX(), 0);
  step(0.5);
  b->runAction(move);  // finished: it may run again
  step(0.5);
  EXPECT_NEAR(b->getPositionX(), 50, 1e-3);
}

// The manager's storage: most nodes' actions live inside their entry, more spill over, and entries
// of nodes that lost every action are compacted away in batches. Through all of it the actions
// step in the order their nodes got a first action, each node's in starting order, and the
// look-ups by node keep finding the right ones.
TEST_F(ActionTimingTest, StepOrderAndLookUpsSurviveSpillingAndCompaction) {
  constexpr int kNodes = 40;
  std::vector<Node*> nodes;
  std::vector<std::vector<int>> running(kNodes);  // tags, in starting order
  std::vector<int> order;                         // nodes by first action
  std::vector<std::pair<int, int>> calls;         // (node, tag) per step
  // Starts an action and updates the model of the expected order. A node joins order only when it
  // has nothing running: node 5 keeps its place and gets tag 9 after 0 and 1, while nodes 0 and
  // 38, which lost everything, join at the end.
  auto start = [&](int node, int tag) {
    RefPtr<Action> tick = RepeatForever::create(CallFunc::create([&calls, node, tag] {
      calls.push_back({node, tag});
    }));
    tick->setTag(tag);
    nodes[size_t(node)]->runAction(tick);
    if (running[size_t(node)].empty()) order.push_back(node);
    running[size_t(node)].push_back(tag);
  };
  auto stopAll = [&](int node) {
    nodes[size_t(node)]->stopAllActions();
    running[size_t(node)].clear();
    std::erase(order, node);
  };
  // Runs one frame and compares it with the model: calls for the order, each node's count for the
  // look-up, and the manager's total for actions left behind.
  auto expectFrame = [&](const char* when) {
    calls.clear();
    step(1.0 / 60);
    std::vector<std::pair<int, int>> expected;
    size_t total = 0;
    for (int n : order) {
      for (int tag : running[size_t(n)]) expected.push_back({n, tag});
      EXPECT_EQ(nodes[size_t(n)]->getNumberOfRunningActions(), running[size_t(n)].size()) << n;
      total += running[size_t(n)].size();
    }
    EXPECT_EQ(calls, expected) << when;
    EXPECT_EQ(director().getActionManager().actionCount(), total) << when;
  };

  for (int n = 0; n < kNodes; ++n) {
    nodes.push_back(addNode());
    for (int tag = 0; tag <= n % 4; ++tag) start(n, tag);  // one to four actions each
  }
  expectFrame("at first");
  // Three in four nodes lose everything: their entries go in the next compaction.
  for (int n = 0; n < kNodes; ++n) {
    if (n % 4 != 1) stopAll(n);
  }
  expectFrame("after the stops");
  // Nodes that start again come after the ones that kept their actions.
  start(0, 7);
  start(38, 8);
  start(5, 9);
  expectFrame("after new starts");
  nodes[5]->stopActionByTag(0);
  std::erase(running[5], 0);
  EXPECT_EQ(nodes[5]->getActionByTag(0), nullptr);
  EXPECT_EQ(nodes[5]->getActionByTag(9)->getTag(), 9);
  expectFrame("after a stop by tag");
}

// The manager keeps, for a node's first actions, the interval each one runs; when earlier actions
// of the node stop, the rest move up and every one must still drive its own property.
TEST_F(ActionTimingTest, LaterActionsKeepTheirOwnStepsWhenEarlierOnesOfTheNodeStop) {
  // x stops at 25 after 0.25 s and the rotation at 45 after 0.5 s, while at 0.75 s y is 75 and the
  // scale is 1 + 2 * 0.75 = 2.5. Each action drives a different property, so a mix-up between them
  // shows as a wrong value.
  Node* node = addNode();
  const RefPtr<Action> parts[] = {MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 100}),
                                  RotateBy::create(1, 90), ScaleTo::create(1, 3)};
  for (int tag = 0; tag < 4; ++tag) {
    parts[tag]->setTag(tag);
    node->runAction(parts[tag]);
  }
  step(0.25);
  node->stopActionByTag(0);
  step(0.25);
  node->stopActionByTag(2);
  step(0.25);
  EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 75, 1e-3);
  EXPECT_NEAR(node->getRotation(), 45, 1e-3);
  EXPECT_NEAR(node->getScale(), 2.5, 1e-3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  step(0.25);
  EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
  EXPECT_NEAR(node->getScale(), 3, 1e-3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The manager advances the running interval itself in the frames where no part ends; the node
// must go exactly where the actions' own steps take it, boundaries and left-over time included.
TEST_F(ActionTimingTest, ManagerStepsMatchTheActionsOwnSteps) {
  using Make = RefPtr<Action> (*)();
  // Factories rather than finished actions, because an action can run on one node at a time and
  // both nodes need an equal one.
  const std::pair<const char*, Make> cases[] = {
      {"forever there and back",
       []() -> RefPtr<Action> {
         return RepeatForever::create(
             Sequence::create(MoveBy::create(0.3, {40, 0}), MoveBy::create(0.3, {-40, 0})));
       }},
      {"forever turning",
       []() -> RefPtr<Action> { return RepeatForever::create(RotateBy::create(0.2, 90)); }},
      {"repeat of a sequence with a wait",
       []() -> RefPtr<Action> {
         return Repeat::create(
             Sequence::create(MoveTo::create(0.25, {10, 20}), DelayTime::create(0.1),
                              MoveBy::create(0.05, {3, -4}), ScaleTo::create(0, 2)),
             4);
       }},
      {"nested sequences",
       []() -> RefPtr<Action> {
         return Sequence::create(
             RotateTo::create(0.15, 30),
             Sequence::create(MoveBy::create(0.1, {5, 5}), RotateBy::create(0.4, -200)),
             MoveTo::create(0.5, {-7, 3}));
       }},
      {"eased inside a repeat",
       []() -> RefPtr<Action> {
         return Repeat::create(EaseInOut::create(MoveBy::create(0.35, {9, 1}), 2), 3);
       }},
      {"spawn in a sequence",
       []() -> RefPtr<Action> {
         return Sequence::create(
             Spawn::create(MoveBy::create(0.2, {1, 2}), RotateBy::create(0.3, 45)),
             MoveBy::create(0.2, {-1, 0}));
       }},
  };
  for (const FramePattern& pattern : framePatterns()) {
    for (const auto& [name, make] : cases) {
      Node* managed = addNode();
      Node* stepped = addNode();
      managed->runAction(make());
      const RefPtr<Action> own = make();
      own->startWithTarget(stepped);
      for (size_t i = 0; i < 150; ++i) {
        const double dt = pattern.frames[i % pattern.frames.size()];
        step(dt);
        // The hand-driven action has no manager to take it away when finished, so this check keeps
        // it from being stepped past its end.
        if (!own->isDone()) own->step(dt);
        // The comparison is exact: both ways must do the same arithmetic, and a tolerance could
        // hide a drift that grows with the frames.
        ASSERT_EQ(managed->getPosition().x, stepped->getPosition().x)
            << name << ", " << pattern.name << ", frame " << i;
        ASSERT_EQ(managed->getPosition().y, stepped->getPosition().y)
            << name << ", " << pattern.name << ", frame " << i;
        ASSERT_EQ(managed->getRotationX(), stepped->getRotationX())
            << name << ", " << pattern.name << ", frame " << i;
        ASSERT_EQ(managed->getScale(), stepped->getScale())
            << name << ", " << pattern.name << ", frame " << i;
      }
      own->stop();
      managed->removeFromParent();
      stepped->removeFromParent();
    }
  }
}

// A spawn advances the running interval of each part itself in the frames where that part does
// not reach a boundary; every part must still go exactly where its own steps take it.
TEST_F(ActionTimingTest, SpawnPartsGoWhereTheirOwnStepsTakeThem) {
  // The three parts drive position, rotation and scale, so they do not disturb each other. Their
  // inner boundaries fall at different times, 0.2 and 0.35 s in the first and 0.1 and 0.4 s in the
  // second, so one part can cross a boundary while the others are in mid-interval.
  const auto parts = []() -> std::vector<RefPtr<FiniteTimeAction>> {
    return {
        Sequence::create(MoveBy::create(0.2, {30, 0}), MoveBy::create(0.15, {-30, 5}),
                         MoveBy::create(0.25, {0, -5})),
        Sequence::create(DelayTime::create(0.1), EaseInOut::create(RotateBy::create(0.3, 80), 2),
                         RotateBy::create(0.2, -45)),
        ScaleTo::create(0.45, 3)};
  };
  for (const FramePattern& pattern : framePatterns()) {
    Node* managed = addNode();
    Node* stepped = addNode();
    managed->runAction(Spawn::createWithVector(parts()));
    const std::vector<RefPtr<FiniteTimeAction>> own = parts();
    for (const auto& part : own) part->startWithTarget(stepped);
    for (size_t i = 0; i < 60; ++i) {
      const double dt = pattern.frames[i % pattern.frames.size()];
      step(dt);
      for (const auto& part : own) {
        if (!part->isDone()) part->step(dt);
      }
      ASSERT_EQ(managed->getPosition().x, stepped->getPosition().x) << pattern.name << ", " << i;
      ASSERT_EQ(managed->getPosition().y, stepped->getPosition().y) << pattern.name << ", " << i;
      ASSERT_EQ(managed->getRotationX(), stepped->getRotationX()) << pattern.name << ", " << i;
      ASSERT_EQ(managed->getScale(), stepped->getScale()) << pattern.name << ", " << i;
    }
    for (const auto& part : own) part->stop();
    managed->removeFromParent();
    stepped->removeFromParent();
  }
}

}  // namespace
}  // namespace engine
