// The progress record fed by the activities played by touch, kept across a relaunch, and the
// 1-5 number range held by every activity's draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "counting_PlayKit.h"
#include "difference_Kit.h"
#include "engine/scene/SkeletonNode.h"
#include "engine/services/SettingsStore.h"
#include "game/games/CompletePattern.h"
#include "game/games/JoinDots.h"
#include "game/games/MakeCountPair.h"
#include "game/games/NumberCounting.h"
#include "game/grownups/PlayTime.h"
#include "game/grownups/ProgressRecord.h"
#include "game/shell/GameState.h"
#include "game/shell/GrownUpSettings.h"
#include "match_Kit.h"

namespace {

using game::ActivityId;
using game::grownups::NumberProgress;
using game::grownups::ProgressRecord;
using testing_game::PlayKit;

// Drags every visible character of the layer onto the hidden drop area tagged like it, until
// none is left open (count and pair, complete the pattern).
void dragCharactersHome(PlayKit& kit, double seconds, bool drifting) {
  engine::Node* layer =
      engine::Director::getInstance()->getRunningScene()->getChildren().front().get();
  for (double waited = 0; waited < seconds; waited += 0.1) {
    for (engine::Node* node :
         kit.driver.findAll({.className = "SkeletonNode", .visibleOnly = true})) {
      if (node->getParent() != layer) continue;
      const engine::Vec2 at = kit.driver.designCentre(*node);
      if (drifting && (at.x < 100 || at.x > 900)) continue;  // entering or leaving
      for (engine::Node* target : kit.driver.findAll({.picture = "detectDiff.png"})) {
        if (target->getTag() == node->getTag() && target->getOpacity() == 255) {
          kit.driver.drag(at, kit.driver.designCentre(*target));
          break;
        }
      }
    }
    kit.driver.advance(0.1);
  }
}

struct Play {
  const char* name;
  ActivityId activity;
  // Plays one task by touch; returns the numbers its questions asked about.
  std::function<std::set<int>(PlayKit&)> play;
};

const Play kPlays[] = {
    {"counting", ActivityId::NumberCounting,
     [](PlayKit& kit) {
       auto* task = kit.open<game::NumberCounting>(3);
       kit.driver.advance(2.5);
       kit.tapNode(*kit.sprites("count_board.png")[0]);
       return std::set<int>{task->flowerCount()};
     }},
    {"pairs", ActivityId::MakeCountPair,
     [](PlayKit& kit) {
       kit.open<game::MakeCountPair>(3);
       std::set<int> numbers;
       for (engine::Node* target : kit.driver.findAll({.picture = "detectDiff.png"}))
         numbers.insert(target->getTag());
       kit.driver.advance(2.5);
       dragCharactersHome(kit, 3, false);
       return numbers;
     }},
    {"pattern", ActivityId::CompletePattern,
     [](PlayKit& kit) {
       kit.open<game::CompletePattern>(3);
       std::set<int> numbers;
       for (engine::Node* target : kit.driver.findAll({.picture = "detectDiff.png"}))
         if (target->getTag() != game::CompletePattern::kNoGap) numbers.insert(target->getTag());
       dragCharactersHome(kit, 25, true);
       return numbers;
     }},
    {"dots", ActivityId::JoinDots,
     [](PlayKit& kit) {
       game::gameState().SelectedPicture = 2;  // the task draws 3
       auto* task = kit.open<game::JoinDots>(3);
       kit.driver.touchDown(kit.driver.toDesign(task->dotPoint(0)));
       kit.driver.advance(driver::GameDriver::kFrameSeconds);
       for (int i = 1; i <= task->segmentCount(); ++i) {
         for (int step = 1; step <= 12; ++step) {
           kit.driver.touchMove(kit.driver.toDesign(
               task->dotPoint(i - 1).lerp(task->dotPoint(i), static_cast<float>(step) / 12)));
           kit.driver.advance(driver::GameDriver::kFrameSeconds);
         }
       }
       kit.driver.touchUp(kit.driver.toDesign(task->dotPoint(task->segmentCount())));
       return std::set<int>{3};
     }},
    {"memory", ActivityId::MatchCard,
     [](PlayKit& kit) {
       game::MatchCard* board = testing_game::openBoard(kit, 6, 3);
       std::set<int> numbers;
       for (int i = 0; i < board->cardCount(); ++i) numbers.insert(board->card(i)->getTag());
       testing_game::matchAll(kit, *board);
       return numbers;
     }},
    {"differences", ActivityId::FindDifference,
     [](PlayKit& kit) {
       auto* task = kit.open<game::FindDifference>(3);
       for (int d = 1; d <= 3; ++d) {
         kit.driver.tap(testing_game::spotOf(task->pair(), d, d <= 5));
         kit.driver.advance(0.2);
       }
       return std::set<int>{1, 2, 3};
     }},
};

TEST(Progress, ATaskOfEachActivityPlayedByTouchMovesTheBarsOfItsNumbersInThatActivityOnly) {
  for (const Play& p : kPlays) {
    SCOPED_TRACE(p.name);
    PlayKit kit;
    const std::set<int> asked = p.play(kit);
    ASSERT_FALSE(asked.empty());
    for (int n = 1; n <= 10; ++n) {
      const NumberProgress progress = ProgressRecord::of(n);
      if (asked.count(n)) {
        EXPECT_EQ(progress.met, 1) << n;
        EXPECT_EQ(progress.rightFirstTime, 1) << n;
        EXPECT_EQ(progress.activities, 1u << static_cast<unsigned>(p.activity)) << n;
      } else {
        EXPECT_EQ(progress.met, 0) << n;
      }
    }
  }
}

TEST(Progress, AWrongFirstAnswerCountsAsMetButNotRightAndTheRecordIsOnDiskAtOnce) {
  PlayKit kit;
  auto* task = kit.open<game::NumberCounting>(3);
  kit.driver.advance(2.5);
  kit.tapNode(*kit.sprites("count_board.png")[1]);
  kit.tapNode(*kit.sprites("count_board.png")[0]);
  // What a process killed right now would find at its next start: the file as it is.
  const engine::SettingsStore afterKill(kit.driver.dataFolder());
  NumberProgress stored;
  ASSERT_TRUE(ProgressRecord::decode(
      afterKill.getStringForKey(ProgressRecord::key(task->flowerCount())), &stored));
  EXPECT_EQ(stored.met, 1);
  EXPECT_EQ(stored.rightFirstTime, 0);
  EXPECT_EQ(ProgressRecord::securityOf(stored), game::grownups::Security::Learning);
}

TEST(Progress, ARelaunchFindsTheProgressAndTheTimePlayed) {
  char folder[] = "/tmp/progress_relaunch_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  int flowers = 0;
  {
    PlayKit kit({.dataFolder = folder});
    auto* task = kit.open<game::NumberCounting>(3);
    flowers = task->flowerCount();
    kit.driver.advance(30);
    kit.tapNode(*kit.sprites("count_board.png")[0]);
  }
  {
    const engine::SettingsStore stored(folder);
    std::vector<std::pair<int, int>> days;
    ASSERT_TRUE(game::grownups::PlayTime::decode(
        stored.getStringForKey(game::grownups::PlayTime::kKey), &days));
    ASSERT_EQ(days.size(), 1u);
    EXPECT_GE(days[0].second, 30);
  }
  PlayKit again({.dataFolder = folder});
  EXPECT_EQ(ProgressRecord::of(flowers).met, 1);
  EXPECT_EQ(ProgressRecord::of(flowers).rightFirstTime, 1);
  std::filesystem::remove_all(folder);
}

TEST(Progress, InTheRangeOneToFiveEveryActivityDrawsOnlyOneToFiveOverASeedSweep) {
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    PlayKit kit;
    game::grownups::setNumberRange(5);
    auto numbersShown = [&kit] {
      std::set<int> shown;
      for (engine::Node* node : kit.driver.findAll({.className = "SkeletonNode"})) {
        const std::string& file = static_cast<engine::SkeletonNode*>(node)->getSkeletonFile();
        shown.insert(std::stoi(file.substr(file.rfind('/') + 1)));
      }
      return shown;
    };
    auto* counting = kit.open<game::NumberCounting>(seed);
    EXPECT_LE(counting->flowerCount(), 5);
    EXPECT_EQ(numbersShown(), (std::set<int>{1, 2, 3, 4, 5}));
    kit.open<game::MakeCountPair>(seed);
    EXPECT_LE(*numbersShown().rbegin(), 5);
    kit.open<game::CompletePattern>(seed);
    kit.driver.advance(20);  // wrong and right characters drift by
    EXPECT_LE(*numbersShown().rbegin(), 5);
    for (const int cards : {4, 6, 8, 12, 16}) {
      game::MatchCard* board = testing_game::openBoard(kit, cards, seed);
      for (int i = 0; i < board->cardCount(); ++i) EXPECT_LE(board->card(i)->getTag(), 5);
    }
    auto* difference = kit.open<game::FindDifference>(seed);
    EXPECT_EQ(difference->toFind(), 5);
  }
  PlayKit kit;
  game::grownups::setNumberRange(5);
  game::gameState().Count_no = 1;  // left in the second level while the range was 1-10
  std::vector<int> numerals;
  for (int task = 0; task < 11; ++task) {
    kit.open<game::JoinDots>(1);
    numerals.push_back(game::gameState().SelectedPicture);
  }
  EXPECT_EQ(numerals, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1}));
}

TEST(ProgressRecord, StoredTextsThatAreNotThreeCountsReadAsNothing) {
  const char* bad[] = {"", "1,2", "2,3,1", "1,1,64", "a,b,c", "1,1,1,", "-1,0,0", "1, 1,1"};
  for (const char* text : bad) {
    NumberProgress progress{.met = 7};
    EXPECT_FALSE(ProgressRecord::decode(text, &progress)) << text;
    EXPECT_EQ(progress.met, 7) << text;
  }
  NumberProgress progress;
  ASSERT_TRUE(ProgressRecord::decode("12,9,37", &progress));
  EXPECT_EQ(ProgressRecord::encode(progress), "12,9,37");
}

}  // namespace
