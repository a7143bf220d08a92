// Start-up and the app lifecycle: orientation, first-run settings, pause and resume.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/driver/GameDriver.h"
#include "engine/director/Director.h"
#include "engine/services/SettingsStore.h"
#include "game/shell/GameState.h"
#include "game/wiring/GameApp.h"

namespace {

using driver::GameDriver;
using engine::MusicState;

// One window size with the orientation number and the log line that the launch must produce for
// it.
struct OrientationCase {
  float width, height;
  int orientation;
  const char* logLine;
};

TEST(GameAppLaunch, OrientationFollowsTheVisibleArea) {
  // The square case fixes the border: landscape needs a width greater than the height, so 800 by
  // 800 counts as portrait.
  const OrientationCase cases[] = {{1024, 768, 1, "Landscape"},
                                   {2048, 1536, 1, "Landscape"},
                                   {768, 1024, 2, "Portrait"},
                                   {800, 800, 2, "Portrait"}};
  for (const OrientationCase& c : cases) {
    // Building the driver launches the game, so the state and the log can be checked straight
    // away.
    GameDriver driver({.size = {c.width, c.height}});
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(game::gameState().deviceOrientation, c.orientation);
    bool logged = false;
    for (const engine::Event& e : driver.events().ofType("log")) {
      // Other lines may be logged during the launch, so one match anywhere is enough.
      logged = logged || e.text("text") == c.logLine;
    }
    EXPECT_TRUE(logged);
  }
}

TEST(GameAppLaunch, SetsUpTheLoopAndOpensTheTitleScreenWithoutAFade) {
  GameDriver driver;
  engine::Director& director = *engine::Director::getInstance();
  EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
  EXPECT_FALSE(director.isDisplayStats());
  EXPECT_TRUE(game::gameState().isAdActive);
  EXPECT_EQ(game::gameState().indexScene, 0);
  // Checked before any time is advanced, when a fade would still be running.
  EXPECT_NE(driver.runningSceneName(), "TransitionFade");
  ASSERT_NE(driver.find({.className = "Splash"}), nullptr);
}

TEST(GameAppLaunch, FirstRunDefaultsAreWrittenOnceAndKeptAfterwards) {
  const std::string folder = testing::TempDir() + "numbers-second-start";
  // The folder name is fixed, so leftovers of an interrupted run would turn the first start into a
  // second one.
  std::filesystem::remove_all(folder);
  {
    GameDriver first({.dataFolder = folder});
    EXPECT_TRUE(first.settings().getBoolForKey("isFirstTime"));
    EXPECT_TRUE(first.settings().getBoolForKey("isSound"));
    EXPECT_EQ(first.settings().getIntegerForKey("getPosterTurnIndex"), 1);
    // Both values are moved away from their defaults, so a second start that wrote the defaults
    // again would show as true and 1.
    first.settings().setBoolForKey("isSound", false);
    first.settings().setIntegerForKey("getPosterTurnIndex", 4);
  }
  GameDriver second({.dataFolder = folder});
  // With true as the fallback, a lost key would read as true and fail; false can only come from
  // the stored value.
  EXPECT_FALSE(second.settings().getBoolForKey("isSound", true));
  EXPECT_EQ(second.settings().getIntegerForKey("getPosterTurnIndex"), 4);
  std::filesystem::remove_all(folder);
}

TEST(GameAppLifecycle, BackgroundStopsTheLoopAndPausesAllSound) {
  GameDriver driver;
  // Music has to be playing first, or there would be nothing to pause.
  driver.audio().playBackgroundMusic("bgm_tallytune.mp3", true);
  driver.pause();
  EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
  EXPECT_EQ(driver.audio().musicState(), MusicState::Paused);
  EXPECT_TRUE(driver.audio().effectsPaused());
  const double before = engine::Director::getInstance()->getTotalTime();
  // A second is asked of the driver, yet the director's clock must stand still while the loop is
  // stopped.
  driver.advance(1.0);
  EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getTotalTime(), before);
}

// The count of plays includes the one made by the test itself. With sound on and music started
// that is the test's play plus the one on resume, 2; with sound on and no music, only the one on
// resume; with sound off, only the test's.
struct ResumeCase {
  const char* name;
  bool sound;
  bool musicStarted;
  MusicState expected;
  size_t plays;  // "play" calls of the music in all
};

TEST(GameAppLifecycle, ResumeFollowsTheSoundSetting) {
  const ResumeCase cases[] = {
      {"sound on, paused music starts again", true, true, MusicState::Playing, 2},
      {"sound on, never started music starts", true, false, MusicState::Playing, 1},
      {"sound off keeps it paused", false, true, MusicState::Paused, 1},
  };
  for (const ResumeCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameDriver driver({.launch = false});  // no title screen, which starts the music itself
    // Set before the pause, so that the setting is in place when resume consults it.
    driver.settings().setBoolForKey("isSound", c.sound);
    if (c.musicStarted) driver.audio().playBackgroundMusic("bgm_tallytune.mp3", true);
    driver.pause();
    driver.resume();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    // A case with sound off and no music would have no state to compare; each case in the table
    // passes this condition.
    if (c.musicStarted || c.sound) {
      EXPECT_EQ(driver.audio().musicState(), c.expected);
    }
    size_t plays = 0;
    for (const engine::Event& e : driver.events().ofType("music")) {
      if (e.text("op") == "play") {
        ++plays;
        // Checked for each play, so the music started by resume must be the same looping track.
        EXPECT_EQ(e.text("file"), "bgm_tallytune.mp3");
        EXPECT_EQ(e.flag("loop"), true);
      }
    }
    EXPECT_EQ(plays, c.plays);
  }
}

}  // namespace
