// Complete the pattern played by touch: a right character fills its gap under the finger, a filled
// gap takes nothing more, releases elsewhere drop the character (with a wrong voice over another
// board), a falling character can be caught again, and the last gap ends the stream and the task.
// The whole level is played through the route with characters found by driver queries.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "counting_PlayKit.h"
#include "game/games/CompletePattern.h"
#include "game/popups/RingAlertExtra.h"
#include "game/shell/GameState.h"

namespace {

using game::CompletePattern;
using testing_game::PlayKit;

// Each test lets open() start a task, waits for a floating character with comingWithTag() or
// comingRight(), then moves it with carry() and release() through simulated touches. open() also
// refreshes the task pointer and the two sprite lists, so the other helpers depend on it having
// run first. Boards and gaps count from 1, and a gap number becomes a board number through
// gapBoard().
class PatternPlay : public testing::Test {
 protected:
  CompletePattern& open(uint32_t seed = 11) {
    task_ = kit_.open<CompletePattern>(seed);
    // ASSERT_NE cannot be used here, because it returns void from the function and this one
    // returns a reference.
    EXPECT_NE(task_, nullptr);
    targets_ = kit_.sprites("detectDiff.png");
    boards_ = kit_.sprites("pattern_board.png");
    return *task_;
  }
  // The first character sent with tag, waited for until it is well on screen.
  engine::SkeletonNode& comingWithTag(int tag) {
    // The wait is bounded at 1800 frames, so a number that never comes ends the search instead of
    // hanging the run.
    for (int frame = 0; frame < 60 * 30; ++frame) {
      for (const game::NumberCharacter& c : task_->floatingNumbers()) {
        // Characters enter at x 1200 and drift left at 150 points a second, so one gets below 850
        // about 2.3 s after it is sent and passes 150 after 7 s. That leaves over four seconds in
        // which to catch it.
        const float x = kit_.designPosition(*c.body()).x;
        if (c.body()->getTag() == tag && x > 150 && x < 850) return *c.body();
      }
      kit_.driver.advance(driver::GameDriver::kFrameSeconds);
    }
    // A reference return has no value for "none found", and googletest reports the exception as a
    // failure of the running test.
    throw std::runtime_error("no character tagged " + std::to_string(tag));
  }
  // Right characters carry their number as tag and wrong ones carry kWrongTag, so searching by the
  // gap's number cannot pick a wrong character that is still floating.
  engine::SkeletonNode& comingRight(int gap) {
    return comingWithTag(task_->patternNumber(task_->gapBoard(gap)));
  }
  // Presses on the character where it is now and leaves the finger down at the target, so a test
  // can look at the held state before it calls release().
  void carry(const engine::Node& character, engine::Vec2 to) {
    const engine::Vec2 from = kit_.driver.designCentre(character);
    kit_.driver.touchDown(from);
    kit_.driver.advance(driver::GameDriver::kFrameSeconds);
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
      // The cast keeps the division in floating point, as whole numbers would give 0 until the
      // last step. Step 4 of 8 is halfway, and step 8 lands exactly on the target.
      kit_.driver.touchMove(from.lerp(to, static_cast<float>(step) / kSteps));
      kit_.driver.advance(driver::GameDriver::kFrameSeconds);
    }
  }
  void release(engine::Vec2 at) {
    kit_.driver.touchUp(at);
    kit_.driver.advance(driver::GameDriver::kFrameSeconds);
  }
  // In the task's list and in the scene; only compared, since a character that is gone is freed.
  bool isFloating(const engine::SkeletonNode& character) const {
    const auto& floating = task_->floatingNumbers();
    const auto onTask = PlayKit::skeletonsOn(*task_);
    const bool listed = std::any_of(floating.begin(), floating.end(),
                                    [&](const auto& c) { return c.body() == &character; });
    // The task's list and the scene must agree at every call, so a character dropped from one but
    // left in the other fails here.
    EXPECT_EQ(listed, std::find(onTask.begin(), onTask.end(), &character) != onTask.end());
    return listed;
  }
  engine::Sprite& targetOf(int board) { return *targets_[static_cast<size_t>(board - 1)]; }
  // A 10 has its 1 as a child of itself, not of the board, so the first skeleton on the board is
  // the board's own character.
  engine::SkeletonNode& characterOf(int board) {
    return *PlayKit::skeletonsOn(*boards_[static_cast<size_t>(board - 1)])[0];
  }
  engine::Vec2 gapCentre(int board) { return kit_.driver.designCentre(targetOf(board)); }
  // Returns 0 when no character shows, which is no valid board number. A task hides two or three
  // of its five, so at least two are visible at the start.
  int firstVisibleBoard() {
    for (int board = 1; board <= 5; ++board) {
      if (characterOf(board).isVisible()) return board;
    }
    return 0;
  }

  PlayKit kit_;
  CompletePattern* task_ = nullptr;
  std::vector<engine::Sprite*> targets_;
  std::vector<engine::Sprite*> boards_;
};

TEST_F(PatternPlay, ARightCharacterFillsItsGapUnderTheFingerAndAFilledGapTakesNoMore) {
  open();
  const int board = task_->gapBoard(1);
  const int number = task_->patternNumber(board);
  engine::SkeletonNode& character = comingRight(1);
  // Marked after the wait, so the list of sounds below starts with the pick-up.
  const size_t mark = kit_.mark();
  carry(character, gapCentre(board));  // the finger is still down
  // The move alone fills the gap. These checks come before release(), which must then leave the
  // count at 1.
  EXPECT_FALSE(character.isVisible());
  EXPECT_EQ(character.getTag(), CompletePattern::kUsed);
  EXPECT_EQ(targetOf(board).getOpacity(), CompletePattern::kFilled);
  EXPECT_TRUE(characterOf(board).isVisible());
  EXPECT_FALSE(task_->isHolding());
  EXPECT_EQ(kit_.filesSince(mark),
            (std::vector<std::string>{"tool_pick_up.mp3", "tool_back_to_place.mp3", "particle.mp3",
                                      "vocal_" + std::to_string(number) + ".mp3"}));
  release(gapCentre(board));
  EXPECT_EQ(task_->filledCount(), 1);
  kit_.tapNode(character);
  EXPECT_FALSE(task_->isHolding()) << "a used character cannot be caught";

  // The same number comes again once the cycle is round; its gap is filled, so it only drops.
  engine::SkeletonNode& again = comingWithTag(number);
  // The first character's tag is now kUsed, so the search by number can only return a later one.
  ASSERT_NE(&again, &character);
  const size_t before = kit_.mark();
  carry(again, gapCentre(board));
  EXPECT_TRUE(task_->isHolding());
  EXPECT_TRUE(again.isVisible());
  release(gapCentre(board));
  EXPECT_EQ(task_->filledCount(), 1);
  EXPECT_EQ(kit_.wrongVoicesSince(before), 0u) << "its own board";
  EXPECT_EQ(kit_.filesSince(before).back(), "whoo_came.mp3");
}

// One row of the drop test: where the finger lets go and how many wrong voices must follow. The
// name labels a failing row.
struct Release {
  const char* name;
  bool overVisibleBoard;  // else over empty space in the middle of the screen
  size_t wrongVoices;
};

TEST_F(PatternPlay, ASecondFingerNeitherMovesNorDropsTheHeldCharacter) {
  open();
  engine::SkeletonNode& character = comingRight(1);
  carry(character, {512, 300});
  const engine::Vec2 held = kit_.designPosition(character);
  // The last argument is the finger, so this whole press, move and lift belongs to a second touch
  // while the first still holds the character.
  kit_.driver.touchDown({100, 100}, 1);
  kit_.driver.touchMove({900, 200}, 1);
  kit_.driver.touchUp({900, 200}, 1);
  kit_.driver.advance(driver::GameDriver::kFrameSeconds);
  EXPECT_TRUE(task_->isHolding());
  EXPECT_NEAR(kit_.designPosition(character).x, held.x, 0.01);
  EXPECT_NEAR(kit_.designPosition(character).y, held.y, 0.01);
  carry(character, gapCentre(task_->gapBoard(1)));
  EXPECT_EQ(task_->filledCount(), 1) << "the holding finger still fills the gap";
}

TEST_F(PatternPlay, AFloatingTenIsCaughtByItsOneToo) {
  open(26);  // the first gap of this seed's task is the 10
  // Fails at once if the seed no longer draws a 10 in the first gap, since the wait for a floating
  // 10 would then be in vain.
  ASSERT_EQ(task_->patternNumber(task_->gapBoard(1)), 10);
  engine::SkeletonNode& ten = comingWithTag(10);
  const std::vector<engine::SkeletonNode*> one = PlayKit::skeletonsOn(ten);
  ASSERT_EQ(one.size(), 1u);
  // Pressing the centre of the 1, a child of the 10, must catch the whole pair, so the 10 itself
  // is checked for having stopped.
  kit_.driver.touchDown(kit_.driver.designCentre(*one[0]));
  kit_.driver.advance(driver::GameDriver::kFrameSeconds);
  EXPECT_TRUE(task_->isHolding());
  EXPECT_EQ(ten.getNumberOfRunningActions(), 0u) << "it stops drifting";
}

TEST_F(PatternPlay, ReleasedElsewhereACharacterSpinsAndFallsOffTheBottom) {
  const Release releases[] = {{"over a board without a gap", true, 1},
                              {"over empty space", false, 0}};
  for (const Release& r : releases) {
    SCOPED_TRACE(r.name);
    // Each row starts a new task from the same default seed, so both play the same draw and
    // nothing is left over from the row before.
    open();
    engine::SkeletonNode& character = comingRight(1);
    const engine::Vec2 at =
        r.overVisibleBoard ? gapCentre(firstVisibleBoard()) : engine::Vec2{512, 160};
    const size_t mark = kit_.mark();
    carry(character, at);
    release(at);
    EXPECT_FALSE(task_->isHolding());
    EXPECT_EQ(kit_.wrongVoicesSince(mark), r.wrongVoices);
    EXPECT_EQ(kit_.filesSince(mark).front(), "tool_pick_up.mp3");
    EXPECT_TRUE(kit_.filesSince(mark)[1] == "whoo_came.mp3");
    const engine::Vec2 from = kit_.designPosition(character);
    kit_.driver.advance(0.5);
    // Adding two turns keeps the fmod argument positive for a spin in either direction: -360
    // becomes 360 and leaves 0, as does 360, which becomes 1080.
    EXPECT_NEAR(std::fmod(character.getRotation() + 720, 360), 0, 1) << "one whole turn";
    kit_.driver.advance(0.45);
    EXPECT_LT(kit_.designPosition(character).y, -440) << "nearly at -500, off the bottom";
    EXPECT_NEAR(kit_.designPosition(character).x, from.x, 0.01) << "straight down";
    EXPECT_EQ(task_->filledCount(), 0);
    kit_.driver.advance(0.1);
    // About 1.05 s after the release. The character may already be freed, so from here on it must
    // not be read, only compared by address.
    EXPECT_FALSE(isFloating(character)) << "gone once it has fallen off the screen";
  }
}

TEST_F(PatternPlay, AFallingCharacterCanBeCaughtAgainAndFillItsGap) {
  open();
  const int board = task_->gapBoard(2);
  engine::SkeletonNode& character = comingRight(2);
  carry(character, {512, 160});
  release({512, 160});
  // The drop is still under way, as it takes about a second to reach the bottom. carry() asks for
  // the character's position afresh, so the press lands on it in mid-fall.
  kit_.driver.advance(0.2);
  carry(character, gapCentre(board));
  EXPECT_EQ(targetOf(board).getOpacity(), CompletePattern::kFilled);
  EXPECT_FALSE(character.isVisible());
}

TEST_F(PatternPlay, TheLastGapStopsTheStreamAndTouchAndTheNextTaskFollowsTwoSecondsLater) {
  // Starts the count low, because a fifth completed task leads to the level-complete face instead
  // of another task.
  game::gameState().LevelCount = 1;
  open(17);
  const int level = game::gameState().LevelCount;
  // Right characters arrive in gap order, the first 3 s in and the next ones 6 s apart, so filling
  // the gaps in that order keeps each wait short.
  for (int gap = 1; gap <= task_->hideCount(); ++gap) {
    carry(comingRight(gap), gapCentre(task_->gapBoard(gap)));
    release(gapCentre(task_->gapBoard(gap)));
  }
  EXPECT_FALSE(task_->isTouchEnabled());
  const size_t sent = task_->floatingNumbers().size();
  kit_.driver.advance(1.9);
  EXPECT_EQ(task_->floatingNumbers().size(), sent);
  EXPECT_EQ(kit_.running<CompletePattern>(), task_);
  // Now 2.2 s after the last gap was filled. The checks at 1.9 s and here bracket the two-second
  // pause.
  kit_.driver.advance(0.3);
  CompletePattern* next = kit_.running<CompletePattern>();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, task_);
  EXPECT_EQ(game::gameState().LevelCount, level + 1);
}

TEST(PatternLevel, FiveTasksPlayedByDraggingEndInTheLevelCompleteFace) {
  for (const engine::Size size : {engine::Size{1024, 768}, engine::Size{1136, 640}}) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    PlayKit kit({.size = size, .seed = 29});
    game::ScreenManager::onCompletePattern();
    kit.driver.advance(0.6);
    for (int task = 1; task <= 5; ++task) {
      SCOPED_TRACE(testing::Message() << "task " << task);
      engine::Node* layer = kit.driver.find({.className = "CompletePattern"});
      ASSERT_NE(layer, nullptr);
      EXPECT_EQ(game::gameState().LevelCount, task);
      const size_t mark = kit.mark();
      // Each pass drags at most one character and then waits 0.1 s. The limit stops the loop if a
      // gap can never be filled, and the stillOpen count then reports it.
      for (double waited = 0; waited < 40; waited += 0.1) {
        std::vector<engine::Node*> open;
        // Searched without visibleOnly, because the targets are never drawn. A gap counts as open
        // while its opacity is 255, and tag 99 marks a board that has no gap.
        for (engine::Node* target : kit.driver.findAll({.picture = "detectDiff.png"})) {
          if (target->getTag() != 99 && target->getOpacity() == 255) open.push_back(target);
        }
        if (open.empty()) break;
        for (engine::Node* node :
             kit.driver.findAll({.className = "SkeletonNode", .visibleOnly = true})) {
          // Floating characters are direct children of the layer. Those on the boards, and the 1
          // belonging to a 10, have other parents and must not be dragged.
          if (node->getParent() != layer) continue;
          const engine::Vec2 at = kit.driver.designCentre(*node);
          auto gap = std::find_if(open.begin(), open.end(), [&](engine::Node* target) {
            return target->getTag() == node->getTag();
          });
          // Skips wrong characters, whose tag matches no open gap, and right ones still too near
          // the edge of the screen.
          if (gap == open.end() || at.x < 100 || at.x > 900) continue;
          kit.driver.drag(at, kit.driver.designCentre(**gap));
          // The drag may have filled a gap, so both lists are out of date and are gathered again
          // in the next pass.
          break;
        }
        kit.driver.advance(0.1);
      }
      EXPECT_EQ(kit.wrongVoicesSince(mark), 0u);
      size_t stillOpen = 0;
      for (engine::Node* target : kit.driver.findAll({.picture = "detectDiff.png"})) {
        stillOpen += target->getTag() != 99 && target->getOpacity() == 255;
      }
      ASSERT_EQ(stillOpen, 0u);
      // Just over the two-second pause, so the next task, or after the fifth the pop-up, is in
      // place.
      kit.driver.advance(2.1);
    }
    const std::vector<engine::Node*> popups = kit.driver.findAll({.className = "RingAlertExtra"});
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getLocalZOrder(), 55);
    EXPECT_EQ(game::gameState().AlertIndexEx, game::RingAlertExtra::kLevelCompleteFace);
  }
}

}  // namespace
