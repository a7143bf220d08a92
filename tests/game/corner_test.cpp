// The grown-ups' corner played by touch: its switches change the stored settings, and forgetting
// the progress waits for its own confirmation.
#include <gtest/gtest.h>

#include "app/driver/NodeQuery.h"
#include "counting_PlayKit.h"
#include "game/grownups/GrownUpsCorner.h"
#include "game/grownups/PlayTime.h"
#include "game/grownups/ProgressChart.h"
#include "game/grownups/ProgressRecord.h"
#include "game/screens/Splash.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/SettingKeys.h"
#include "game/shell/Sound.h"
#include "game/shell/StoredSettings.h"

namespace {

using game::grownups::GrownUpsCorner;

class Corner : public testing::Test {
 protected:
  GrownUpsCorner& open() {
    game::ScreenManager::onGrownUps();
    kit_.driver.advance(1);
    auto* corner = dynamic_cast<GrownUpsCorner*>(kit_.driver.find({.className = "GrownUpsCorner"}));
    EXPECT_NE(corner, nullptr);
    return *corner;
  }
  // The corner on its settings page, as a grown-up reaches it: by its tab.
  GrownUpsCorner& openSettings() {
    GrownUpsCorner& corner = open();
    EXPECT_EQ(corner.page(), GrownUpsCorner::kProgressPage);  // what opens first
    kit_.tapNode(*corner.tabItem(GrownUpsCorner::kSettingsPage));
    EXPECT_EQ(corner.page(), GrownUpsCorner::kSettingsPage);
    return corner;
  }
  testing_game::PlayKit kit_;
};

TEST_F(Corner, EachSwitchTurnsItsSettingOverAndBack) {
  GrownUpsCorner& corner = openSettings();
  struct Case {
    GrownUpsCorner::Switch which;
    std::function<bool()> isOn;
  };
  const Case cases[] = {
      {GrownUpsCorner::kSmallRange, [] { return game::grownups::numberRange() == 5; }},
      {GrownUpsCorner::kMusic, [] { return game::settings::getBool(game::keys::kIsSound); }},
      {GrownUpsCorner::kVoices, [] { return game::grownups::isVoices(); }},
      {GrownUpsCorner::kGuide, [] { return game::grownups::isGuide(); }},
      {GrownUpsCorner::kLinkGate, [] { return game::grownups::isLinkGate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    const bool before = c.isOn();
    kit_.tapNode(*corner.switchItem(c.which));
    EXPECT_EQ(c.isOn(), !before);
    EXPECT_EQ(driver::pictureOf(*corner.switchItem(c.which)->getNormalImage()),
              !before ? "switch_on.png" : "switch_off.png");
    kit_.tapNode(*corner.switchItem(c.which));
    EXPECT_EQ(c.isOn(), before);
  }
}

TEST_F(Corner, ForgettingTheProgressTakesTheConfirmationsYes) {
  game::settings::setString(game::grownups::ProgressRecord::key(3), "4,2,1");
  GrownUpsCorner& corner = openSettings();
  kit_.tapNode(*corner.forgetItem());
  ASSERT_NE(corner.confirmNo(), nullptr);
  kit_.tapNode(*corner.closeItem());  // the corner's own buttons wait under the confirmation
  kit_.tapNode(*corner.confirmNo());
  kit_.driver.advance(0.1);
  EXPECT_EQ(game::grownups::ProgressRecord::of(3).met, 4);
  EXPECT_NE(kit_.driver.find({.className = "GrownUpsCorner"}), nullptr);

  kit_.tapNode(*corner.forgetItem());
  ASSERT_NE(corner.confirmYes(), nullptr);
  kit_.tapNode(*corner.confirmYes());
  kit_.driver.advance(0.1);
  EXPECT_EQ(game::grownups::ProgressRecord::of(3).met, 0);
  EXPECT_EQ(corner.confirmYes(), nullptr);
}

// Music off stops only the music, as the title's button does; voices off silences every voice and
// effect (the title's intro here) and leaves the music playing.
TEST_F(Corner, VoicesOffSilenceEveryEffectAndLeaveTheMusic) {
  GrownUpsCorner& corner = openSettings();
  EXPECT_TRUE(game::grownups::isVoices());  // on in a fresh install
  kit_.tapNode(*corner.switchItem(GrownUpsCorner::kVoices));
  ASSERT_FALSE(game::grownups::isVoices());
  size_t mark = kit_.mark();
  kit_.tapNode(*corner.closeItem());
  kit_.driver.advance(12);
  EXPECT_EQ(kit_.filesSince(mark), std::vector<std::string>{});
  EXPECT_TRUE(game::sound::isMusicPlaying());

  GrownUpsCorner& again = openSettings();
  kit_.tapNode(*again.switchItem(GrownUpsCorner::kVoices));
  kit_.tapNode(*again.switchItem(GrownUpsCorner::kMusic));
  EXPECT_FALSE(game::sound::isMusicPlaying());
  mark = kit_.mark();
  game::ScreenManager::onSplash();
  kit_.driver.advance(12);
  EXPECT_GT(kit_.filesSince(mark).size(), 0u);
  EXPECT_FALSE(game::sound::isMusicPlaying());
}

// A grown-up leaving the corner (its close button or the back key) finds the title ready: no
// loading bar, no intro, Play answers at once.
TEST_F(Corner, LeavingItReturnsToATitleThatAnswersAtOnce) {
  const std::function<void(testing_game::PlayKit&, GrownUpsCorner&)> ways[] = {
      [](testing_game::PlayKit& kit, GrownUpsCorner& corner) { kit.tapNode(*corner.closeItem()); },
      [](testing_game::PlayKit& kit, GrownUpsCorner&) { kit.driver.back(); },
  };
  for (const auto& leave : ways) {
    GrownUpsCorner& corner = open();
    const size_t mark = kit_.mark();
    leave(kit_, corner);
    kit_.driver.advance(0.5);  // the fade to the title
    auto* title = dynamic_cast<game::Splash*>(kit_.driver.find({.className = "Splash"}));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(kit_.driver.find({.className = "LoadingLayer"}), nullptr);
    EXPECT_TRUE(title->isTouchEnabled());
    EXPECT_TRUE(title->areButtonsActive());
    for (const std::string& file : kit_.filesSince(mark)) EXPECT_EQ(file, "playSound.mp3");
    kit_.driver.tap(494, 246);  // Play
    kit_.driver.advance(1.6);
    EXPECT_NE(kit_.driver.find({.className = "LevelSelect"}), nullptr);
  }
}

TEST(NumbersToPractise, TheWeakestMetNumbersInWordsFewestRightFirst) {
  testing_game::PlayKit kit;
  using game::grownups::ProgressChart;
  EXPECT_EQ(ProgressChart::practiseLine(ProgressChart::numbersToPractise()),
            "Numbers to practise: none yet");
  const struct {
    int number;
    const char* entry;
  } entries[] = {{1, "9,8,37,8"},   // secure: not listed
                 {3, "6,3,9,5"},    // 3 of 5
                 {4, "5,1,3,4"},    // 1 of 4
                 {6, "3,0,40,0"},   // practice only: nothing right yet
                 {7, "6,2,17,6"},   // 2 of 6
                 {9, "2,2,1,2"},    // 2 of 2: right so far, too few to be secure
                 {10, "2,1,1,2"}};  // 1 of 2
  for (const auto& e : entries)
    game::settings::setString(game::grownups::ProgressRecord::key(e.number), e.entry);
  EXPECT_EQ(ProgressChart::numbersToPractise(), (std::vector<int>{6, 4, 7}));
  EXPECT_EQ(ProgressChart::practiseLine({6, 4, 7}), "Numbers to practise: six, four and seven");
  EXPECT_EQ(ProgressChart::practiseLine({10}), "Numbers to practise: ten");
}

TEST(PlayTimeText, MinutesThenHours) {
  // Seconds are cut off, not rounded: 59 s is 0 min and 725 s is 12 min. From an hour on it
  // splits, 3900 s into 1 h 5 min.
  EXPECT_EQ(GrownUpsCorner::durationText(59), "0 min");
  EXPECT_EQ(GrownUpsCorner::durationText(12 * 60 + 5), "12 min");
  EXPECT_EQ(GrownUpsCorner::durationText(65 * 60), "1 h 5 min");
}

TEST(PlayTime, TodayThisWeekAndFourWeeksCountFromMondayAndOlderDaysAreDropped) {
  testing_game::PlayKit kit;
  using game::grownups::PlayTime;
  int day = 20'454;  // 2026-01-01, a Thursday
  PlayTime::setCalendar([&day] { return day; });
  PlayTime::forget();
  PlayTime::add(120);  // Thursday
  day += 3;            // Sunday
  PlayTime::add(60);
  EXPECT_EQ(PlayTime::secondsToday(), 60);
  EXPECT_EQ(PlayTime::secondsThisWeek(), 180);
  day += 1;  // Monday: a new week
  PlayTime::add(30);
  EXPECT_EQ(PlayTime::secondsThisWeek(), 30);
  day += 10;  // the last four weeks still hold every day played
  PlayTime::add(10);
  EXPECT_EQ(PlayTime::secondsLastFourWeeks(), 220);
  day += 24;  // Thursday, Sunday and Monday are more than four weeks old now
  PlayTime::add(12);
  std::vector<std::pair<int, int>> days;
  ASSERT_TRUE(PlayTime::decode(game::settings::getString(PlayTime::kKey), &days));
  EXPECT_EQ(days, (std::vector<std::pair<int, int>>{{day - 24, 10}, {day, 12}}));
  EXPECT_EQ(PlayTime::secondsLastFourWeeks(), 22);
  for (const char* bad : {"1:86401", "1:2,", "1:-2", "1;2", ":2"})
    EXPECT_FALSE(PlayTime::decode(bad, &days)) << bad;
  PlayTime::setCalendar({});
}

}  // namespace
