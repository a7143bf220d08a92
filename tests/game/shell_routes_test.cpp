// Scene routing: the globals each route sets, its fade, and the texture purge between screens.
#include <gtest/gtest.h>

#include "DemoActivity.h"
#include "app/driver/GameDriver.h"
#include "engine/core/Scene.h"
#include "engine/director/Director.h"
#include "game/shell/GameState.h"
#include "game/shell/ScreenManager.h"

namespace {

using driver::GameDriver;
using game::ScreenManager;

// One row of the route table: the function to call, the name it must log, and the state it must
// leave behind.
struct RouteCase {
  const char* name;
  bool (*route)();
  const char* screen;
  int indexScene;
  int levelNumber;  // after the route, from 6; -1: the title screen's own (it resets it itself)
  double fade;
};

const RouteCase kRoutes[] = {
    {"onLevelSelect", ScreenManager::onLevelSelect, "LevelSelect", 1, 0, 0.5},
    {"onMatchCard", ScreenManager::onMatchCard, "MatchCard", 1, 6, 0.5},
    {"onFindDifference", ScreenManager::onFindDifference, "FindDifference", 1, 6, 0.5},
    {"onNumberCounting", ScreenManager::onNumberCounting, "NumberCounting", 1, 6, 0.5},
    {"onCompletePattern", ScreenManager::onCompletePattern, "CompletePattern", 1, 6, 0.5},
    {"onMakeCountPair", ScreenManager::onMakeCountPair, "MakeCountPair", 1, 6, 0.5},
    {"onJoin_Dots", ScreenManager::onJoin_Dots, "Join_Dots", 1, 6, 0.5},
    {"onSplash", ScreenManager::onSplash, "Splash", 0, -1, 0.25},
};

// The screen the running scene shows, or the transition's class during a fade.
std::string currentScreen(const GameDriver& driver) {
  // During a fade the running scene is the transition itself, so its first child would not name
  // the screen.
  if (driver.runningSceneName() == "TransitionFade") return "TransitionFade";
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene || scene->getChildrenCount() == 0) return "";
  return scene->getChildren().front()->className();
}

// A fresh driver per row starts each route from the title screen, so no row depends on the one
// before it.
TEST(ScreenManager, EveryRouteSetsItsGlobalsAndFadesForItsDuration) {
  for (const RouteCase& c : kRoutes) {
    SCOPED_TRACE(c.name);
    GameDriver driver;
    ASSERT_EQ(currentScreen(driver), "Splash");
    // No route in the table sets 7, so a route that forgot to set indexScene would fail the check
    // below. The 6 in LevelNumber shows which routes keep it and that onLevelSelect clears it to
    // 0.
    game::gameState().indexScene = 7;
    game::gameState().LevelNumber = 6;
    c.route();
    EXPECT_EQ(game::gameState().indexScene, c.indexScene);
    if (c.levelNumber >= 0) {
      EXPECT_EQ(game::gameState().LevelNumber, c.levelNumber);
    }
    // The launch logs the first route event, so the call must add exactly one more.
    ASSERT_EQ(driver.events().count("route"), 2u);
    EXPECT_EQ(driver.events().ofType("route").back().text("route"), c.name);

    // The two checks straddle the end of the fade: for 0.5 they fall at 0.45 and 0.55 seconds.
    driver.advance(c.fade - 0.05);
    EXPECT_EQ(currentScreen(driver), "TransitionFade");
    driver.advance(0.1);
    EXPECT_EQ(currentScreen(driver), c.screen);
  }
}

TEST(ScreenManager, RoutesDropTexturesThatNoNodeUses) {
  GameDriver driver;
  engine::TextureCache& cache = engine::Director::getInstance()->getTextureCache();
  ASSERT_NE(cache.addImage("ok_btn.png"), nullptr);
  // The returned texture was not kept, so the cache is its only holder. Finding it still here
  // proves that the route below drops it, and not the end of the previous statement.
  ASSERT_NE(cache.getTextureForKey("ok_btn.png"), nullptr);
  ScreenManager::onLevelSelect();
  EXPECT_EQ(cache.getTextureForKey("ok_btn.png"), nullptr);
}

TEST(ScreenManager, GoToSceneReplacesAtOnceWithoutAFade) {
  GameDriver driver;
  ScreenManager::goToScene(
      testing_game::DemoActivity::createScene(game::activities::kNumberCounting));
  // One frame is enough for a plain replacement; a fade would still report TransitionFade here.
  driver.advance(GameDriver::kFrameSeconds);
  EXPECT_EQ(currentScreen(driver), "DemoActivity");
}

TEST(ScreenManager, AnActivityNumberOutsideOneToSixOpensNothing) {
  GameDriver driver;
  // 0 and 7 sit just outside the two ends of the range.
  for (int number : {0, 7, -1}) EXPECT_FALSE(ScreenManager::openActivity(number)) << number;
  EXPECT_EQ(driver.events().count("route"), 1u);  // only the launch's
  EXPECT_TRUE(ScreenManager::openActivity(3));
  EXPECT_EQ(driver.events().ofType("route").back().text("route"), "onNumberCounting");
}

}  // namespace
