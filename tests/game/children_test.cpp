// Up to four children on one device: the settings of the one-child game are the first child's,
// each child's progress, play time, range and daily limit stay their own, and a reached daily
// limit ends play on "time to rest", which only a grown-up passes.
#include "game/shell/Children.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "counting_PlayKit.h"
#include "engine/services/SettingsStore.h"
#include "game/games/NumberCounting.h"
#include "game/grownups/GateLock.h"
#include "game/grownups/GrownUpsCorner.h"
#include "game/grownups/ParentalGate.h"
#include "game/grownups/PlayTime.h"
#include "game/grownups/ProgressRecord.h"
#include "game/grownups/RestScreen.h"
#include "game/shell/GrownUpSettings.h"
#include "game/shell/ScreenManager.h"
#include "game/shell/StoredSettings.h"

namespace {

using game::grownups::GrownUpsCorner;
using game::grownups::PlayTime;
using game::grownups::ProgressRecord;
using testing_game::PlayKit;

// A settings file as the version before children wrote it, after some play.
constexpr const char* kEarlierFile = R"({
  "isFirstTime": true,
  "isSound": false,
  "numberRange": 5,
  "playSeconds": "20822:600",
  "progress3": "7,5,9",
  "progress4": "2,0,1"
})";

class Children : public testing::Test {
 protected:
  Children() {
    char pattern[] = "/tmp/numbers-children-XXXXXX";
    folder_ = mkdtemp(pattern);
    std::ofstream(folder_ + "/settings.json") << kEarlierFile;
    PlayTime::setCalendar([] { return 20822; });
    kit_ = std::make_unique<PlayKit>(driver::GameDriverDesc{.dataFolder = folder_});
  }
  ~Children() override {
    kit_.reset();
    PlayTime::setCalendar({});
    std::filesystem::remove_all(folder_);
  }
  GrownUpsCorner& openSettings() {
    game::ScreenManager::onGrownUps();
    kit_->driver.advance(1);
    auto* corner =
        dynamic_cast<GrownUpsCorner*>(kit_->driver.find({.className = "GrownUpsCorner"}));
    EXPECT_NE(corner, nullptr);
    kit_->tapNode(*corner->tabItem(GrownUpsCorner::kSettingsPage));
    return *corner;
  }
  std::string folder_;
  std::unique_ptr<PlayKit> kit_;
};

TEST_F(Children, AnEarlierFileIsTheFirstChildsAndEachChildKeepsItsOwn) {
  EXPECT_EQ(game::children::count(), 1);
  EXPECT_EQ(ProgressRecord::of(3).met, 7);
  EXPECT_EQ(ProgressRecord::of(3).rightFirstTime, 5);
  EXPECT_EQ(PlayTime::secondsToday(), 600);
  EXPECT_EQ(game::grownups::numberRange(), 5);

  GrownUpsCorner& corner = openSettings();
  EXPECT_TRUE(corner.childItem(1)->isVisible());
  EXPECT_FALSE(corner.childItem(2)->isVisible());
  kit_->tapNode(*corner.addChildItem());
  EXPECT_EQ(game::children::count(), 2);
  EXPECT_EQ(game::children::current(), 2);
  EXPECT_TRUE(corner.childItem(2)->isVisible());
  // The new child starts from nothing, with the whole range.
  EXPECT_EQ(ProgressRecord::of(3).met, 0);
  EXPECT_EQ(PlayTime::secondsToday(), 0);
  EXPECT_EQ(game::grownups::numberRange(), 10);

  // Child 2 plays a task: only child 2's record moves.
  const int flowers = kit_->open<game::NumberCounting>(3)->flowerCount();
  kit_->driver.advance(2.5);
  for (engine::Sprite* board : kit_->sprites("count_board.png"))
    if (board->getTag() == flowers) kit_->tapNode(*board);
  kit_->driver.advance(1);
  EXPECT_EQ(ProgressRecord::of(flowers).met, 1);

  GrownUpsCorner& again = openSettings();
  kit_->tapNode(*again.childItem(1));
  EXPECT_EQ(game::children::current(), 1);
  EXPECT_EQ(ProgressRecord::of(3).met, 7);
  EXPECT_EQ(ProgressRecord::of(4).met, 2);
  EXPECT_EQ(PlayTime::secondsToday(), 600);
  EXPECT_EQ(game::grownups::numberRange(), 5);

  // On disk the first child's keys are those of the earlier file, untouched.
  const engine::SettingsStore stored(folder_);
  EXPECT_EQ(stored.getStringForKey("progress3"), "7,5,9");
  EXPECT_EQ(stored.getStringForKey("progress4"), "2,0,1");
  EXPECT_EQ(stored.getStringForKey("child2.progress" + std::to_string(flowers)), "1,1,1,1");
}

TEST_F(Children, NoMoreThanFourAndEachBadgeChoosesItsChild) {
  GrownUpsCorner& corner = openSettings();
  for (int i = 0; i < 5; ++i) kit_->tapNode(*corner.addChildItem());
  EXPECT_EQ(game::children::count(), 4);
  EXPECT_FALSE(corner.addChildItem()->isVisible());
  for (int child : {3, 1, 4, 2}) {
    kit_->tapNode(*corner.childItem(child));
    EXPECT_EQ(game::children::current(), child);
  }
}

TEST_F(Children, AReachedDailyLimitEndsPlayOnARestOnlyAGrownUpPasses) {
  GrownUpsCorner& corner = openSettings();
  EXPECT_EQ(game::grownups::dailyLimitMinutes(), 0);  // off by default
  kit_->tapNode(*corner.dailyLimitItem());
  ASSERT_EQ(game::grownups::dailyLimitMinutes(), 15);
  game::grownups::setDailyLimitMinutes(15);  // 600 s played: 300 s left

  kit_->open<game::NumberCounting>(3);
  kit_->driver.advance(299);
  EXPECT_NE(kit_->running<game::NumberCounting>(), nullptr);
  kit_->driver.advance(2);
  auto* rest =
      dynamic_cast<game::grownups::RestScreen*>(kit_->driver.find({.className = "RestScreen"}));
  ASSERT_NE(rest, nullptr);

  // Taps anywhere and the back key stay on the rest.
  for (float x = 100; x < 1000; x += 150) {
    for (float y = 150; y < 700; y += 150) kit_->driver.tap(x, y);
  }
  kit_->driver.back();
  kit_->driver.advance(1);
  EXPECT_NE(kit_->driver.find({.className = "RestScreen"}), nullptr);
  EXPECT_EQ(game::grownups::ParentalGate::current(), nullptr);

  // The padlock asks for the code, then opens the corner.
  kit_->tapNode(*rest->padlock());
  game::grownups::ParentalGate* gate = game::grownups::ParentalGate::current();
  ASSERT_NE(gate, nullptr);
  for (const int key : gate->lock().code()) kit_->driver.tap(gate->designPointOf(key));
  kit_->driver.tap(gate->designPointOf(game::grownups::GateLock::kOk));
  kit_->driver.advance(1);
  EXPECT_NE(kit_->driver.find({.className = "GrownUpsCorner"}), nullptr);
}

}  // namespace
