// A route whose screen cannot be built (a picture or skeleton it cannot do without is missing):
// the screen that asked for it stays with its globals, takes touches again, and the router says
// so in one line. Play used to do nothing from then on, as did the picker's tiles.
#include <gtest/gtest.h>

#include "app/driver/GameDriver.h"
#include "engine/core/Scene.h"
#include "game/popups/RingAlertExtra.h"
#include "game/screens/LevelSelect.h"
#include "game/screens/Splash.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenManager.h"
#include "game/wiring/RouteTable.h"
#include "splash_support.h"

namespace {

using driver::GameDriver;
using game::gameState;
using game::ScreenManager;
using testing_front::byClass;
using testing_front::byPicture;
using testing_front::lastRoute;
using testing_front::running;

// Replaces chosen entries of the route table with a factory that returns null, then presses the
// buttons that lead there. The fixture edits its own copy of the table and installs it, so
// refusals add up within a test until the full table is put back. After each refused press the
// tests count the router's error lines and check that the asking screen, its touches or its
// globals are as they were. Three of the four tests then restore the table and go through the same
// kind of button to show that the way is open again.
engine::RefPtr<engine::Scene> cannotBeBuilt() { return nullptr; }

class RouteRefused : public testing::Test {
 protected:
  // From now on the screen of that field of the route table, or that activity, cannot be built.
  void refuse(ScreenManager::SceneFactory ScreenManager::Screens::*field) {
    // The pointer to member lets one helper refuse any single screen. Entries refused earlier stay
    // refused, because refused_ is changed and installed as a whole.
    refused_.*field = cannotBeBuilt;
    ScreenManager::setScreens(refused_);
  }
  void refuseActivity(int levelNumber) {
    // Level numbers start at 1 and the array at 0, so activity 3 is entry 2.
    refused_.activities[static_cast<size_t>(levelNumber - 1)] = cannotBeBuilt;
    ScreenManager::setScreens(refused_);
  }
  // Counts over the whole log since the driver started, so a second refusal of the same route is
  // expected as 2, not as 1.
  size_t refusals(const char* route) {
    size_t found = 0;
    const std::string line = std::string(route) + ": the screen could not be built";
    for (const engine::Event& event : driver_.events().ofType("log")) {
      // The comparison with 0 demands that the message begins with the route's name; the bool then
      // adds 1 or 0.
      found += event.text("level") == "error" && event.text("text").find(line) == 0;
    }
    return found;
  }
  void tapPicture(const std::string& picture) {
    engine::Node* node = driver_.find(byPicture(picture, true));
    // A fatal check needs a function returning void, and it ends this helper but not the test that
    // called it.
    ASSERT_NE(node, nullptr) << picture;
    driver_.tap(driver_.designCentre(*node));
  }
  game::LevelSelect& openPicker() {
    ScreenManager::onLevelSelect();
    driver_.advance(0.6);
    return *running<game::LevelSelect>(driver_, "LevelSelect");
  }

  GameDriver driver_{testing_front::withSize({1024, 768})};
  ScreenManager::Screens refused_ = game::routeTable();
};

TEST_F(RouteRefused, PlayOnTheTitleTriesAgainAndTheTitlePlaysOn) {
  game::Splash* title = running<game::Splash>(driver_, "Splash");
  ASSERT_NE(title, nullptr);
  // The tap has to wait until the title reports its buttons active.
  ASSERT_TRUE(testing_front::runUntil(driver_, [&] { return title->areButtonsActive(); }));
  refuse(&ScreenManager::Screens::picker);
  // The second tap is the real proof: it is logged only if the first refusal left the title
  // answering.
  for (size_t tap = 1; tap <= 2; ++tap) {
    driver_.tap(driver_.designCentre(*title->playButton()));
    driver_.advance(1.1);
    EXPECT_EQ(refusals("onLevelSelect"), tap);
    // Comparing with the first pointer shows that the same title is still running, not one built
    // anew.
    EXPECT_EQ(running<game::Splash>(driver_, "Splash"), title);
    EXPECT_TRUE(title->isTouchEnabled());
    EXPECT_EQ(gameState().indexScene, 0);
    EXPECT_TRUE(gameState().isSplash);
  }
  ScreenManager::setScreens(game::routeTable());
  driver_.tap(driver_.designCentre(*title->playButton()));
  driver_.advance(1.7);
  EXPECT_NE(running<game::LevelSelect>(driver_, "LevelSelect"), nullptr);
}

TEST_F(RouteRefused, ATileTheBackKeyAndHomeLeaveThePickerTakingTouches) {
  // The pointer is kept to check later that this very picker stayed.
  game::LevelSelect* picker = &openPicker();
  refuseActivity(3);
  driver_.tap(driver_.designCentre(*picker->activityButton(3)));
  driver_.advance(2.1);
  EXPECT_EQ(refusals("onNumberCounting"), 1u);
  EXPECT_EQ(running<game::LevelSelect>(driver_, "LevelSelect"), picker);
  EXPECT_TRUE(picker->isTouchEnabled());
  EXPECT_EQ(gameState().LevelNumber, 0);
  EXPECT_EQ(gameState().indexScene, 1);

  // Activity 3 is still refused as well; both the back key and Home lead to the title from here.
  refuse(&ScreenManager::Screens::title);
  driver_.back();
  EXPECT_EQ(refusals("onSplash"), 1u);
  EXPECT_TRUE(picker->isTouchEnabled());
  tapPicture("BT_Menu.png");
  driver_.advance(0.5);
  tapPicture("BT_Home.png");
  EXPECT_EQ(refusals("onSplash"), 2u);
  EXPECT_TRUE(picker->isTouchEnabled());
  EXPECT_EQ(gameState().indexScene, 1) << "the picker's, not the title's";

  ScreenManager::setScreens(game::routeTable());
  // The same tile on the same picker now opens the activity, so nothing from the refusals still
  // blocks it.
  driver_.tap(driver_.designCentre(*picker->activityButton(3)));
  driver_.advance(2.7);
  EXPECT_EQ(lastRoute(driver_), "onNumberCounting");
  EXPECT_EQ(running<game::LevelSelect>(driver_, "LevelSelect"), nullptr);
}

TEST_F(RouteRefused, HomeInAnActivityLeavesItsMenuWorking) {
  openPicker();
  ScreenManager::onNumberCounting();
  driver_.advance(0.6);
  ASSERT_NE(driver_.find(byClass("NumberCounting")), nullptr);
  // Refused only once the activity is open, so its own route works and just the way out fails.
  refuse(&ScreenManager::Screens::picker);
  tapPicture("BT_Menu.png");
  driver_.advance(0.5);
  tapPicture("BT_Home.png");
  EXPECT_EQ(refusals("onLevelSelect"), 1u);
  driver_.advance(0.5);
  // Home is pressed again without opening the menu a second time, so the menu must have stayed up.
  tapPicture("BT_Home.png");
  EXPECT_EQ(refusals("onLevelSelect"), 2u) << "the menu still answers";
  EXPECT_NE(driver_.find(byClass("NumberCounting")), nullptr);
}

// The level-complete card stopped answering once a button was pressed: a soft-lock over the
// finished level.
TEST_F(RouteRefused, TheLevelCompleteCardAnswersAgain) {
  openPicker();
  ScreenManager::onNumberCounting();
  driver_.advance(0.6);
  engine::Node* activity = driver_.find(byClass("NumberCounting"));
  ASSERT_NE(activity, nullptr);
  // Both ways off the card are closed: Next leads to activity 3 again and Menu to the picker.
  refuseActivity(3);
  refuse(&ScreenManager::Screens::picker);
  gameState().LevelNumber = 3;  // as the activity's own route leaves it
  gameState().AlertIndexEx = game::RingAlertExtra::kLevelCompleteFace;
  // The card is put over the activity by hand, so no level has to be played to its end; the state
  // set above tells it which face to show.
  activity->addChild(game::RingAlertExtra::create(), 101);
  driver_.advance(1.5);
  const struct {
    const char* button;
    const char* route;
  } presses[] = {{"BT_Level_Next.png", "onNumberCounting"}, {"BT_Menu.png", "onLevelSelect"}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.button);
    engine::Node* popup = driver_.find(byClass("RingAlertExtra"));
    ASSERT_NE(popup, nullptr);
    // The search stays inside the card, because the activity has a BT_Menu.png of its own.
    const auto found = driver::findNodes(*popup, {.picture = press.button, .visibleOnly = true});
    ASSERT_FALSE(found.empty());
    driver_.tap(driver_.designCentre(*found.front()));
    driver_.advance(0.5);
    // The two buttons ask for different routes, so each is expected to be refused once. The second
    // press also shows that the first left the card answering.
    EXPECT_EQ(refusals(press.route), 1u);
    EXPECT_EQ(gameState().AlertIndexEx, game::RingAlertExtra::kLevelCompleteFace);
  }
  ScreenManager::setScreens(game::routeTable());
  // The card is looked up again, and its Menu button, refused a moment ago, must now reach the
  // picker.
  engine::Node* popup = driver_.find(byClass("RingAlertExtra"));
  driver_.tap(driver_.designCentre(
      *driver::findNodes(*popup, {.picture = "BT_Menu.png", .visibleOnly = true}).front()));
  driver_.advance(1.0);
  EXPECT_NE(running<game::LevelSelect>(driver_, "LevelSelect"), nullptr);
}

}  // namespace
