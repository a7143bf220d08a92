// The progress record fed by the activities played by touch, kept across a relaunch, and the
// 1-5 number range held by every activity's draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "counting_PlayKit.h"
#include "difference_Kit.h"
#include "engine/base/Random.h"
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
#include "game/shell/ScreenManager.h"
#include "match_Kit.h"

namespace {

using game::ActivityId;
using game::grownups::NumberProgress;
using game::grownups::ProgressRecord;
using testing_game::PlayKit;

// Plays whole levels of six activities by simulated touch and compares the progress record with
// the questions each play counted for itself. A row of kPlays pairs an activity with a function
// that opens it through its route, answers its tasks and returns how often each number came up;
// the progress and voice tests both walk that table, with a new PlayKit per row. The helpers see
// that a task has ended when the running scene's front child is no longer the same node. The other
// tests open tasks directly with a seed, send random touches, or check the stored text and the
// security rules without playing.
engine::Node* runningLayer() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  return scene && scene->getChildrenCount() ? scene->getChildren().front().get() : nullptr;
}

// Lets the game run until the task on screen has given way to the next (or seconds have passed).
void untilTheNextTask(PlayKit& kit, const engine::Node* task, double seconds) {
  // The task pointer is compared but not dereferenced, so it may belong to a node that is already
  // gone. A limit of 15 seconds allows about 150 steps.
  for (double waited = 0; waited < seconds && runningLayer() == task; waited += 0.1)
    kit.driver.advance(0.1);
  // This extra step runs after a change and after a timeout alike, so the next task has had a
  // little time before the caller reads it.
  kit.driver.advance(0.1);
}

// Drags each visible character of the task onto the hidden drop area tagged like it, until the
// task gives way (count and pair, complete the pattern).
void dragCharactersHome(PlayKit& kit, double seconds, bool drifting) {
  // The layer is taken once at the start: it both ends the loop when another replaces it and tells
  // this task's own characters from other skeletons.
  engine::Node* layer = runningLayer();
  for (double waited = 0; waited < seconds && runningLayer() == layer; waited += 0.1) {
    for (engine::Node* node :
         kit.driver.findAll({.className = "SkeletonNode", .visibleOnly = true})) {
      // Skeletons nested deeper than the layer's direct children are left alone.
      if (node->getParent() != layer) continue;
      const engine::Vec2 at = kit.driver.designCentre(*node);
      if (drifting && (at.x < 100 || at.x > 900)) continue;  // entering or leaving
      // The drop areas are searched without visibleOnly, because the search has to find hidden
      // ones too.
      for (engine::Node* target : kit.driver.findAll({.picture = "detectDiff.png"})) {
        // An area with any opacity other than 255 is passed over. The first area that fits takes
        // the drag, and the break keeps one character from being dragged twice in the same pass.
        if (target->getTag() == node->getTag() && target->getOpacity() == 255) {
          kit.driver.drag(at, kit.driver.designCentre(*target));
          break;
        }
      }
    }
    // The time limit counts these steps alone; time that passes inside a drag is not added to it.
    kit.driver.advance(0.1);
  }
}

using Expected = std::map<int, int>;  // number -> times its question came up

// The practice flag decides what the record must show after the play. A number that came up twice
// is expected as met 2, asked 2 and right 2 in an ordinary activity, but as met 2, asked 0 and
// right 0 in a practice one.
struct Play {
  const char* name;
  ActivityId activity;
  bool practice;  // its answers cannot be wrong: met, never right
  // Plays a whole level by touch, from its route; returns the questions it asked.
  std::function<Expected(PlayKit&)> play;
};

const Play kPlays[] = {
    {"counting", ActivityId::NumberCounting, false,
     [](PlayKit& kit) {
       Expected asked;
       game::ScreenManager::onNumberCounting();
       kit.driver.advance(0.6);
       for (int task = 1; task <= 5; ++task) {
         // If another screen is running, the loop stops and the questions counted so far are
         // returned, instead of a null pointer being used.
         auto* counting = kit.running<game::NumberCounting>();
         if (!counting) break;
         kit.driver.advance(2.0);
         // The number is read before the tap, since a right answer makes way for the next task. A
         // number not yet in the map starts from zero.
         ++asked[counting->flowerCount()];
         // The board tagged with the flower count is the right answer. Tapping it first, with no
         // wrong try before it, is what lets the test expect as many right answers as questions.
         kit.tapNode(
             *kit.driver.find({.tag = counting->flowerCount(), .picture = "count_board.png"}));
         untilTheNextTask(kit, counting, 15);
       }
       return asked;
     }},
    {"pairs", ActivityId::MakeCountPair, false,
     [](PlayKit& kit) {
       Expected asked;
       game::ScreenManager::onMakeCountPair();
       kit.driver.advance(0.6);
       for (int task = 1; task <= 5; ++task) {
         // Each drop area is one question, so a single task can ask several: areas tagged 2, 4 and
         // 5 add one to each of those numbers. They are counted before the drags, while this task
         // is still on screen.
         for (engine::Node* target : kit.driver.findAll({.picture = "detectDiff.png"}))
           ++asked[target->getTag()];
         kit.driver.advance(2.5);
         dragCharactersHome(kit, 10, false);
       }
       return asked;
     }},
    {"pattern", ActivityId::CompletePattern, false,
     [](PlayKit& kit) {
       Expected asked;
       game::ScreenManager::onCompletePattern();
       kit.driver.advance(0.6);
       for (int task = 1; task <= 5; ++task) {
         // A drop area carrying kNoGap asks nothing, so counting it would make the expected
         // numbers too high.
         for (engine::Node* target : kit.driver.findAll({.picture = "detectDiff.png"}))
           if (target->getTag() != game::CompletePattern::kNoGap) ++asked[target->getTag()];
         // Characters can be taken only while they are between x 100 and x 900, so this play
         // allows 40 seconds, against 10 for the pairs.
         dragCharactersHome(kit, 40, true);
       }
       return asked;
     }},
    {"dots", ActivityId::JoinDots, true,
     [](PlayKit& kit) {
       Expected asked;
       game::ScreenManager::onJoin_Dots();
       kit.driver.advance(0.6);
       for (int task = 1; task <= 5; ++task) {
         auto* dots = kit.running<game::JoinDots>();
         if (!dots) break;
         // The numeral is read from the global state before tracing, because the next task may set
         // it anew.
         ++asked[game::gameState().SelectedPicture];
         // Touches are given in design coordinates, so each dot is converted. The lambda reads
         // through dots and must be used only while this task is alive.
         auto at = [&](int i) { return kit.driver.toDesign(dots->dotPoint(i)); };
         kit.driver.touchDown(at(0));
         kit.driver.advance(driver::GameDriver::kFrameSeconds);
         // A numeral with n segments has the dots 0 to n, which is why the loop includes
         // segmentCount(): three segments lead through dots 1, 2 and 3 after the touch down on dot
         // 0.
         for (int i = 1; i <= dots->segmentCount(); ++i) {
           for (int step = 1; step <= 12; ++step) {
             // The finger goes along the segment in twelfths: step 3 is a quarter of the way and
             // step 12 is the next dot itself. The cast keeps the division from being done in
             // integers, which would give 0 for steps 1 to 11.
             kit.driver.touchMove(at(i - 1).lerp(at(i), static_cast<float>(step) / 12));
             kit.driver.advance(driver::GameDriver::kFrameSeconds);
           }
         }
         kit.driver.touchUp(at(dots->segmentCount()));
         untilTheNextTask(kit, dots, 15);
       }
       return asked;
     }},
    {"memory", ActivityId::MatchCard, false,
     [](PlayKit& kit) {
       Expected asked;
       game::ScreenManager::onMatchCard();
       kit.driver.advance(0.6);
       for (int board = 1; board <= 2; ++board) {  // a board size is played twice
         auto* match = kit.running<game::MatchCard>();
         if (!match) break;
         // Cards 2k and 2k + 1 are taken as a pair, so reading the even ones counts each pair
         // once: on a board of 8 cards these are cards 0, 2, 4 and 6. This happens before the
         // matching, while the board is still there.
         for (int k = 0; k < match->cardCount() / 2; ++k) ++asked[match->card(2 * k)->getTag()];
         testing_game::matchAll(kit, *match);
         untilTheNextTask(kit, match, 5);
         kit.driver.advance(game::ScreenManager::kFadeSeconds + 0.1);  // the next board fades in
       }
       return asked;
     }},
    {"differences", ActivityId::FindDifference, true,
     [](PlayKit& kit) {
       Expected asked;
       game::ScreenManager::onFindDifference();
       kit.driver.advance(0.6);
       auto* pair = kit.running<game::FindDifference>();
       // The empty map returned here is caught by the caller's check that something was asked.
       if (!pair) return asked;
       for (int d = 1; d <= 10; ++d) {
         kit.driver.tap(testing_game::spotOf(pair->pair(), d, d <= 5));
         kit.driver.advance(0.2);
         // Each difference stands for its own number, so a full play expects 1 to 10 to be met
         // once each.
         ++asked[d];
       }
       return asked;
     }},
};

TEST(Progress, ALevelOfEachActivityPlayedByTouchMovesTheBarsOfItsNumbersInThatActivityOnly) {
  for (const Play& p : kPlays) {
    SCOPED_TRACE(p.name);
    // The exact comparisons below need a record that starts empty, so each activity gets its own
    // kit.
    PlayKit kit;
    const Expected asked = p.play(kit);
    int questions = 0;
    for (const auto& [number, times] : asked) questions += times;
    std::printf("%s: %d questions over a level\n", p.name, questions);
    // Without this check a play that never got going would pass, since zero would be expected for
    // all ten numbers.
    ASSERT_FALSE(asked.empty());
    for (int n = 1; n <= 10; ++n) {
      SCOPED_TRACE(n);
      const NumberProgress progress = ProgressRecord::of(n);
      const auto found = asked.find(n);
      const int times = found == asked.end() ? 0 : found->second;
      EXPECT_EQ(progress.met, times);
      EXPECT_EQ(progress.asked, p.practice ? 0 : times);
      EXPECT_EQ(progress.rightFirstTime, p.practice ? 0 : times);
      // The activities field holds one bit per activity, so comparing the whole value also fails
      // if another activity was marked. An enumerator of 2, for example, would give 1 << 2 = 4; a
      // number that never came up must have no bit at all.
      EXPECT_EQ(progress.activities, times ? 1u << static_cast<unsigned>(p.activity) : 0u);
    }
  }
}

TEST(Progress, AWrongFirstAnswerCountsAsMetButNotRightAndTheRecordIsOnDiskAtOnce) {
  PlayKit kit;
  auto* task = kit.open<game::NumberCounting>(3);
  kit.driver.advance(2.5);
  // Board 1 is the wrong answer and board 0 the right one. The right tap that follows must add
  // neither a second meeting nor a right first answer.
  kit.tapNode(*kit.sprites("count_board.png")[1]);
  kit.tapNode(*kit.sprites("count_board.png")[0]);
  // What a process killed right now would find at its next start: the file as it is.
  const engine::SettingsStore afterKill(kit.driver.dataFolder());
  NumberProgress stored;
  // The entry is read through a second store opened on the same folder while the kit is still
  // running, so values held only in memory would not be found.
  ASSERT_TRUE(ProgressRecord::decode(
      afterKill.getStringForKey(ProgressRecord::key(task->flowerCount())), &stored));
  EXPECT_EQ(stored.met, 1);
  EXPECT_EQ(stored.rightFirstTime, 0);
  EXPECT_EQ(ProgressRecord::securityOf(stored), game::grownups::Security::Learning);
}

TEST(Progress, ARelaunchFindsTheProgressAndTheTimePlayed) {
  // mkdtemp writes the real name over the X characters, so this must be a writable array and not a
  // pointer to a literal.
  char folder[] = "/tmp/progress_relaunch_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // Kept outside the block because the task it comes from is gone once the first kit is destroyed.
  int flowers = 0;
  {
    // The block ends the first run: its kit is destroyed before the folder is read again.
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
    // The second value of the pair is the time played, which must cover at least the 30 seconds
    // advanced above.
    EXPECT_GE(days[0].second, 30);
  }
  PlayKit again({.dataFolder = folder});
  EXPECT_EQ(ProgressRecord::of(flowers).met, 1);
  EXPECT_EQ(ProgressRecord::of(flowers).rightFirstTime, 1);
  std::filesystem::remove_all(folder);
}

// A level of each activity played by touch never speaks two voices at once: the praise ends
// before the number said after it, a reproach before the next voice. Prints every voice heard
// with its length, and the overlaps.
TEST(Voices, ALevelOfEachActivityNeverSpeaksTwoVoicesAtOnce) {
  for (const Play& p : kPlays) {
    SCOPED_TRACE(p.name);
    PlayKit kit;
    p.play(kit);
    std::vector<testing_game::Clip> voices;
    std::map<std::string, double> lengths;
    for (const testing_game::Clip& clip : testing_game::clipsHeard(kit)) {
      if (!testing_game::isVoice(clip.file)) continue;
      voices.push_back(clip);
      // A file heard several times keeps its longest length; a new entry starts at 0.
      lengths[clip.file] = std::max(lengths[clip.file], clip.end - clip.start);
    }
    std::printf("%s: %zu voices\n", p.name, voices.size());
    for (const auto& [file, seconds] : lengths)
      std::printf("  %-26s %.2f s\n", file.c_str(), seconds);
    for (size_t i = 0; i < voices.size(); ++i) {
      for (size_t j = i + 1; j < voices.size(); ++j) {
        const testing_game::Clip& a = voices[i];
        const testing_game::Clip& b = voices[j];
        // The shared time is the earlier end minus the later start. For clips at 1.0-2.5 and
        // 2.0-3.0 it is 2.5 - 2.0 = 0.5 s; a clip starting exactly at 2.5 gives 0, which is
        // allowed.
        const double overlap = std::min(a.end, b.end) - std::max(a.start, b.start);
        if (overlap <= 0) continue;
        std::printf("  overlap %.2f s: %s at %.2f and %s at %.2f\n", overlap, a.file.c_str(),
                    a.start, b.file.c_str(), b.start);
        // A non-fatal failure, so one run lists all the overlaps and not just the first.
        ADD_FAILURE() << a.file << " and " << b.file << " overlap by " << overlap << " s";
      }
    }
  }
}

TEST(Progress, InTheRangeOneToFiveEveryActivityDrawsOnlyOneToFiveOverASeedSweep) {
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE(seed);
    PlayKit kit;
    // The range is set before any activity opens, so that their draws already follow it.
    game::grownups::setNumberRange(5);
    auto numbersShown = [&kit] {
      std::set<int> shown;
      for (engine::Node* node : kit.driver.findAll({.className = "SkeletonNode"})) {
        const std::string& file = static_cast<engine::SkeletonNode*>(node)->getSkeletonFile();
        // The number is the start of the file name: a path ending in "/7.json" gives 7, as stoi
        // stops at the first character that is not a digit. A name without a leading digit would
        // throw.
        shown.insert(std::stoi(file.substr(file.rfind('/') + 1)));
      }
      return shown;
    };
    auto* counting = kit.open<game::NumberCounting>(seed);
    EXPECT_LE(counting->flowerCount(), 5);
    EXPECT_EQ(numbersShown(), (std::set<int>{1, 2, 3, 4, 5}));
    kit.open<game::MakeCountPair>(seed);
    // The last element of the ordered set is the largest number shown. The set must not be empty
    // here, or there is nothing to read.
    EXPECT_LE(*numbersShown().rbegin(), 5);
    kit.open<game::CompletePattern>(seed);
    kit.driver.advance(20);  // wrong and right characters drift by
    EXPECT_LE(*numbersShown().rbegin(), 5);
    // The larger boards need more pairs than there are numbers in the range: 12 cards are 6 pairs
    // and 16 are 8, so numbers have to repeat instead of going past 5.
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
  // Eleven openings cover two full rounds of five and the wrap after them. The seed stays at 1, so
  // the change of numeral comes from the state kept between openings.
  for (int task = 0; task < 11; ++task) {
    kit.open<game::JoinDots>(1);
    numerals.push_back(game::gameState().SelectedPicture);
  }
  EXPECT_EQ(numerals, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1}));
}

TEST(ProgressRecord, StoredTextsThatAreNotThreeOrFourCountsReadAsNothing) {
  // The fields are met, right first time, the activity bits and, if present, asked. Besides
  // malformed text, the list holds counts that contradict each other: "2,3,1" has more right than
  // met, "3,2,1,1" more right than asked, and "3,1,1,4" more asked than met.
  const char* bad[] = {"",       "1,2",    "2,3,1",   "1,1,64",  "a,b,c",     "1,1,1,",
                       "-1,0,0", "1, 1,1", "3,2,1,1", "3,1,1,4", "3,1,1,1,1", "3,1,1,x"};
  for (const char* text : bad) {
    // The 7 is a marker: a failed decode must leave the caller's value as it was.
    NumberProgress progress{.met = 7};
    EXPECT_FALSE(ProgressRecord::decode(text, &progress)) << text;
    EXPECT_EQ(progress.met, 7) << text;
  }
  NumberProgress progress;
  ASSERT_TRUE(ProgressRecord::decode("12,9,37,10", &progress));
  EXPECT_EQ(ProgressRecord::encode(progress), "12,9,37,10");
  // An entry of the version before practice was told apart: every question asked.
  ASSERT_TRUE(ProgressRecord::decode("12,9,37", &progress));
  // The same object still held 10 from the decode before, so 12 shows that a three-field text sets
  // asked from met and does not leave the old value.
  EXPECT_EQ(progress.asked, 12);
  EXPECT_EQ(ProgressRecord::encode(progress), "12,9,37,12");
}

// A child tapping and dragging anywhere for three minutes in each of the two activities that
// have no wrong answer: differences are found and numerals traced now and then, and the record
// says the numbers were met, never that they are known.
TEST(Progress, RandomTouchesThroughFindTheDifferenceAndJoinTheDotsAreOnlyPractice) {
  PlayKit kit;
  // A fixed seed makes the run repeatable.
  engine::Random touches(28);
  const auto anywhere = [&touches] {
    return engine::Vec2{static_cast<float>(touches.nextUnit() * 1024),
                        static_cast<float>(touches.nextUnit() * 768)};
  };
  const struct {
    const char* screen;
    bool (*route)();
  } activities[] = {{"FindDifference", game::ScreenManager::onFindDifference},
                    {"Join_Dots", game::ScreenManager::onJoin_Dots}};
  for (const auto& activity : activities) {
    // This makes 720 touches for each activity, 180 / 0.25.
    for (double t = 0; t < 180; t += 0.25) {
      if (!kit.driver.find({.className = activity.screen})) {
        activity.route();  // a random tap went home or to the picker
        kit.driver.advance(0.6);
      }
      // About one touch in three is a drag, which tracing needs; the others are taps.
      if (touches.next() % 3 == 0) {
        kit.driver.drag(anywhere(), anywhere());
      } else {
        kit.driver.tap(anywhere());
      }
      kit.driver.advance(0.2);
    }
  }
  int met = 0;
  for (int n = 1; n <= 10; ++n) {
    const NumberProgress p = ProgressRecord::of(n);
    std::printf("%d: %s (met %d, asked %d, right %d)\n", n,
                ProgressRecord::securityWords(ProgressRecord::securityOf(p)), p.met, p.asked,
                p.rightFirstTime);
    met += p.met;
    EXPECT_EQ(p.asked, 0) << n;
    EXPECT_NE(ProgressRecord::securityOf(p), game::grownups::Security::Secure) << n;
  }
  // Without this the zeros above would prove nothing, as touches that never hit anything would
  // pass as well.
  EXPECT_GT(met, 0);
}

TEST(ProgressRecord, PracticeIsMetButNeitherRightNorWrong) {
  using game::grownups::Security;
  // Three rows share met 9, so the verdict there hangs on the answers: 4 right of 4 is still
  // Growing, 4 of 5 is Secure and 1 of 3 is Learning.
  const struct {
    NumberProgress progress;
    Security security;
  } cases[] = {
      {{.met = 0}, Security::NotMet},
      {{.met = 40, .rightFirstTime = 0, .asked = 0}, Security::Growing},  // practice only
      {{.met = 9, .rightFirstTime = 4, .asked = 4}, Security::Growing},   // 4 of 4: too few
      {{.met = 9, .rightFirstTime = 4, .asked = 5}, Security::Secure},
      {{.met = 9, .rightFirstTime = 1, .asked = 3}, Security::Learning},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressRecord::securityOf(c.progress), c.security) << c.progress.met;
  }
}

}  // namespace
