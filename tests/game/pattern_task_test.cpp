// Complete the pattern, as drawn: five consecutive numbers on the boards, two or three gaps tagged
// with their missing numbers, and the stream of floating characters (wrong first, then right and
// wrong in turn every 3 s, the right ones cycling through every missing number).
#include <set>

#include "counting_PlayKit.h"
#include "game/games/CompletePattern.h"

namespace {

using game::CompletePattern;
using testing_game::PlayKit;

// Collects the numbers behind the first gap entries; a repeated number counts once. The stream
// test asks for three entries even when the task has two gaps, so wrong characters are held to
// avoiding the third entry as well.
std::set<int> missingNumbers(const CompletePattern& task, int entries) {
  std::set<int> numbers;
  for (int gap = 1; gap <= entries; ++gap) numbers.insert(task.patternNumber(task.gapBoard(gap)));
  return numbers;
}

TEST(PatternTask, FiveConsecutiveNumbersWithTwoOrThreeGapsTaggedWithTheirNumbers) {
  PlayKit kit;
  // Gathered over all 40 seeds, so the checks after the loop can show that every start and both
  // gap counts really occurred.
  std::set<int> starts, gapCounts;
  bool sawTen = false;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    CompletePattern* task = kit.open<CompletePattern>(seed);
    ASSERT_NE(task, nullptr);
    starts.insert(task->startNumber());
    gapCounts.insert(task->hideCount());
    ASSERT_GE(task->startNumber(), 1);
    // Five consecutive numbers must end at 10 or lower, and a start of 6 gives 6 to 10.
    ASSERT_LE(task->startNumber(), 6);

    const std::vector<engine::Sprite*> boards = kit.sprites("pattern_board.png");
    const std::vector<engine::Sprite*> targets = kit.sprites("detectDiff.png");
    ASSERT_EQ(boards.size(), 5u);
    ASSERT_EQ(targets.size(), 5u);
    std::set<int> gapBoards;
    for (int gap = 1; gap <= task->hideCount(); ++gap) gapBoards.insert(task->gapBoard(gap));
    // The set drops repeats, so equal sizes mean that no two gaps share a board.
    EXPECT_EQ(gapBoards.size(), static_cast<size_t>(task->hideCount()));

    for (int board = 1; board <= 5; ++board) {
      const int number = task->startNumber() + board - 1;
      EXPECT_EQ(task->patternNumber(board), number);
      const auto onBoard = PlayKit::skeletonsOn(*boards[board - 1]);
      ASSERT_EQ(onBoard.size(), 1u);
      engine::SkeletonNode& character = *onBoard[0];
      EXPECT_EQ(character.getTag(), number);
      EXPECT_FLOAT_EQ(character.getScaleX(), number == 10 ? 0.21f : 0.35f);
      const bool gap = gapBoards.contains(board);
      EXPECT_EQ(character.isVisible(), !gap) << "board " << board;
      const engine::Sprite& target = *targets[board - 1];
      EXPECT_EQ(target.getTag(), gap ? number : CompletePattern::kNoGap);
      // Opacity is only a state marker here: the target is invisible whether or not it belongs to
      // a gap, and its tag tells the two apart.
      EXPECT_EQ(target.getOpacity(), CompletePattern::kOpen);
      EXPECT_FALSE(target.isVisible());

      const auto partners = PlayKit::skeletonsOn(character);
      if (number == 10) {
        sawTen = true;
        EXPECT_EQ(character.getPosition(), (engine::Vec2{80, 49}));
        ASSERT_EQ(partners.size(), 1u);
        EXPECT_EQ(partners[0]->getTag(), 1);
        // The position is in the 10's own space, which is scaled by 0.21, so -244 puts the 1 about
        // 51 board points to the left. That is why the 10 is smaller and stands further right than
        // the other numbers.
        EXPECT_EQ(partners[0]->getPosition(), (engine::Vec2{-244, -4}));
        // The first flip may have picked the 10; its 1 flips with it.
        const bool flipping = character.getCurrentAnimationName() == "10_flip";
        EXPECT_EQ(partners[0]->getCurrentAnimationName(), flipping ? "1_flip" : "1_close_eye");
      } else {
        EXPECT_EQ(character.getPosition(), (engine::Vec2{56, 49}));
        EXPECT_TRUE(partners.empty());
      }
    }
  }
  EXPECT_EQ(starts.size(), 6u);
  EXPECT_EQ(gapCounts, (std::set<int>{2, 3}));
  EXPECT_TRUE(sawTen);
}

// Every number 1 to 10 met on some board over a sweep of seeds; the 10's box takes in its 1.
TEST(PatternTask, EveryCharacterStaysInsideItsBoard) {
  PlayKit kit;
  std::set<int> met;
  // Stops as soon as all ten numbers have been met. The check after the loop fails if 60 seeds
  // were not enough, so no number goes unmeasured unnoticed.
  for (uint32_t seed = 1; met.size() < 10 && seed <= 60; ++seed) {
    kit.open<CompletePattern>(seed);
    for (engine::Sprite* board : kit.sprites("pattern_board.png")) {
      // The board's area in its own coordinates, starting at zero, which is the space the
      // character's bounding box is given in.
      const engine::Rect inside({}, board->getContentSize());
      for (engine::SkeletonNode* character : PlayKit::skeletonsOn(*board)) {
        met.insert(character->getTag());
        engine::Rect box = character->getBoundingBox();
        for (engine::SkeletonNode* one : PlayKit::skeletonsOn(*character)) {
          // The box of the 1 is in the 10's space, so it is converted to board space before the
          // two are joined.
          box = box.merge(character->getNodeToParentTransform().apply(one->getBoundingBox()));
        }
        // Both rectangles are upright, so two opposite corners inside mean that the whole box is
        // inside.
        EXPECT_TRUE(inside.containsPoint(box.origin) &&
                    inside.containsPoint({box.getMaxX(), box.getMaxY()}))
            << "the " << character->getTag() << " spans x " << box.getMinX() << " to "
            << box.getMaxX() << ", y " << box.getMinY() << " to " << box.getMaxY()
            << " on a board of " << inside.size.width << " x " << inside.size.height;
      }
    }
  }
  EXPECT_EQ(met.size(), 10u);
}

TEST(PatternTask, TheCharactersWakeLeftToRightAndFlipNowAndThen) {
  PlayKit kit;
  CompletePattern* task = kit.open<CompletePattern>(5);
  ASSERT_NE(task, nullptr);
  const std::vector<engine::Sprite*> boards = kit.sprites("pattern_board.png");
  auto animationOf = [&](int board) {
    return PlayKit::skeletonsOn(*boards[board - 1])[0]->getCurrentAnimationName();
  };
  // A character that has woken and is not flipping plays its number's close_eye animation, for
  // example 7_close_eye.
  auto isIdle = [&](int board) {
    return animationOf(board) == std::to_string(task->patternNumber(board)) + "_close_eye";
  };
  // Waking times 0, 0.5, 1.0, 1.3, 2.0 s: at 1.15 s three are idle, boards 4 and 5 not yet.
  kit.driver.advance(1.15);
  for (int board = 1; board <= 3; ++board) EXPECT_TRUE(isIdle(board)) << board;
  EXPECT_FALSE(isIdle(4));
  EXPECT_FALSE(isIdle(5));
  // Brings the clock to 2.15 s, past the last waking time, so from here on only idling and
  // flipping are allowed.
  kit.driver.advance(1.0);
  int flips = 0;
  for (double t = 0; t < 20; t += 0.25) {
    kit.driver.advance(0.25);
    for (int board = 1; board <= 5; ++board) {
      const std::string animation = animationOf(board);
      EXPECT_TRUE(isIdle(board) ||
                  animation == std::to_string(task->patternNumber(board)) + "_flip")
          << animation;
      // Counts samples, not flips: one lasting over several quarter seconds adds more than once.
      // Only a total above zero is required.
      flips += animation.ends_with("_flip");
    }
  }
  EXPECT_GT(flips, 0);
}

TEST(PatternTask, WrongAndRightCharactersTakeTurnsEveryThreeSeconds) {
  for (uint32_t seed : {3u, 8u, 13u, 21u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    PlayKit kit;
    CompletePattern* task = kit.open<CompletePattern>(seed);
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->floatingNumbers().size(), 1u);
    const engine::SkeletonNode& first = *task->floatingNumbers()[0].body();
    EXPECT_EQ(first.getTag(), CompletePattern::kWrongTag);
    EXPECT_NEAR(kit.designPosition(first).y, 100, 0.01);
    kit.driver.advance(2.9);
    EXPECT_EQ(task->floatingNumbers().size(), 1u);
    // At 3.1 s, just after the second sending. The later 3 s steps keep this 0.1 s lead, so each
    // character is checked shortly after it appears.
    kit.driver.advance(0.2);
    ASSERT_EQ(task->floatingNumbers().size(), 2u);

    // Each of the next nine checked as it is sent, 3 s apart.
    const std::set<int> avoided = missingNumbers(*task, 3);
    // Here i is the place in the order of sending, from 0: even ones are wrong, odd ones right. It
    // is not an index into the list, which shrinks as characters leave.
    const auto checkSent = [&](size_t i, const game::NumberCharacter& character) {
      SCOPED_TRACE(testing::Message() << "character " << i);
      const engine::SkeletonNode& body = *character.body();
      const int number = character.number();
      EXPECT_EQ(body.getCurrentAnimationName(), std::to_string(number) + "_laugh_jump2");
      EXPECT_FLOAT_EQ(body.getScaleX(), 0.5f);
      if (i % 2 == 0) {
        EXPECT_EQ(body.getTag(), CompletePattern::kWrongTag);
        EXPECT_GE(number, 1);
        // Wrong numbers stop at 9, so only a right character can be a 10 with a 1 beside it.
        EXPECT_LE(number, 9);
        EXPECT_FALSE(avoided.contains(number)) << number;
      } else {
        // With two gaps, characters 1, 3 and 5 give gaps 1, 2 and 1. With three gaps, character 5
        // gives gap 3.
        const int gap = static_cast<int>(i / 2) % task->hideCount() + 1;
        EXPECT_EQ(number, task->patternNumber(task->gapBoard(gap)));
        EXPECT_EQ(body.getTag(), number);
        EXPECT_EQ(character.one() != nullptr, number == 10);
      }
    };
    checkSent(0, task->floatingNumbers()[0]);
    checkSent(1, task->floatingNumbers()[1]);
    for (size_t i = 2; i < 11; ++i) {
      kit.driver.advance(3.0);
      checkSent(i, task->floatingNumbers().back());
    }
    // 30.1 s in: eleven sent, and the seven whose 10 s drift has ended are gone with their
    // animations.
    const auto& left = task->floatingNumbers();
    // Character i is sent at 3i seconds and leaves 10 s later. Number 6 left at 28 s and number 7
    // stays until 31 s, so 7 to 10 remain, oldest first.
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(PlayKit::skeletonsOn(*task).size(), left.size());
    // Both kinds drift from x 1200 to -300 in 10 s, the right ones 30 points higher.
    const engine::Vec2 wrongAt = kit.designPosition(*left[3].body());
    const engine::Vec2 rightAt = kit.designPosition(*left[2].body());
    // The newest has already drifted for 0.1 s, which is 15 points, so the tolerance must be
    // larger than that.
    constexpr float kFewFrames = 20;  // 150 points a second
    EXPECT_NEAR(wrongAt.x, 1200, kFewFrames);
    EXPECT_NEAR(wrongAt.y, 100, 0.01);
    EXPECT_NEAR(rightAt.x, 1200 - 150 * 3, kFewFrames);
    EXPECT_NEAR(rightAt.y, 130, 0.01);
    // Character 7 was sent at 21 s and has drifted for 9.1 s, which puts it near x -165, off the
    // left edge but not yet at its end.
    EXPECT_NEAR(kit.designPosition(*left[0].body()).x, 1200 - 150 * 9.1, kFewFrames);
  }
}

}  // namespace
