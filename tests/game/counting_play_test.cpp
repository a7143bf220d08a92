// Number counting played by touch: counting flowers, wrong and right boards, the final count and
// its timing, and the random flips that never touch the 10.
#include <string>
#include <vector>

#include "counting_PlayKit.h"
#include "game/games/NumberCounting.h"
#include "game/shell/GameState.h"

namespace {

using game::NumberCounting;
using testing_game::Heard;
using testing_game::PlayKit;

// A seed whose draws, reduced as given, start with these values.
uint32_t seedDrawing(const std::vector<std::pair<uint32_t, uint32_t>>& firstDraws) {
  // Tries seeds from 1 upwards and returns the first that fits. The loop has no upper bound, so
  // each wanted value must be below its modulus. For four flowers it looks for a first draw with r
  // % 10 == 3.
  for (uint32_t seed = 1;; ++seed) {
    engine::Random probe(seed);
    bool all = true;
    // After a mismatch no more numbers are drawn, which does no harm because that seed is dropped
    // anyway.
    for (const auto& [modulus, value] : firstDraws) all = all && probe.next() % modulus == value;
    if (all) return seed;
  }
}

// Flower count is the first draw of a task: r % 10 + 1.
uint32_t seedForCount(int count) { return seedDrawing({{10, static_cast<uint32_t>(count - 1)}}); }

// Opens a task with a chosen number of flowers and gives the tests its boards, flowers and
// characters. The look-ups search the scene anew on each call, so they follow the current task
// after a change. Board 0 holds the answer and board 2 a distractor.
class CountingPlay : public testing::Test {
 protected:
  NumberCounting& open(int count) {
    task_ = kit_.open<NumberCounting>(seedForCount(count));
    EXPECT_NE(task_, nullptr);
    kit_.driver.advance(2.5);  // past the opening
    return *task_;
  }
  std::vector<engine::Sprite*> boards() { return kit_.sprites("count_board.png"); }
  engine::Sprite* rightBoard() { return boards()[0]; }
  engine::Sprite* wrongBoard() { return boards()[2]; }
  std::vector<engine::Sprite*> branches() { return kit_.sprites("count_flower_branch.png"); }
  engine::Sprite& flower(size_t n) {
    return static_cast<engine::Sprite&>(*branches()[n]->getChildren().front());
  }
  // The board with the ten carries two skeletons; this gives the first of them.
  engine::SkeletonNode& characterOn(engine::Sprite* board) {
    return *PlayKit::skeletonsOn(*board)[0];
  }

  PlayKit kit_;
  // Owned by its scene, not by the fixture. Once a new task has taken over, the old pointer is
  // compared but no longer followed.
  NumberCounting* task_ = nullptr;
};

TEST_F(CountingPlay, AFlowerCountsOnceHoweverOftenItIsTapped) {
  NumberCounting& task = open(4);
  // The colour is drawn at random, so the name of the counted picture is built from the task's
  // own.
  const std::string counted = "count_flower" + std::to_string(task.flowerColour()) + "_1.png";
  const size_t mark = kit_.mark();
  // The spoken number follows the order of tapping, not the flower's place: flower 2 says one and
  // flower 0 says two. The two repeated taps stay silent.
  kit_.tapNode(flower(2));
  kit_.tapNode(flower(0));
  kit_.tapNode(flower(0));
  kit_.tapNode(flower(2));
  EXPECT_EQ(kit_.filesSince(mark), (std::vector<std::string>{"vocal_1.mp3", "vocal_2.mp3"}));
  EXPECT_EQ(flower(0).getFileName(), counted);
  EXPECT_EQ(flower(2).getFileName(), counted);
  EXPECT_NE(flower(1).getFileName(), counted);
  EXPECT_EQ(branches()[0]->getTag(), NumberCounting::kDone);
  EXPECT_NE(branches()[1]->getTag(), NumberCounting::kDone);
  EXPECT_EQ(task.tappedCount(), 2);
}

TEST_F(CountingPlay, AWrongBoardFlinchesAndSpeaksEveryTimeAndStaysAnswerable) {
  open(5);
  engine::Sprite* wrong = wrongBoard();
  engine::SkeletonNode& character = characterOn(wrong);
  const std::string number = std::to_string(wrong->getTag());
  const size_t mark = kit_.mark();
  for (int tap = 1; tap <= 3; ++tap) {
    SCOPED_TRACE(testing::Message() << "tap " << tap);
    kit_.tapNode(*wrong);
    EXPECT_EQ(kit_.wrongVoicesSince(mark), static_cast<size_t>(tap));
    EXPECT_EQ(character.getCurrentAnimationName(), number + "_shock");
    // The board is not dimmed, unlike after the right answer.
    EXPECT_EQ(wrong->getOpacity(), 255);
    kit_.driver.advance(0.3);
  }
  // The flinch plays on the character already there, so no second skeleton may appear.
  EXPECT_EQ(PlayKit::skeletonsOn(*wrong).size(), 1u);
  size_t crosses = 0;
  for (const auto& child : wrong->getChildren())
    crosses += static_cast<bool>(dynamic_cast<engine::Sprite*>(child.get()));
  // The crosses are the board's only sprite children, one for each tap. Finding three in the whole
  // scene as well shows that none landed elsewhere.
  EXPECT_EQ(crosses, 3u);
  EXPECT_EQ(kit_.sprites("wrong_btn.png").size(), 3u);
  // With the 0.3 s from the end of the loop this makes 1.0 s since the last tap.
  kit_.driver.advance(0.7);  // 0.9 s after the last flinch the character idles again
  EXPECT_EQ(character.getCurrentAnimationName(), number + "_close_eye");
  EXPECT_TRUE(character.isCurrentAnimationLooping());

  kit_.tapNode(*rightBoard());
  EXPECT_EQ(kit_.praiseVoicesSince(mark), 1u);
  EXPECT_EQ(kit_.sprites("ok_btn.png").size(), 1u);
}

TEST_F(CountingPlay, TheRightBoardEndsAllAnsweringAtOnce) {
  open(6);
  const size_t mark = kit_.mark();
  kit_.tapNode(*rightBoard());
  ASSERT_EQ(kit_.sprites("ok_btn.png").size(), 1u);
  EXPECT_EQ(kit_.sprites("ok_btn.png")[0]->getParent(), rightBoard());
  EXPECT_EQ(kit_.praiseVoicesSince(mark), 1u);
  // The particle sound comes before the praise.
  EXPECT_EQ(kit_.filesSince(mark).front(), "particle.mp3");
  ASSERT_EQ(kit_.driver.findAll({.className = "ParticleSystem"}).size(), 1u);
  EXPECT_EQ(kit_.driver.find({.className = "ParticleSystem"})->getPosition(),
            rightBoard()->getPosition());
  for (engine::Sprite* board : boards())
    EXPECT_EQ(board->getOpacity(), NumberCounting::kAnsweredOpacity);
  for (engine::Sprite* branch : branches()) EXPECT_EQ(branch->getTag(), NumberCounting::kDone);

  // Every board and flower again, all within 0.4 s, before the answer is said at 1 s.
  const size_t after = kit_.mark();
  for (engine::Sprite* board : boards()) kit_.tapNode(*board);
  for (size_t n = 0; n < branches().size(); ++n) kit_.tapNode(flower(n));
  // The message is built only on failure, when the list does have a first entry.
  EXPECT_TRUE(kit_.filesSince(after).empty()) << kit_.filesSince(after).front();
  EXPECT_EQ(kit_.sprites("ok_btn.png").size(), 1u);
  EXPECT_TRUE(kit_.sprites("wrong_btn.png").empty());
  // The right board marked the branches as done, so later flower taps are not counted either.
  EXPECT_EQ(task_->tappedCount(), 0);
}

struct FinalCount {
  int count;
  // One flower gives 2 + 0.6 + 0.5 = 3.1, ten give 2 + 6 + 0.5 = 8.5.
  double taskEnd;  // after the answer: 2 s, one flower every 0.6 s, and 0.5 s
};

TEST_F(CountingPlay, TheAnswerIsSaidThenEveryFlowerIsCountedAndTheTaskEnds) {
  for (const FinalCount c : {FinalCount{1, 3.1}, FinalCount{10, 8.5}}) {
    SCOPED_TRACE(testing::Message() << c.count << " flowers");
    // Keeps both cases away from the fifth task, which ends in a pop-up instead of a fresh task.
    game::gameState().LevelCount = 0;
    open(c.count);
    const int level = game::gameState().LevelCount;
    const size_t mark = kit_.mark();
    kit_.tapNode(*rightBoard());
    // The first sound after the tap is the zero point for the times below.
    const double answered = kit_.heardSince(mark).front().time;

    // Stops 0.05 s before the expected end; the 0.1 s further down then crosses it, so the moment
    // of change is pinned from both sides.
    kit_.driver.advance(c.taskEnd - 0.05);
    EXPECT_EQ(kit_.running<NumberCounting>(), task_) << "still the same task";
    std::vector<Heard> voices;
    for (const Heard& h : kit_.heardSince(mark)) {
      // Leaves out the particle sound and the praise, which share the log.
      if (h.file.starts_with("vocal_")) voices.push_back(h);
    }
    // One voice more than there are flowers, because the answer is said first. That puts flower n
    // at index n.
    ASSERT_EQ(voices.size(), static_cast<size_t>(c.count) + 1);
    EXPECT_EQ(voices[0].file, "vocal_" + std::to_string(c.count) + ".mp3");
    EXPECT_NEAR(voices[0].time - answered, 1.0, 0.02);
    for (int n = 1; n <= c.count; ++n) {
      EXPECT_EQ(voices[static_cast<size_t>(n)].file, "vocal_" + std::to_string(n) + ".mp3");
      // Flower 1 is due at 2.0 s, flower 10 at 2.0 + 0.6 * 9 = 7.4 s.
      EXPECT_NEAR(voices[static_cast<size_t>(n)].time - answered, 2.0 + 0.6 * (n - 1), 0.02)
          << "flower " << n;
    }
    EXPECT_FLOAT_EQ(task_->countDuration(), 0.6f * static_cast<float>(c.count));

    kit_.driver.advance(0.1);
    EXPECT_NE(kit_.running<NumberCounting>(), nullptr);
    EXPECT_NE(kit_.running<NumberCounting>(), task_) << "a fresh task";
    EXPECT_EQ(game::gameState().LevelCount, level + 1);
  }
}

TEST_F(CountingPlay, FlowersGrowAsTheyAreCounted) {
  open(3);
  kit_.tapNode(*rightBoard());
  // The second flower's turn runs from 2.6 to 3.2 s, so 2.9 s is its middle. The first has shrunk
  // back by then and the third has not begun.
  kit_.driver.advance(2.0 + 0.6 + 0.3);  // the second flower at its largest
  EXPECT_NEAR(flower(1).getScale(), 1.1f, 0.02);
  EXPECT_NEAR(flower(0).getScale(), 1.0f, 0.01);
  EXPECT_NEAR(flower(2).getScale(), 1.0f, 0.01);
}

TEST_F(CountingPlay, TheTenNeverFlipsAndItsDrawIsRepeatedAtOnce) {
  // The ten is on board 1; at the first flip (2.0 s) the source draws board 1, then board 4.
  kit_.open<NumberCounting>(seedForCount(10));
  engine::Sprite* ten = rightBoard();
  ASSERT_EQ(ten->getTag(), 10);
  kit_.driver.advance(1.9);
  // Seeded just before the flip, since the opening has already used up draws. Draws are taken
  // modulo 5 and count from 0: 0 is the ten's board and is refused, 3 is the fourth board.
  engine::Random::shared().seed(seedDrawing({{5, 0}, {5, 3}}));
  kit_.driver.advance(0.2);
  const std::vector<engine::SkeletonNode*> tens = PlayKit::skeletonsOn(*ten);
  EXPECT_EQ(tens[0]->getCurrentAnimationName(), "10_close_eye");
  EXPECT_EQ(tens[1]->getCurrentAnimationName(), "1_close_eye");
  engine::SkeletonNode& fourth = characterOn(boards()[3]);
  EXPECT_EQ(fourth.getCurrentAnimationName(), std::to_string(fourth.getTag()) + "_flip");

  int flipsSeen = 0;
  std::string previous;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    kit_.driver.advance(driver::GameDriver::kFrameSeconds);
    ASSERT_NE(tens[0]->getCurrentAnimationName(), "10_flip");
    ASSERT_NE(tens[1]->getCurrentAnimationName(), "1_flip");
    std::string flipping;
    for (engine::Sprite* board : boards()) {
      const std::string name = characterOn(board).getCurrentAnimationName();
      if (name.ends_with("_flip")) flipping = name;
    }
    // A flip lasts several frames and is counted when its name first appears. A frame without one
    // clears previous, so the same board can count again later.
    flipsSeen += !flipping.empty() && flipping != previous;
    previous = flipping;
  }
  // A minute has room for about 12 flips; 8 leaves slack for the ones the loop misses.
  EXPECT_GE(flipsSeen, 8) << "a flip every 5 s for a minute, most of them seen";
}

}  // namespace
