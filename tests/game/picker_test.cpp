// The activity picker through the real touch path: the resets at every entry, the six tiles and
// their routes, the guard against a second route, the back key and home, the advert calls, and
// the tile pieces' loops.
#include <gtest/gtest.h>

#include "app/driver/GameDriver.h"
#include "engine/scene/ParticleSystem.h"
#include "game/screens/LevelSelect.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenManager.h"
#include "splash_support.h"

namespace {

using driver::GameDriver;
using game::gameState;
using game::LevelSelect;
using testing_front::byClass;
using testing_front::byPicture;
using testing_front::hostCalls;
using testing_front::lastRoute;
using testing_front::sounds;

class Picker : public testing::Test {
 protected:
  // Goes through the real route, so the entry code runs on every call. Tests may call it again
  // from whatever screen the last step led to.
  void open(bool adverts = true) {
    gameState().isAdActive = adverts;
    game::ScreenManager::onLevelSelect();
    driver_.advance(0.6);
    ASSERT_NE(testing_front::running<LevelSelect>(driver_, "LevelSelect"), nullptr);
  }
  // Looked up on each use, because a reference kept across another open() would belong to a picker
  // that has been replaced.
  LevelSelect& picker() { return *testing_front::running<LevelSelect>(driver_, "LevelSelect"); }
  void tapTile(int activity) {
    driver_.tap(driver_.designCentre(*picker().activityButton(activity)));
  }
  // The driver records routes from its start, so tests compare with a count taken earlier.
  size_t routesSince(size_t before) { return driver_.events().count("route") - before; }

  GameDriver driver_{testing_front::withSize({1024, 768})};
};

TEST_F(Picker, EnteringResetsTheActivitiesProgressAndKeepsTheRest) {
  game::GameState& s = gameState();
  // All of these start away from the expected result, so a reset that did not happen would show.
  // The last three globals in the table must come through unchanged.
  s.SelectedPicture = 7;
  s.LevelCount = 4;
  s.isOnlyOnce = true;
  s.FindIndex = 5;
  s.Count_no = 1;
  s.guessLevelType = 8;
  s.guess_onGoingLevelCount = 2;
  s.LevelNumber = 3;
  open();
  struct Global {
    const char* name;
    int value, expected;
  };
  // Filled after open(), so the value column holds what the entry left behind.
  const Global globals[] = {{"SelectedPicture", s.SelectedPicture, 0},
                            {"LevelCount", s.LevelCount, 0},
                            {"isOnlyOnce", s.isOnlyOnce, 0},
                            {"FindIndex", s.FindIndex, 0},
                            {"LevelNumber", s.LevelNumber, 0},
                            {"indexScene", s.indexScene, 1},
                            {"Count_no", s.Count_no, 1},
                            {"guessLevelType", s.guessLevelType, 8},
                            {"guess_onGoingLevelCount", s.guess_onGoingLevelCount, 2}};
  for (const Global& g : globals) EXPECT_EQ(g.value, g.expected) << g.name;
}

struct TileCase {
  int activity;
  engine::Vec2 design;
  const char* route;
};

TEST_F(Picker, EachTileOpensItsActivityTwoSecondsAfterTheTap) {
  // The numbers do not follow the layout: the row at y 617 holds 5, 3 and 1 from left to right,
  // the row at y 374 holds 2, 4 and 6.
  const TileCase tiles[] = {
      {1, {798, 617}, "onMatchCard"},      {2, {230, 374}, "onFindDifference"},
      {3, {512, 617}, "onNumberCounting"}, {4, {512, 374}, "onCompletePattern"},
      {5, {230, 617}, "onMakeCountPair"},  {6, {798, 374}, "onJoin_Dots"}};
  for (const TileCase& tile : tiles) {
    SCOPED_TRACE(tile.route);
    // Each tap leaves the picker, so every tile needs a new one, and the button has to be fetched
    // from that one.
    open();
    engine::Button* button = picker().activityButton(tile.activity);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), tile.activity);
    // The button itself is fully transparent and takes the tap all the same.
    EXPECT_EQ(button->getOpacity(), 0);
    EXPECT_NEAR(driver_.toDesign(button->getPosition()).x, tile.design.x, 0.01);
    EXPECT_NEAR(driver_.toDesign(button->getPosition()).y, tile.design.y, 0.01);

    tapTile(tile.activity);
    // Set by the tap itself and not by the route two seconds later.
    EXPECT_EQ(gameState().LevelNumber, tile.activity);
    EXPECT_EQ(sounds(driver_, "vocal_selection_" + std::to_string(tile.activity) + ".mp3"), 1u);
    EXPECT_FALSE(picker().isTouchEnabled());
    bool burstOnTile = false;  // seen: opaque, at the tile's centre
    for (engine::Node* node : driver_.findAll(byClass("ParticleSystem"))) {
      auto* particles = static_cast<engine::ParticleSystem*>(node);
      // One and the same particle system must meet all three conditions. Several may be in the
      // scene, so the flag gathers the result over them.
      burstOnTile |= particles->getFile() == "success.plist" &&
                     particles->getPosition() == button->getPosition() &&
                     particles->getDisplayedOpacity() == 255;
    }
    EXPECT_TRUE(burstOnTile);
    // The route is bracketed: still the picker at 1.9 s, the activity at 2.05 s.
    driver_.advance(1.9);
    EXPECT_EQ(lastRoute(driver_), "onLevelSelect");
    driver_.advance(0.15);
    EXPECT_EQ(lastRoute(driver_), tile.route);
    EXPECT_EQ(gameState().LevelNumber, tile.activity);
    // Lets the change of scene finish before the next round opens the picker again.
    driver_.advance(0.6);
  }
}

TEST_F(Picker, TwoQuickTapsOnTwoTilesStartOneRoute) {
  open();
  const size_t before = driver_.events().count("route");
  // The third tap repeats the first tile on purpose: a chosen tile must not start its route or its
  // voice a second time either.
  tapTile(3);
  tapTile(5);
  tapTile(3);
  driver_.advance(2.1);
  EXPECT_EQ(routesSince(before), 1u);
  EXPECT_EQ(lastRoute(driver_), "onNumberCounting");
  EXPECT_EQ(sounds(driver_, "vocal_selection_3.mp3"), 1u);
  EXPECT_EQ(sounds(driver_, "vocal_selection_5.mp3"), 0u);
  EXPECT_EQ(gameState().LevelNumber, 3);
}

TEST_F(Picker, BackKeyLeadsToTheTitleButNotOnceATileIsChosen) {
  open();
  tapTile(1);
  driver_.back();
  driver_.advance(2.7);  // the route and its fade
  EXPECT_EQ(lastRoute(driver_), "onMatchCard");
  // A back key that got through would add a fourth route, even if the activity still came last.
  EXPECT_EQ(driver_.events().count("route"), 3u);  // title, picker, memory match

  open();
  // Earlier taps may have clicked too, so the check below is for one more than this.
  const size_t clicks = sounds(driver_, "playSound.mp3");
  driver_.back();
  // No time passes between the key and this check, so the route must be taken at once, unlike a
  // tile's.
  EXPECT_EQ(lastRoute(driver_), "onSplash");
  EXPECT_EQ(sounds(driver_, "playSound.mp3"), clicks + 1);
}

TEST_F(Picker, HomeInTheOpenMenuLeadsToTheTitle) {
  open();
  engine::Node* menu = driver_.find(byPicture("BT_Menu.png", true));
  ASSERT_NE(menu, nullptr);
  driver_.tap(driver_.designCentre(*menu));
  // Home can be found and tapped only after the menu has opened, so it is looked up after this
  // wait.
  driver_.advance(0.5);
  engine::Node* home = driver_.find(byPicture("BT_Home.png", true));
  ASSERT_NE(home, nullptr);
  driver_.tap(driver_.designCentre(*home));
  EXPECT_EQ(lastRoute(driver_), "onSplash");
}

TEST_F(Picker, AdvertCallsOnlyWithAdvertsOnAndTheHouseAdsEitherWay) {
  for (bool adverts : {true, false}) {
    SCOPED_TRACE(adverts ? "adverts on" : "adverts off");
    // Taken before the picker opens, as the calls of the first round stay on record during the
    // second.
    const size_t shows = hostCalls(driver_, "showAd");
    const size_t loads = hostCalls(driver_, "loadAdmob");
    open(adverts);
    EXPECT_EQ(hostCalls(driver_, "showAd") - shows, adverts ? 1u : 0u);
    EXPECT_EQ(hostCalls(driver_, "loadAdmob") - loads, adverts ? 1u : 0u);
    engine::Node* ads = picker().getChildByTag(LevelSelect::kHouseAdsTag);
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->className(), "MyAds");
    EXPECT_EQ(ads->getLocalZOrder(), LevelSelect::kHouseAdsDepth);
  }
}

TEST_F(Picker, AClosedPopupGivesInputBack) {
  open();
  // Does by hand what raising a pop-up does to the screen beneath: touch and the control bar go
  // off.
  picker().TouchStatus(false);
  EXPECT_FALSE(picker().controlBar()->isEnabled());
  EXPECT_TRUE(picker().activityButton(1)->isTouchEnabled());  // tiles are not gated
  // Stands for the pop-up reporting that it was closed. The picker picks the value up on the next
  // frame, clears it to 0 and turns its input back on.
  gameState().RingIndex = 20;
  driver_.advance(GameDriver::kFrameSeconds);
  EXPECT_EQ(gameState().RingIndex, 0);
  EXPECT_TRUE(picker().isTouchEnabled());
  EXPECT_TRUE(picker().controlBar()->isEnabled());
}

TEST_F(Picker, MemoryTileCardsTurnOverAndBack) {
  open();
  // Searches the scene anew at each call, so the waits below see the cards as they turn.
  const auto faces = [this] { return driver_.findAll(byPicture("BT_select3_3.png")).size(); };
  EXPECT_EQ(faces(), 0u);
  // Waits for both cards to show this picture. A single turned card does not end the wait.
  ASSERT_TRUE(testing_front::runUntil(
      driver_, [&] { return faces() == 2; }, 3.0));
  const double turned = testing_front::now();
  ASSERT_TRUE(testing_front::runUntil(
      driver_, [&] { return faces() == 0; }, 3.0));
  // The change is seen at the end of a frame, so the measured time may be off by one of them. The
  // tiny extra takes up floating-point rounding.
  EXPECT_NEAR(testing_front::now() - turned, 2.3, GameDriver::kFrameSeconds + 1e-6);
}

}  // namespace
